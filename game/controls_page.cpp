/*
 * Runs the page on which a player changes the keys of each swing. AddLeft and AddRight start a
 * wait through Listen, OnUpdate watches the input while it lasts, and a usable press goes to
 * Offer, which refuses it with a message or adds it. Additions, removals and the restoring of
 * defaults end in Save, which writes the bindings and redraws the buttons. A static counter shared
 * by the pages tells the rest of the screen that one is waiting, so each wait has to end through
 * StopListening exactly once.
 */
#include "game/controls_page.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/reflect/registry.h"

namespace cricket {
namespace {

using engine::KeyCode;

// Keys a swing may not take: Escape gives up the wait, and the mouse presses the page's buttons.
bool Bindable(KeyCode key) {
    // The mouse buttons are taken as one run of consecutive values starting at MouseLeft,
    // kMouseButtonCount long, with the end excluded.
    const auto value = static_cast<std::int32_t>(key);
    return key != KeyCode::None && key != KeyCode::Escape &&
           !(value >= static_cast<std::int32_t>(KeyCode::MouseLeft) &&
             value < static_cast<std::int32_t>(KeyCode::MouseLeft) + engine::kMouseButtonCount);
}

std::string KeyName(KeyCode key) { return std::string(engine::NameOf(key)); }

// Keys with a use of their own in the game, which a swing may not take as well.
struct KeyUse {
    KeyCode key;
    // Follows the key's name in Offer's message, so it is worded as a verb phrase: "P pauses the
    // match: choose another key".
    const char* use;
};
constexpr KeyUse kKeysInUse[] = {
    {KeyCode::Left, "always swings left"},
    {KeyCode::Right, "always swings right"},
    {KeyCode::P, "pauses the match"},
    {KeyCode::GamepadStart, "pauses the match"},
    {KeyCode::T, "switches the timing cards"},
    {KeyCode::F3, "shows the developer overlay"},
    {KeyCode::F11, "switches full screen"},
};

}  // namespace

// Returns a reference into bindings_, so adding to or erasing from it changes the page's bindings
// directly. Anything but Left gives the right swing's keys, so None must be ruled out before the
// call.
std::vector<KeyCode>& ControlsPage::KeysOf(Side side) {
    return side == Side::Left ? bindings_.swingLeft : bindings_.swingRight;
}

void ControlsPage::AddLeft() { Listen(Side::Left); }

void ControlsPage::AddRight() { Listen(Side::Right); }

void ControlsPage::RemoveLeft(std::int32_t index) { Remove(Side::Left, index); }

void ControlsPage::RemoveRight(std::int32_t index) { Remove(Side::Right, index); }

void ControlsPage::Listen(Side side) {
    const std::vector<engine::Ref<engine::SceneObject>>& slots = side == Side::Left ? leftKeys : rightKeys;
    const char* swing = side == Side::Left ? "SWING LEFT" : "SWING RIGHT";
    // Ends a wait already running, perhaps for the other swing, before a new one is counted.
    // Without it a second ADD KEY would raise listening_ twice for one page.
    StopListening();
    // The number of buttons laid out sets the limit, as a key beyond them could be neither shown
    // nor removed.
    if (KeysOf(side).size() >= slots.size()) {
        Say(std::string(swing) + " has no room for another key: remove one first");
        return;
    }
    waitingFor_ = side;
    listenedFrom_ = engine::Time::FrameCount();
    ++listening_;
    Say(std::string("Press a key or a gamepad button for ") + swing + " (Esc gives up)");
}

void ControlsPage::StopListening() {
    // Makes repeated calls harmless: a page that is not waiting must not lower the shared count.
    if (waitingFor_ == Side::None) return;
    waitingFor_ = Side::None;
    --listening_;
}

bool ControlsPage::Offer(KeyCode key) {
    // Copied first, because StopListening resets waitingFor_ to None.
    const Side side = waitingFor_;
    // A key that cannot be bound leaves the wait running. The refusals further down come after
    // StopListening, so there the player has to press ADD KEY again.
    if (side == Side::None || !Bindable(key)) return false;
    StopListening();
    const Side other = side == Side::Left ? Side::Right : Side::Left;
    const char* swing = side == Side::Left ? "left" : "right";
    const char* otherSwing = side == Side::Left ? "right" : "left";
    for (const KeyUse& inUse : kKeysInUse)
        if (inUse.key == key) {
            Say(KeyName(key) + " " + inUse.use + ": choose another key");
            return false;
        }
    std::vector<KeyCode>& keys = KeysOf(side);
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
        Say(KeyName(key) + " already swings " + swing);
        return false;
    }
    const std::vector<KeyCode>& taken = KeysOf(other);
    if (std::find(taken.begin(), taken.end(), key) != taken.end()) {
        Say(KeyName(key) + " already swings " + otherSwing + ": remove it there first");
        return false;
    }
    keys.push_back(key);
    Save(KeyName(key) + " now swings " + swing);
    return true;
}

