#pragma once
// The input that components read: the state of this frame, taken once at the start of
// the frame by the InputSystem (engine/input/input_system.h) and unchanged until the next.
//
// Coordinates are pixels of the drawing surface with the origin at the BOTTOM-LEFT and
// y up. "Went down" and "went up" hold for exactly one frame. While no InputSystem
// exists every query answers "nothing pressed, nothing moved".

#include <functional>
#include <string>
#include <string_view>

#include "engine/input/key_code.h"
#include "engine/math/vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in this frame.
struct Touch {
    int fingerId = 0;              // small id, the lowest free one when the finger went down
    Vector2 position;              // pixels, bottom-left origin
    Vector2 deltaPosition;         // movement since the last frame, pixels (0 in the Began frame)
    TouchPhase phase = TouchPhase::Began;
    friend bool operator==(const Touch&, const Touch&) = default;
};

class Input {
public:
    // Names of the built-in axes.
    static constexpr std::string_view kHorizontal = "Horizontal";
    static constexpr std::string_view kVertical = "Vertical";
    static constexpr std::string_view kMouseX = "Mouse X";
    static constexpr std::string_view kMouseY = "Mouse Y";
    static constexpr std::string_view kMouseScrollWheel = "Mouse ScrollWheel";
    // Units per second at which GetAxis follows the raw value of "Horizontal" and "Vertical".
    static constexpr float kAxisRate = 3.0f;
    // Axis units per pixel of mouse movement (and per wheel notch).
    static constexpr float kMouseAxisScale = 0.1f;

    // True while the key (or mouse or joystick button) is held.
    static bool GetKey(KeyCode key);
    // True in the one frame in which the key went down.
    static bool GetKeyDown(KeyCode key);
    // True in the one frame in which the key went up.
    static bool GetKeyUp(KeyCode key);
    // True while any key or button is held.
    static bool AnyKey();
    // True in a frame in which any key or button went down.
    static bool AnyKeyDown();

    // Mouse pointer in pixels, bottom-left origin.
    static Vector2 MousePosition();
    // Wheel movement this frame in notches: y up (away from the user), x right.
    static Vector2 MouseScrollDelta();
    // Mouse button 0 (primary) to 6; raises IndexOutOfRange for any other number.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Fingers of this frame, including those that ended or were canceled in it.
    static int TouchCount();
    // Touch `index` (0 <= index < TouchCount()); raises IndexOutOfRange otherwise.
    static Touch GetTouch(int index);

    // Axis value: "Horizontal" and "Vertical" in [-1, 1], moving towards the raw value
    // at kAxisRate per real second; "Mouse X", "Mouse Y" and "Mouse ScrollWheel" as the
    // raw value. An unknown name answers 0, with an error on the log once per name.
    static float GetAxis(std::string_view name);
    // "Horizontal" and "Vertical": -1, 0 or 1 from the held keys (arrows, A/D, W/S);
    // the mouse axes: this frame's movement in pixels (notches for the wheel) x 0.1.
    static float GetAxisRaw(std::string_view name);

    // Characters typed this frame, UTF-8.
    static std::string TypedText();

    // Whether a mouse is attached (true unless a source says otherwise).
    static bool MousePresent();
    static void MousePresent(bool value);
    // Whether the device reports fingers itself; while false the primary mouse button
    // acts as touch 0.
    static bool TouchSupported();
    static void TouchSupported(bool value);

    // Size of the drawing surface in pixels (the screen's), which sources need to flip y.
    static Vector2 ScreenSize();
};

// Registers KeyCode, TouchPhase and Touch with the type registry.
void RegisterInputTypes();

}  // namespace engine
