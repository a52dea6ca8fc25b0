#pragma once
// The interface kit scene: framed panels drawn as nine-slice meshes, world-space buttons
// that make up a menu, labels in the player's language, a wrapped paragraph and a name
// field that takes typing. KitDemo is the scene's conductor: the menu items send it their
// messages (Grow, Shrink, SwitchLanguage, Flash), it eases the panels to their new size,
// writes the paragraph into its wrapping text mesh, keeps the name field's caret and
// greeting, and rings the menu's highlighted item.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/render/text_mesh.h"
#include "ui/constrained_text_mesh.h"
#include "ui/editable_text_mesh.h"
#include "ui/game_menu.h"
#include "ui/translator.h"
#include "ui/velmora_ui_button.h"

namespace cricket::demo {

class KitDemo : public engine::Script {
public:
    // Seconds a button shows its pressed look when its key activated it.
    static constexpr float kFlashSeconds = 0.15f;

    // The panels resized together, and a label per panel that shows its size.
    std::vector<engine::Ref<engine::Transform>> panels;
    std::vector<engine::Ref<engine::TextMesh>> sizeLabels;
    // The smallest and the largest panel size (world units) and the number of sizes
    // from one to the other; Grow and Shrink move one size.
    engine::Vector2 smallSize{3.8f, 2.0f};
    engine::Vector2 largeSize{6.2f, 3.2f};
    int sizes = 4;
    // The size the panels start at (0 is the smallest).
    int startSize = 1;
    // World units per second at which the panels follow their target size.
    float resizeSpeed = 5.0f;

    // The wrapped paragraph and its text.
    engine::Ref<velmora::ConstrainedTextMesh> paragraph;
    velmora::Translatable paragraphText;
    // The name field, its caret and the greeting under it ("Hello, {0}!").
    engine::Ref<velmora::EditableTextMesh> nameField;
    engine::Ref<engine::TextMesh> caret;
    engine::Ref<engine::TextMesh> greeting;
    velmora::Translatable greetingText;
    // Shows the current language by its own name.
    engine::Ref<engine::TextMesh> languageName;
    // The menu, and the ring drawn around its highlighted item (grown by `ringMargin`).
    engine::Ref<velmora::GameMenu> menu;
    engine::Ref<engine::Transform> ring;
    float ringMargin = 0.3f;

    // One size larger / smaller, within the range.
    void Grow();
    void Shrink();
    // English to French and back; the scene loads again so that every label is set anew.
    void SwitchLanguage();
    // Shows `button`'s pressed look for kFlashSeconds (a VelmoraUIButton; anything else is ignored).
    void Flash(engine::Ref<engine::Object> button);
    // Gives the name field the typing again.
    void EditName();

    // The size the panels are heading for.
    engine::Vector2 TargetSize() const;
    int SizeStep() const { return step_; }

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void ShowSizes();
    void PlaceCaret();
    void PlaceRing();

    // What a reload for a language change keeps: the size step and the name typed.
    static inline int keptStep_ = -1;
    static inline std::string keptName_;

    int step_ = 0;
    float flashLeft_ = 0.0f;
    engine::Ref<velmora::VelmoraUIButton> flashed_;
    std::unique_ptr<velmora::TextSize> fieldSizer_;
    std::string greeted_;  // the name the greeting was last written for
};

void RegisterKitDemoTypes();

}  // namespace cricket::demo
