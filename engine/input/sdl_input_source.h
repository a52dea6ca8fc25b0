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

#include <vector>

#include "engine/input/input_system.h"

union SDL_Event;

namespace engine {

class SdlInputSource : public InputSource {
public:
    // Converts one polled event; kinds not listed above are ignored.
    void HandleEvent(const SDL_Event& event);
    // Hands the events converted since the last frame to `input`.
    void Pump(const InputFrame& frame, InputSystem& input) override;

    // The SDL keycode's key; KeyCode::None for keys the enumeration does not cover.
    static KeyCode KeyFromSdl(int sdlKeycode);

private:
    Vector2 ToPixels(unsigned windowId, float x, float y) const;

    std::vector<InputEvent> pending_;
    bool sawFinger_ = false;
};

}  // namespace engine