void ControlsPage::Remove(Side side, std::int32_t index) {
    // The wait ends even when the index turns out to be out of range and nothing is removed.
    StopListening();
    std::vector<KeyCode>& keys = KeysOf(side);
    if (index < 0 || static_cast<std::size_t>(index) >= keys.size()) return;
    // Copied before the erase, since the message still needs the key's name.
    const KeyCode key = keys[static_cast<std::size_t>(index)];
    keys.erase(keys.begin() + index);
    Save(KeyName(key) + " no longer swings " + (side == Side::Left ? "left" : "right"));
}

void ControlsPage::RestoreDefaults() {
    StopListening();
    bindings_ = SwingBindings::Defaults();
    Save("The default keys are back");
}

void ControlsPage::Save(const std::string& done) {
    if (BattingControls::SaveUserFile(bindings_))
        Say(done);
    else
        Say("The keys could not be saved (the log says why); they hold until the game ends");
    Show();
}

// Button i stands for key i. With four buttons and two keys, 0 and 1 are shown and 2 and 3 hidden.
// Removing a key moves the later ones down a button, so this has to run after each change.
void ControlsPage::Show() {
    for (Side side : {Side::Left, Side::Right}) {
        const auto& slots = side == Side::Left ? leftKeys : rightKeys;
        const std::vector<KeyCode>& keys = KeysOf(side);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            engine::SceneObject* slot = slots[i].Get();
            if (!slot) continue;
            slot->SetActive(i < keys.size());
            if (i < keys.size())
                if (auto* label = slot->GetComponentInChildren<engine::Text>(true)) label->text = KeyName(keys[i]);
        }
    }
}

void ControlsPage::Say(const std::string& text) {
    if (engine::Text* t = message.Get()) t->text = text;
}

void ControlsPage::OnEnable() {
    bindings_ = BattingControls::LoadBindings();
    Say("ADD KEY, then press the key or gamepad button; a key's button removes it");
    Show();
}

// A page closed in mid-wait would otherwise leave listening_ above zero, and IsListening would
// stay true.
void ControlsPage::OnDisable() { StopListening(); }

void ControlsPage::OnUpdate() {
    // The key that pressed ADD KEY (Return on a focused button) is not the one added.
    if (waitingFor_ == Side::None || engine::Time::FrameCount() == listenedFrom_) return;
    if (engine::Input::GetKeyDown(KeyCode::Escape)) {
        StopListening();
        Say("No key was added");
        return;
    }
    // Takes the first bindable key in the table's order that went down this frame and ignores
    // others pressed with it. Keys with a use of their own pass Bindable on purpose, so that Offer
    // can say why they are refused.
    for (const engine::KeyCodeName& entry : engine::KeyCodeNames())
        if (Bindable(entry.key) && engine::Input::GetKeyDown(entry.key)) {
            Offer(entry.key);
            return;
        }
}

void RegisterControlsPageType() {
    engine::ReflectComponent<ControlsPage>("ControlsPage")
        .Base<engine::Script>()
        .Field("leftKeys", &ControlsPage::leftKeys)
        .Field("rightKeys", &ControlsPage::rightKeys)
        .Field("message", &ControlsPage::message)
        .Method("AddLeft", &ControlsPage::AddLeft)
        .Method("AddRight", &ControlsPage::AddRight)
        .Method("RemoveLeft", &ControlsPage::RemoveLeft)
        .Method("RemoveRight", &ControlsPage::RemoveRight)
        .Method("RestoreDefaults", &ControlsPage::RestoreDefaults);
}

}  // namespace cricket
