#pragma once
// The options screen, over the menu and over the pause card: the music and effects volumes
// (sliders), full screen, large text, the timing cards and one-button batting (switches),
// and a way to the Controls page (game/controls_page.h). Each change takes effect at once
// and is stored (game/game_options.h); a slider is stored when it is let go.
//
// Keyboard and gamepad: Up and Down (or the pad's up and down) show the focus, then move it
// through the shown page's `optionFocus` or `controlsFocus` list (skipping hidden entries); Left and Right move a focused slider
// by its step; Return, Space or the pad's A button press a focused button. Each focusable
// object carries a child whose name ends in " Focus", shown while it has the focus.
// Escape closes the screen through its close cross (game/player_keys.h).

#include <cstddef>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "game/game_options.h"
#include "ui/value_slider.h"

namespace cricket {

class OptionsScreen : public engine::Script {
public:
    engine::Ref<velmora::ValueSlider> musicSlider;
    engine::Ref<velmora::ValueSlider> effectsSlider;
    // The switches: buttons whose Image is tinted by the state and whose child Text says ON or OFF.
    engine::Ref<engine::SceneObject> fullScreenSwitch;
    engine::Ref<engine::SceneObject> largeTextSwitch;
    engine::Ref<engine::SceneObject> timingCardsSwitch;
    engine::Ref<engine::SceneObject> oneButtonBattingSwitch;
    engine::Ref<engine::SceneObject> optionsPage;   // shown by ShowOptions
    engine::Ref<engine::SceneObject> controlsPage;  // shown by ShowControls
    std::vector<engine::Ref<engine::SceneObject>> optionFocus;    // keyboard order on the options page
    std::vector<engine::Ref<engine::SceneObject>> controlsFocus;  // keyboard order on the Controls page
    engine::Color onColor{0.2f, 0.62f, 0.32f, 1.0f};
    engine::Color offColor{0.2f, 0.27f, 0.4f, 1.0f};

    // Shows the screen at its options page, with the stored options.
    void Open();
    // Hides the screen (storing a slider still held).
    void Close();
    void ShowOptions();
    void ShowControls();
    void ToggleFullScreen();
    void ToggleLargeText();
    void ToggleTimingCards();
    void ToggleOneButtonBatting();

    // The options as the screen holds them.
    const GameOptions& Options() const { return options_; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Show();
    // Stores and applies the options after a change.
    void Changed();
    void FollowSliders();
    void MoveFocus(int by);
    void ShowFocus();
    void UseKeys();
    const std::vector<engine::Ref<engine::SceneObject>>& FocusList() const;

    GameOptions options_;
    bool unsaved_ = false;  // a slider moved since the last store
    std::size_t focus_ = 0;
    bool keyboard_ = false;  // the focus is shown once a key moved it, until the screen opens again
};

void RegisterOptionsScreenType();

}  // namespace cricket
