#pragma once
// Key codes: keyboard keys, mouse buttons and gamepad buttons under one enumeration, so
// that a binding can name any of them.
//
// The keyboard keys are SDL's keys (engine/input/sdl_input_source.h reads them from SDL
// events), named as SDL names them: in code an enumerator after SDL's SDLK_ constant
// (KeyCode::Left for SDLK_LEFT, KeyCode::Num4 for SDLK_4, KeyCode::Keypad4 for SDLK_KP_4),
// in files (controls, input scripts, recordings, scenes) SDL's own key name, as
// SDL_GetKeyName gives it and SDL_GetKeyFromName reads it: "Left", "Space", "Return", "A",
// "4", "Keypad 4", "Left Shift", "Right Ctrl". Printable keys carry their ASCII value
// (lower case for letters); the others are numbered in groups from 256.
//
// Mouse buttons are MouseLeft, MouseRight, MouseMiddle, MouseX1, MouseX2 and two more
// (MouseButton6 and MouseButton7, SDL's buttons 6 and 7); in files "Mouse Left",
// "Mouse Right", "Mouse Middle", "Mouse X1", "Mouse X2", "Mouse 6", "Mouse 7".
//
// Gamepad buttons are SDL's game-controller buttons in SDL's order, in code GamepadA ..
// GamepadPaddle4 and in files "Gamepad " and SDL's name of the button
// (SDL_GameControllerGetStringForButton):
//      0 GamepadA             "Gamepad a"  south face button
//      1 GamepadB             "Gamepad b"  east face button
//      2 GamepadX             "Gamepad x"  west face button
//      3 GamepadY             "Gamepad y"  north face button
//      4 GamepadBack          "Gamepad back"
//      5 GamepadGuide         "Gamepad guide"
//      6 GamepadStart         "Gamepad start"
//      7 GamepadLeftStick     "Gamepad leftstick"      stick click
//      8 GamepadRightStick    "Gamepad rightstick"     stick click
//      9 GamepadLeftShoulder  "Gamepad leftshoulder"
//     10 GamepadRightShoulder "Gamepad rightshoulder"
//     11 GamepadDpadUp        "Gamepad dpup"
//     12 GamepadDpadDown      "Gamepad dpdown"
//     13 GamepadDpadLeft      "Gamepad dpleft"
//     14 GamepadDpadRight     "Gamepad dpright"
//     15 GamepadMisc1         "Gamepad misc1"          share / capture / mic button
//     16..19 GamepadPaddle1..4 "Gamepad paddle1" ..    rear paddles
// The touchpad click of some pads has no key. Raw joysticks that are not game controllers
// press the key of their own button number n (GamepadButtonKey(n)); files may name such a
// button "Joystick n" (0 to 19), which reads as the same key.
//
// Names are matched exactly, case included.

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
    Num0 = 48, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Semicolon = 59,
    Equals = 61,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    Backquote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,

    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter, KeypadEquals,

    Up = 280, Down, Left, Right, Insert, Home, End, PageUp, PageDown,

    F1 = 300, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,

    LeftShift = 320, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt, CapsLock,

    // Mouse buttons, by the number Input::GetMouseButton takes: 0 left, 1 right, 2 middle, 3 and up extra.
    MouseLeft = 400, MouseRight, MouseMiddle, MouseX1, MouseX2, MouseButton6, MouseButton7,

    // Gamepad buttons in SDL's order (see the table above).
    GamepadA = 500, GamepadB, GamepadX, GamepadY, GamepadBack, GamepadGuide, GamepadStart,
    GamepadLeftStick, GamepadRightStick, GamepadLeftShoulder, GamepadRightShoulder, GamepadDpadUp,
    GamepadDpadDown, GamepadDpadLeft, GamepadDpadRight, GamepadMisc1, GamepadPaddle1, GamepadPaddle2,
    GamepadPaddle3, GamepadPaddle4,
};

// Mouse buttons and gamepad buttons the enumeration covers.
inline constexpr int kMouseButtonCount = 7;
inline constexpr int kGamepadButtonCount = 20;

// A named key code and its name.
struct KeyCodeName {
    KeyCode key;
    std::string_view name;
};

// Every named key code, None first, in value order ("Joystick n" forms not included).
const std::vector<KeyCodeName>& KeyCodeNames();
// The name of a key ("Left", "Keypad 4", "Gamepad a"); empty for a value that names no key.
std::string_view NameOf(KeyCode key);
// The key with this exact (case-sensitive) name, or "Joystick n" for n in 0..19; nullopt
// when there is none.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The key of an SDL keycode (SDLK_LEFT ...); None for keys the enumeration does not cover.
KeyCode KeyCodeFromSdlKey(std::int32_t sdlKeycode);
// MouseLeft + button for a button in 0..6; nullopt for any other number.
std::optional<KeyCode> MouseButtonKey(int button);
// GamepadA + button for a button in 0..19; None for any other number.
KeyCode GamepadButtonKey(int button);
// True for MouseLeft..MouseButton7.
bool IsMouseButton(KeyCode key);

}  // namespace engine
