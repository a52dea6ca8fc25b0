#pragma once
// Key codes: keyboard keys, mouse buttons and joystick buttons under one enumeration,
// so that a binding can name any of them ("Space", "LeftArrow", "Mouse0").
//
// Printable keys carry their ASCII value (lower case for letters); the others are
// numbered in groups from 256. The names below are the ones scene and script files use.
//
// Gamepads (SDL game controllers, engine/input/sdl_input_source.h) press JoystickButton0..19
// by their standard layout; the names in brackets are aliases that KeyCodeFromName also
// accepts (NameOf always answers the JoystickButton name):
//     0 [GamepadA]  south face button       10 [GamepadRightShoulder]
//     1 [GamepadB]  east face button        11 [GamepadDpadUp]
//     2 [GamepadX]  west face button        12 [GamepadDpadDown]
//     3 [GamepadY]  north face button       13 [GamepadDpadLeft]
//     4 [GamepadBack]                       14 [GamepadDpadRight]
//     5 [GamepadGuide]                      15 [GamepadMisc]  share / capture / mic button
//     6 [GamepadStart]                      16..19 [GamepadPaddle1..4]  rear paddles
//     7 [GamepadLeftStick]  stick click
//     8 [GamepadRightStick] stick click
//     9 [GamepadLeftShoulder]
// The touchpad click of some pads has no key. Raw joysticks that are not game controllers
// press JoystickButton<n> by their own button number.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class KeyCode : std::int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Quote = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Semicolon = 59,
    Equals = 61,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    BackQuote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,

    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter, KeypadEquals,

    UpArrow = 280, DownArrow, LeftArrow, RightArrow, Insert, Home, End, PageUp, PageDown,

    F1 = 300, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,

    LeftShift = 320, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, CapsLock,

    // Mouse buttons: 0 primary (left), 1 secondary (right), 2 middle, 3 and up extra buttons.
    Mouse0 = 400, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,

    JoystickButton0 = 500, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
    JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
    JoystickButton10, JoystickButton11, JoystickButton12, JoystickButton13, JoystickButton14,
    JoystickButton15, JoystickButton16, JoystickButton17, JoystickButton18, JoystickButton19,

    // Gamepad buttons under their layout's names (the same values; see the table above).
    GamepadA = JoystickButton0, GamepadB, GamepadX, GamepadY, GamepadBack, GamepadGuide, GamepadStart,
    GamepadLeftStick, GamepadRightStick, GamepadLeftShoulder, GamepadRightShoulder, GamepadDpadUp,
    GamepadDpadDown, GamepadDpadLeft, GamepadDpadRight, GamepadMisc, GamepadPaddle1, GamepadPaddle2,
    GamepadPaddle3, GamepadPaddle4,
};

// Mouse buttons and joystick buttons the enumeration covers.
inline constexpr int kMouseButtonCount = 7;
inline constexpr int kJoystickButtonCount = 20;

// A named key code and its name.
struct KeyCodeName {
    KeyCode key;
    std::string_view name;
};

// Every named key code, None first, in value order (aliases not included).
const std::vector<KeyCodeName>& KeyCodeNames();
// The gamepad aliases (GamepadA .. GamepadPaddle4), in value order.
const std::vector<KeyCodeName>& GamepadButtonAliases();
// The name of a key ("LeftArrow"); empty for a value that names no key.
std::string_view NameOf(KeyCode key);
// The key with this exact (case-sensitive) name or gamepad alias; nullopt when there is none.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// Mouse0 + button for a button in 0..6; nullopt for any other number.
std::optional<KeyCode> MouseButtonKey(int button);
// True for Mouse0..Mouse6.
bool IsMouseButton(KeyCode key);

}  // namespace engine
