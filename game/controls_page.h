#pragma once
// The Controls page of the options screen: the keys and gamepad buttons of each swing
// (game/batting_controls.h). ADD KEY waits for the next key or gamepad button, which joins
// that swing (Escape gives up); a key's own button removes it; DEFAULTS restores the
// shipped keys. A key already on the other swing is refused with a message, as is a key
// the swing already has, a key with a use of its own (the arrow keys, which always swing, P
// and the pad's start button, T, F3, F11) or a swing with no room left. Every change is written to the
// player's controls.json in the data folder, which the match reads when it loads (a match
// running under the pause card keeps the keys it loaded with, so that no key pressed here
// swings in it).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/input/key_code.h"
#include "engine/widgets/text.h"
#include "game/batting_controls.h"

namespace cricket {

class ControlsPage : public engine::Script {
public:
    // One button a key: shown with the key's name while the swing has a key there.
    std::vector<engine::Ref<engine::SceneObject>> leftKeys;
    std::vector<engine::Ref<engine::SceneObject>> rightKeys;
    engine::Ref<engine::Text> message;  // what happened, or what the page waits for

    // Waits for a key for the left (right) swing.
    void AddLeft();
    void AddRight();
    // Removes the left (right) swing's key number `index` (from 0).
    void RemoveLeft(std::int32_t index);
    void RemoveRight(std::int32_t index);
    // Restores the shipped keys.
    void RestoreDefaults();

    // Offers `key` to the swing waited for, as a press does; false when it is refused (see
    // the file comment) or nothing is waited for.
    bool Offer(engine::KeyCode key);
    const SwingBindings& Bindings() const { return bindings_; }
    // True while some Controls page waits for a key: the other keys of the screen rest.
    static bool IsListening() { return listening_ != 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    enum class Side { None, Left, Right };

    void Listen(Side side);
    void StopListening();
    void Remove(Side side, std::int32_t index);
    // Writes the keys; says so, or why not, in `message`.
    void Save(const std::string& done);
    void Show();
    void Say(const std::string& text);
    std::vector<engine::KeyCode>& KeysOf(Side side);

    SwingBindings bindings_ = SwingBindings::Defaults();
    Side waitingFor_ = Side::None;
    std::int64_t listenedFrom_ = 0;  // the frame the wait began
    static inline int listening_ = 0;  // pages now waiting for a key
};

void RegisterControlsPageType();

}  // namespace cricket
