#pragma once
// Input from SDL: the window back end passes every event it polls to HandleEvent; the
// converted events reach the InputSystem at the start of the next frame.
//
// Handled: key down and up (key repeats ignored), mouse motion, buttons and wheel,
// finger down, motion and up, text input, joystick buttons. SDL's top-left window
// coordinates become pixels of the drawing surface (Input::ScreenSize()) with the origin
// at the bottom-left: a window point (x, y) maps to (x * sx, H - 1 - y * sy), where
// (sx, sy) is the surface size over the window's size (1 when SDL knows no such window).
// Fingers arrive normalised to [0, 1] and map to the same pixels, clamped to the surface.
// The first finger event switches Input::TouchSupported() on: from then on touches come
// from fingers only (a stand-in touch of the mouse still ends on release).
//
// Gamepads: SDL game controllers, opened when plugged in (also those present at the start)
// and closed when pulled out, each logged with its name. Their buttons press
// GamepadA .. GamepadPaddle4 in SDL's layout (engine/input/key_code.h); a button held on
// several pads goes down with the first and up with the last, and a pad pulled out
// releases what it held. Raw joystick button events of an open pad are ignored (its
// layout's events stand for them); those of a joystick opened elsewhere press
// GamepadButtonKey(n) by the joystick's own button number n.

#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/input/input_system.h"

union SDL_Event;

namespace engine {

class SdlInputSource : public InputSource {
public:
    // With `startGamepads`, starts SDL's game-controller subsystem so that pads are
    // reported (a warning on the log when it cannot start; the keyboard still works).
    // Without, only the events handed in are converted (tests).
    explicit SdlInputSource(bool startGamepads = true);
    // Closes the open pads and stops the subsystem if this source started it.
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // Converts one polled event; kinds not listed above are ignored.
    void HandleEvent(const SDL_Event& event);
    // Hands the events converted since the last frame to `input`.
    void Pump(const InputFrame& frame, InputSystem& input) override;

    // Number of gamepads open now.
    size_t GamepadCount() const { return pads_.size(); }

private:
    struct Pad {
        void* controller = nullptr;  // SDL_GameController, closed on removal
        std::string name;
    };
    using Held = std::bitset<kGamepadButtonCount>;

    Vector2 ToPixels(unsigned windowId, float x, float y) const;
    void PadAdded(int deviceIndex);
    void PadRemoved(std::int32_t instance);
    void PadButton(std::int32_t instance, int button, bool down);
    bool HeldElsewhere(std::int32_t instance, int button) const;

    std::vector<InputEvent> pending_;
    bool sawFinger_ = false;
    bool startedGamepads_ = false;
    std::map<std::int32_t, Pad> pads_;   // by SDL joystick instance id
    std::map<std::int32_t, Held> held_;  // buttons each pad holds, by instance id
};

}  // namespace engine
