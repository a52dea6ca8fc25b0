/*
 * Turns SDL events into engine InputEvents and holds them in pending_ until Pump passes them on in
 * order of arrival. HandleEvent sorts the events by kind; one event can yield none, one or two
 * entries. Window positions go through ToPixels, while finger positions are scaled in place.
 * Gamepad events use two maps keyed by joystick instance id: pads_ owns the open controllers, and
 * held_ records which buttons are down, so that a button pressed on several pads gives one press
 * and one release.
 */
#include "engine/input/sdl_input_source.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {

// Mouse events that SDL makes up from touches are kept as mouse events, so that
// mouse-button code also works on a touch screen.
InputEvent MouseButton(const SDL_MouseButtonEvent& b, bool down) {
    // SDL numbers buttons 1 left, 2 middle, 3 right, 4 and 5 extra; ours 0 left, 1 right, 2 middle.
    int button = b.button == SDL_BUTTON_LEFT ? 0 : b.button == SDL_BUTTON_RIGHT ? 1 : b.button == SDL_BUTTON_MIDDLE ? 2 : b.button - 1;
    // A number without a key becomes KeyCode::None, which HandleEvent tests for before it queues
    // anything.
    auto key = MouseButtonKey(button).value_or(KeyCode::None);
    return down ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key);
}

}  // namespace

SdlInputSource::SdlInputSource(bool startGamepads) {
    if (!startGamepads) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Gamepads: SDL's game-controller support did not start (") + SDL_GetError() +
                     "); keyboard, mouse and touch only");
        return;
    }
    // Set only after a successful start, so the destructor stops the subsystem exactly when this
    // object started it.
    startedGamepads_ = true;
}

SdlInputSource::~SdlInputSource() {
    // The controllers are closed while the subsystem still runs; their handles must not be used
    // after it has quit.
    for (auto& [instance, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    pads_.clear();
    if (startedGamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The index is only a position in SDL's current device list and can shift as devices come and go,
// so the pad is stored under its instance id, which the removal and button events carry.
void SdlInputSource::PadAdded(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("Gamepad " + std::to_string(deviceIndex) + " could not be opened (" + SDL_GetError() + ")");
        return;
    }
    SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.count(instance) != 0) {  // already open: SDL counted a second reference
        // Gives back only the extra reference; the controller stored in pads_ stays open.
        SDL_GameControllerClose(controller);
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    Pad& pad = pads_[instance];
    pad.controller = controller;
    // SDL returns null for a pad without a name; instance 3 is then logged as "gamepad 3".
    pad.name = name && *name ? name : "gamepad " + std::to_string(instance);
    Log::Info("Gamepad connected: " + pad.name);
}

void SdlInputSource::PadRemoved(std::int32_t instance) {
    if (auto it = held_.find(instance); it != held_.end()) {
        // Copied because the erase destroys the entry while the loop still needs its bits. If pads
        // 1 and 2 both hold a button and pad 1 is pulled out, no KeyUp is queued; it follows when
        // pad 2 lets go.
        Held buttons = it->second;
        held_.erase(it);
        for (int b = 0; b < kGamepadButtonCount; ++b)
            if (buttons.test(static_cast<size_t>(b)) && !HeldElsewhere(instance, b))
                pending_.push_back(InputEvent::KeyUp(GamepadButtonKey(b)));
    }
    auto it = pads_.find(instance);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.controller));
    Log::Info("Gamepad disconnected: " + it->second.name);
    pads_.erase(it);
}

// Leaves out the asking pad, so the answer is the same before and after that pad's own bits
// change.
bool SdlInputSource::HeldElsewhere(std::int32_t instance, int button) const {
    return std::any_of(held_.begin(), held_.end(), [&](const auto& entry) {
        return entry.first != instance && entry.second.test(static_cast<size_t>(button));
    });
}

void SdlInputSource::PadButton(std::int32_t instance, int button, bool down) {
    KeyCode key = GamepadButtonKey(button);
    // Must come before the bit set is used: test and set throw for an index of kGamepadButtonCount
    // or more.
    if (key == KeyCode::None) return;
    const auto bit = static_cast<size_t>(button);
    Held& held = held_[instance];
    // A second press of a held button, or a release of one not held, changes nothing and queues
    // nothing.
    if (held.test(bit) == down) return;
    held.set(bit, down);
    const bool elsewhere = HeldElsewhere(instance, button);
    // held refers into the map and dangles after this erase, so nothing below may use it.
    if (held.none()) held_.erase(instance);
    if (!elsewhere) pending_.push_back(down ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
}

// With a 1600 x 1200 surface and an 800 x 600 window both scales are 2, so (10, 20) becomes (20,
// 1159). The result is not clamped.
Vector2 SdlInputSource::ToPixels(unsigned windowId, float x, float y) const {
    const Vector2 size = Input::ScreenSize();
    float sx = 1.0f, sy = 1.0f;
    // Without SDL video there is no window to ask, and the scale stays 1. The size check below
    // also prevents a division by zero.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            if (w > 0 && h > 0) {
                sx = size.x / static_cast<float>(w);
                sy = size.y / static_cast<float>(h);
            }
        }
    }
    return {x * sx, size.y - 1.0f - y * sy};
}

