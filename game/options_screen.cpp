/*
 * Keeps one working copy of the stored options and moves it between the widgets, the running game
 * and storage. It is read afresh whenever the screen is enabled; a switch changes it and goes
 * through Changed, which applies and stores it at once, while sliders are polled by FollowSliders,
 * applied as they move and stored once let go. Keyboard and gamepad focus is an index, focus_,
 * into the list of the page in view, so changing the page resets it. ShowFocus redraws the marks
 * after each change.
 */
#include "game/options_screen.h"

#include <string_view>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/reflect/registry.h"
#include "engine/render/graphics.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/controls_page.h"

namespace cricket {
namespace {

using engine::Input;
using engine::KeyCode;

void ShowSwitch(const engine::Ref<engine::SceneObject>& switchObject, bool on, engine::Color onColor,
                engine::Color offColor) {
    engine::SceneObject* object = switchObject.Get();
    if (!object) return;
    if (auto* image = object->GetComponent<engine::Image>()) image->color = on ? onColor : offColor;
    if (auto* label = object->GetComponentInChildren<engine::Text>(true)) label->text = on ? "ON" : "OFF";
}

// The child of `object` that marks its focus (named "... Focus"), or nullptr.
engine::SceneObject* FocusMark(engine::SceneObject& object) {
    // The space is part of the match: "Music Focus" counts, a child named just "Focus" does not.
    // The first match wins.
    for (engine::Transform* child : object.GetTransform().Children())
        if (std::string_view(child->Owner().Name()).ends_with(" Focus")) return &child->Owner();
    return nullptr;
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void OptionsScreen::Open() {
    // Hides the focus mark until a direction key is used again.
    keyboard_ = false;
    Owner().SetActive(true);  // shown, it reads the stored options
    ShowOptions();
}

void OptionsScreen::Close() {
    // Takes in a slider move made since the last update, then stores it before the screen goes
    // inactive; a drag still in progress is saved here too.
    FollowSliders();
    if (unsaved_) options_.Write();
    unsaved_ = false;
    Owner().SetActive(false);
}

void OptionsScreen::ShowOptions() {
    // The pages are switched before Show, because FocusList picks its list by whether the controls
    // page is active.
    SetShown(controlsPage, false);
    SetShown(optionsPage, true);
    focus_ = 0;
    Show();
}

void OptionsScreen::ShowControls() {
    SetShown(optionsPage, false);
    SetShown(controlsPage, true);
    focus_ = 0;
    ShowFocus();
}

void OptionsScreen::ToggleFullScreen() {
    options_.fullScreen = !options_.fullScreen;
    // Without a graphics subsystem the choice is still applied through Changed and stored.
    if (auto* graphics = engine::World::Current().GetSubsystem<engine::Graphics>()) graphics->FullScreen(options_.fullScreen);
    Changed();
}

void OptionsScreen::ToggleLargeText() {
    options_.largeText = !options_.largeText;
    Changed();
}

void OptionsScreen::ToggleTimingCards() {
    options_.timingCards = !options_.timingCards;
    Changed();
}

void OptionsScreen::ToggleOneButtonBatting() {
    options_.oneButtonBatting = !options_.oneButtonBatting;
    Changed();
}

void OptionsScreen::OnEnable() {
    options_ = GameOptions::Read();
    Show();
}

void OptionsScreen::Changed() {
    // Must come first: Show sets the sliders from options_, so a move not yet taken in would be
    // lost.
    FollowSliders();
    options_.Apply();
    options_.Write();
    // Write has just stored the volumes along with the switch, so no second write is due.
    unsaved_ = false;
    Show();
}

void OptionsScreen::Show() {
    if (auto* s = musicSlider.Get()) s->Value(options_.musicVolume);
    if (auto* s = effectsSlider.Get()) s->Value(options_.effectsVolume);
    ShowSwitch(fullScreenSwitch, options_.fullScreen, onColor, offColor);
    ShowSwitch(largeTextSwitch, options_.largeText, onColor, offColor);
    ShowSwitch(timingCardsSwitch, options_.timingCards, onColor, offColor);
    ShowSwitch(oneButtonBattingSwitch, options_.oneButtonBatting, onColor, offColor);
    ShowFocus();
}

// The volumes follow the sliders at once; they are stored once no slider is held.
void OptionsScreen::FollowSliders() {
    const velmora::ValueSlider* music = musicSlider.Get();
    const velmora::ValueSlider* effects = effectsSlider.Get();
    bool moved = false;
    // An exact comparison works because options_ takes over the slider's own value, which leaves
    // the two equal until the next move.
    if (music && music->Value() != options_.musicVolume) {
        options_.musicVolume = music->Value();
        moved = true;
    }
    if (effects && effects->Value() != options_.effectsVolume) {
        options_.effectsVolume = effects->Value();
        moved = true;
    }
    if (moved) {
        options_.Apply();
        // Only marked here, so a drag does not write to storage on every frame.
        unsaved_ = true;
    }
}

void OptionsScreen::OnUpdate() {
    FollowSliders();
    // A missing slider counts as not held, so it cannot hold back the save.
    const bool held = (musicSlider && musicSlider->Dragging()) || (effectsSlider && effectsSlider->Dragging());
    if (unsaved_ && !held) {
        options_.Write();
        unsaved_ = false;
    }
    UseKeys();
}

const std::vector<engine::Ref<engine::SceneObject>>& OptionsScreen::FocusList() const {
    const engine::SceneObject* controls = controlsPage.Get();
    // Without a controls page the options list is used.
    return controls && controls->ActiveSelf() ? controlsFocus : optionFocus;
}

void OptionsScreen::UseKeys() {
    // While the Controls page waits for a key, the keys are its own.
    if (ControlsPage::IsListening()) return;
    if (Input::GetKeyDown(KeyCode::Down) || Input::GetKeyDown(KeyCode::GamepadDpadDown)) MoveFocus(1);
    if (Input::GetKeyDown(KeyCode::Up) || Input::GetKeyDown(KeyCode::GamepadDpadUp)) MoveFocus(-1);
    const auto& list = FocusList();
    // Covers an empty list, where focus_ is 0 and there is nothing to point at.
    if (focus_ >= list.size()) return;
    engine::SceneObject* focused = list[focus_].Get();
    // An item that is hidden while it has the focus takes no keys, but the focus can still be
    // moved off it above.
    if (!focused || !focused->ActiveInHierarchy()) return;
    if (auto* slider = focused->GetComponent<velmora::ValueSlider>()) {
        if (Input::GetKeyDown(KeyCode::Right) || Input::GetKeyDown(KeyCode::GamepadDpadRight)) slider->StepUp();
        if (Input::GetKeyDown(KeyCode::Left) || Input::GetKeyDown(KeyCode::GamepadDpadLeft)) slider->StepDown();
        // Applies the step in this frame. The save check in OnUpdate has already run, so the value
        // is stored on the next update.
        FollowSliders();
        // A slider uses left and right only; the press keys below are for buttons.
        return;
    }
    const bool press = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
                       Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::GamepadA);
    // Goes through the button's own click, so keys and pointer share one handler.
    if (press)
        if (auto* button = focused->GetComponent<engine::Button>()) button->Click();
}

void OptionsScreen::MoveFocus(int by) {
    const auto& list = FocusList();
    if (list.empty()) return;
    // The first key shows where the focus is; the next ones move it, over what is hidden.
    if (keyboard_) {
        const int count = static_cast<int>(list.size());
        // One full round at most: if every item is hidden, the last step lands on the starting
        // index and the loop ends.
        for (int tries = 0; tries < count; ++tries) {
            // Adding count keeps the remainder from going negative: with five items, up from 0
            // gives (-1 + 5) % 5 = 4, and down from 4 gives 5 % 5 = 0.
            focus_ = static_cast<std::size_t>(((static_cast<int>(focus_) + by) % count + count) % count);
            const engine::SceneObject* object = list[focus_].Get();
            if (object && object->ActiveInHierarchy()) break;
        }
    }
    keyboard_ = true;
    ShowFocus();
}

void OptionsScreen::ShowFocus() {
    // Both lists are walked so that marks on the page not in view are switched off. FocusList
    // returns a reference to one of these two members, so comparing addresses tells which is
    // current.
    for (const auto* list : {&optionFocus, &controlsFocus})
        for (std::size_t i = 0; i < list->size(); ++i)
            if (engine::SceneObject* object = (*list)[i].Get())
                if (engine::SceneObject* mark = FocusMark(*object))
                    mark->SetActive(keyboard_ && list == &FocusList() && i == focus_);
}

void RegisterOptionsScreenType() {
    engine::ReflectComponent<OptionsScreen>("OptionsScreen")
        .Base<engine::Script>()
        .Field("musicSlider", &OptionsScreen::musicSlider)
        .Field("effectsSlider", &OptionsScreen::effectsSlider)
        .Field("fullScreenSwitch", &OptionsScreen::fullScreenSwitch)
        .Field("largeTextSwitch", &OptionsScreen::largeTextSwitch)
        .Field("timingCardsSwitch", &OptionsScreen::timingCardsSwitch)
        .Field("oneButtonBattingSwitch", &OptionsScreen::oneButtonBattingSwitch)
        .Field("optionsPage", &OptionsScreen::optionsPage)
        .Field("controlsPage", &OptionsScreen::controlsPage)
        .Field("optionFocus", &OptionsScreen::optionFocus)
        .Field("controlsFocus", &OptionsScreen::controlsFocus)
        .Field("onColor", &OptionsScreen::onColor)
        .Field("offColor", &OptionsScreen::offColor)
        .Method("Open", &OptionsScreen::Open)
        .Method("Close", &OptionsScreen::Close)
        .Method("ShowOptions", &OptionsScreen::ShowOptions)
        .Method("ShowControls", &OptionsScreen::ShowControls)
        .Method("ToggleFullScreen", &OptionsScreen::ToggleFullScreen)
        .Method("ToggleLargeText", &OptionsScreen::ToggleLargeText)
        .Method("ToggleTimingCards", &OptionsScreen::ToggleTimingCards)
        .Method("ToggleOneButtonBatting", &OptionsScreen::ToggleOneButtonBatting);
}

}  // namespace cricket