void SdlInputSource::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat != 0) return;
            // The key symbol follows the user's keyboard layout, unlike a scancode, which names a
            // physical position.
            KeyCode key = KeyCodeFromSdlKey(e.key.keysym.sym);
            if (key == KeyCode::None) return;
            pending_.push_back(e.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
            return;
        }
        case SDL_MOUSEMOTION:
            pending_.push_back(InputEvent::MouseMove(
                ToPixels(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            InputEvent button = MouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
            if (button.key == KeyCode::None) return;
            // Queued before the button, so that the pointer is already at the click position when
            // the press or release is handled.
            pending_.push_back(InputEvent::MouseMove(
                ToPixels(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
            pending_.push_back(button);
            return;
        }
        case SDL_MOUSEWHEEL: {
            Vector2 notches{e.wheel.preciseX, e.wheel.preciseY};
            // SDL marks reversed scrolling this way; negating both axes restores the usual sign.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            pending_.push_back(InputEvent::Scroll(notches));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            sawFinger_ = true;
            // On a surface 1000 pixels high, a finger at y = 0 gives 999, and one at y = 1 gives
            // -1, which the clamp raises to 0.
            const Vector2 size = Input::ScreenSize();
            // Normalised coordinates are already relative to the surface, whatever the window's size.
            Vector2 p{std::clamp(e.tfinger.x * size.x, 0.0f, size.x - 1.0f),
                 std::clamp(size.y - 1.0f - e.tfinger.y * size.y, 0.0f, size.y - 1.0f)};
            auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) pending_.push_back(InputEvent::TouchDown(id, p));
            else if (e.type == SDL_FINGERMOTION) pending_.push_back(InputEvent::TouchMove(id, p));
            else pending_.push_back(InputEvent::TouchUp(id, p));
            return;
        }
        case SDL_TEXTINPUT:
            pending_.push_back(InputEvent::Text(e.text.text));
            return;
        // For an added device, which is a device index; in the removal and button events it is an
        // instance id.
        case SDL_CONTROLLERDEVICEADDED: PadAdded(e.cdevice.which); return;
        case SDL_CONTROLLERDEVICEREMOVED: PadRemoved(e.cdevice.which); return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            PadButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            // An open pad reports each press as a controller event too, so queueing both would
            // double it. Other joysticks bypass held_ and go straight to the queue.
            if (e.jbutton.button >= kGamepadButtonCount || pads_.count(e.jbutton.which) != 0) return;
            const KeyCode key = GamepadButtonKey(e.jbutton.button);
            pending_.push_back(e.type == SDL_JOYBUTTONDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
            return;
        }
        default: return;
    }
}

void SdlInputSource::Pump(const InputFrame&, InputSystem& input) {
    // Comes before the queueing, so touch support is on before the first finger event is handed
    // over. sawFinger_ is never reset, so this repeats on every later call.
    if (sawFinger_) input.TouchSupported(true);
    for (auto& e : pending_) input.Queue(std::move(e));
    pending_.clear();
}

}  // namespace engine
