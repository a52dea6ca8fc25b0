/*
 * Translates between the engine's key codes, their text names and SDL's keycodes. Lookups by name,
 * by value and by SDL keycode share one table, which Table() builds on first use and which stays
 * unchanged afterwards. "Joystick n" names are not stored there, so KeyCodeFromName looks in the
 * table first and parses that form when nothing is found. The mouse and gamepad helpers are range
 * checks and offsets on the enumeration, and building the table uses them too, so the enumerators
 * of each group must stay consecutive.
 */
#include "engine/input/key_code.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

// The keyboard keys of the enumeration (letters aside) and the SDL keycodes they stand
// for; their names are SDL's own (SDL_GetKeyName).
struct SdlKey {
    KeyCode key;
    SDL_Keycode sdl;
};

// A non-letter key without a row here has no name and is never returned by KeyCodeFromSdlKey. The
// order of the rows does not matter, because Table() sorts by value.
constexpr SdlKey kSdlKeys[] = {
    {KeyCode::Backspace, SDLK_BACKSPACE},
    {KeyCode::Tab, SDLK_TAB},
    {KeyCode::Return, SDLK_RETURN},
    {KeyCode::Escape, SDLK_ESCAPE},
    {KeyCode::Space, SDLK_SPACE},
    {KeyCode::Quote, SDLK_QUOTE},
    {KeyCode::Comma, SDLK_COMMA},
    {KeyCode::Minus, SDLK_MINUS},
    {KeyCode::Period, SDLK_PERIOD},
    {KeyCode::Slash, SDLK_SLASH},
    {KeyCode::Num0, SDLK_0}, {KeyCode::Num1, SDLK_1}, {KeyCode::Num2, SDLK_2}, {KeyCode::Num3, SDLK_3},
    {KeyCode::Num4, SDLK_4}, {KeyCode::Num5, SDLK_5}, {KeyCode::Num6, SDLK_6}, {KeyCode::Num7, SDLK_7},
    {KeyCode::Num8, SDLK_8}, {KeyCode::Num9, SDLK_9},
    {KeyCode::Semicolon, SDLK_SEMICOLON},
    {KeyCode::Equals, SDLK_EQUALS},
    {KeyCode::LeftBracket, SDLK_LEFTBRACKET},
    {KeyCode::Backslash, SDLK_BACKSLASH},
    {KeyCode::RightBracket, SDLK_RIGHTBRACKET},
    {KeyCode::Backquote, SDLK_BACKQUOTE},
    {KeyCode::Delete, SDLK_DELETE},
    {KeyCode::Keypad0, SDLK_KP_0}, {KeyCode::Keypad1, SDLK_KP_1}, {KeyCode::Keypad2, SDLK_KP_2},
    {KeyCode::Keypad3, SDLK_KP_3}, {KeyCode::Keypad4, SDLK_KP_4}, {KeyCode::Keypad5, SDLK_KP_5},
    {KeyCode::Keypad6, SDLK_KP_6}, {KeyCode::Keypad7, SDLK_KP_7}, {KeyCode::Keypad8, SDLK_KP_8},
    {KeyCode::Keypad9, SDLK_KP_9},
    {KeyCode::KeypadPeriod, SDLK_KP_PERIOD},
    {KeyCode::KeypadDivide, SDLK_KP_DIVIDE},
    {KeyCode::KeypadMultiply, SDLK_KP_MULTIPLY},
    {KeyCode::KeypadMinus, SDLK_KP_MINUS},
    {KeyCode::KeypadPlus, SDLK_KP_PLUS},
    {KeyCode::KeypadEnter, SDLK_KP_ENTER},
    {KeyCode::KeypadEquals, SDLK_KP_EQUALS},
    {KeyCode::Up, SDLK_UP},
    {KeyCode::Down, SDLK_DOWN},
    {KeyCode::Left, SDLK_LEFT},
    {KeyCode::Right, SDLK_RIGHT},
    {KeyCode::Insert, SDLK_INSERT},
    {KeyCode::Home, SDLK_HOME},
    {KeyCode::End, SDLK_END},
    {KeyCode::PageUp, SDLK_PAGEUP},
    {KeyCode::PageDown, SDLK_PAGEDOWN},
    {KeyCode::F1, SDLK_F1}, {KeyCode::F2, SDLK_F2}, {KeyCode::F3, SDLK_F3}, {KeyCode::F4, SDLK_F4},
    {KeyCode::F5, SDLK_F5}, {KeyCode::F6, SDLK_F6}, {KeyCode::F7, SDLK_F7}, {KeyCode::F8, SDLK_F8},
    {KeyCode::F9, SDLK_F9}, {KeyCode::F10, SDLK_F10}, {KeyCode::F11, SDLK_F11}, {KeyCode::F12, SDLK_F12},
    {KeyCode::LeftShift, SDLK_LSHIFT},
    {KeyCode::RightShift, SDLK_RSHIFT},
    {KeyCode::LeftCtrl, SDLK_LCTRL},
    {KeyCode::RightCtrl, SDLK_RCTRL},
    {KeyCode::LeftAlt, SDLK_LALT},
    {KeyCode::RightAlt, SDLK_RALT},
    {KeyCode::CapsLock, SDLK_CAPSLOCK},
};

// Indexed by button number, so the order must follow the enumerators from MouseLeft: index 3 is
// MouseX1, index 5 is MouseButton6.
constexpr const char* kMouseNames[] = {"Mouse Left", "Mouse Right", "Mouse Middle", "Mouse X1",
                                       "Mouse X2",   "Mouse 6",     "Mouse 7"};
// Table() reads one name per button, so raising the count without adding a name has to stop the
// build.
static_assert(std::size(kMouseNames) == kMouseButtonCount);

// The trailing space is part of the prefix: "Joystick7" does not match.
constexpr std::string_view kJoystickPrefix = "Joystick ";

// Names are built once; string_views into this list stay valid for the program's life.
struct NameTable {
    // Owns the text that the views in names, byName and byValue point to. Its strings must not be
    // moved or changed once those views exist, since a short string may keep its characters inside
    // the object itself.
    std::vector<std::string> storage;
    std::vector<KeyCodeName> names;
    std::unordered_map<std::string_view, KeyCode> byName;
    std::unordered_map<std::int32_t, std::string_view> byValue;
    // Holds keyboard keys only; mouse and gamepad buttons have no SDL keycode.
    std::unordered_map<SDL_Keycode, KeyCode> bySdlKey;
};

// The local static is initialised once, on the first call, even if several threads make that call
// together.
const NameTable& Table() {
    static const NameTable table = [] {
        // None is listed like a key, so "None" is a name that KeyCodeFromName finds.
        std::vector<std::pair<KeyCode, std::string>> list = {{KeyCode::None, "None"}};
        NameTable t;
        for (const SdlKey& k : kSdlKeys) {
            list.emplace_back(k.key, SDL_GetKeyName(k.sdl));  // copied at once: SDL reuses its buffer
            t.bySdlKey.emplace(k.sdl, k.key);
        }
        // Letters are consecutive in both enumerations, so one offset serves both: i = 3 pairs
        // KeyCode::D (100) with SDLK_d.
        for (int i = 0; i < 26; ++i) {
            const auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i);
            const SDL_Keycode sdl = SDLK_a + i;
            list.emplace_back(key, SDL_GetKeyName(sdl));
            t.bySdlKey.emplace(sdl, key);
        }
        // Dereferencing is valid because b stays inside the range MouseButtonKey accepts.
        for (int b = 0; b < kMouseButtonCount; ++b) list.emplace_back(*MouseButtonKey(b), kMouseNames[b]);
        for (int b = 0; b < kGamepadButtonCount; ++b)
            list.emplace_back(GamepadButtonKey(b),
                              std::string("Gamepad ") +
                                  SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b)));
        // The list was gathered by group, with the letters (from 97) after the function keys (from
        // 300), while KeyCodeNames() promises value order.
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

        t.storage.reserve(list.size());
        for (auto& entry : list) t.storage.push_back(std::move(entry.second));
        // The first view is taken only after storage is complete, so no later growth can move a
        // string from under it.
        for (size_t i = 0; i < list.size(); ++i) {
            std::string_view name = t.storage[i];
            t.names.push_back({list[i].first, name});
            t.byName.emplace(name, list[i].first);
            t.byValue.emplace(static_cast<std::int32_t>(list[i].first), name);
        }
        // The table is moved or built in place, which leaves the vector's strings at their
        // addresses. A copy would hold views into the original's storage.
        return t;
    }();
    return table;
}

// "Joystick n" for a button number n in 0..19 (digits only, no sign or leading zeros).
std::optional<KeyCode> JoystickButtonFromName(std::string_view name) {
    if (!name.starts_with(kJoystickPrefix)) return std::nullopt;
    std::string_view digits = name.substr(kJoystickPrefix.size());
    // Gives each number one spelling: "0" and "10" pass, "07" does not.
    if (digits.empty() || digits.size() > 2 || (digits.size() == 2 && digits[0] == '0')) return std::nullopt;
    int button = -1;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), button);
    // Parsing must reach the last character, otherwise "1x" would be read as button 1.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    KeyCode key = GamepadButtonKey(button);
    // Two digits can still be too large: 20 to 99 come back from GamepadButtonKey as None.
    if (key == KeyCode::None) return std::nullopt;
    return key;
}

}  // namespace

const std::vector<KeyCodeName>& KeyCodeNames() { return Table().names; }

std::string_view NameOf(KeyCode key) {
    const auto& byValue = Table().byValue;
    auto it = byValue.find(static_cast<std::int32_t>(key));
    return it == byValue.end() ? std::string_view{} : it->second;
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    const auto& byName = Table().byName;
    // "None" succeeds here with KeyCode::None, so a caller that needs a real key must check for
    // that as well as for nullopt.
    if (auto it = byName.find(name); it != byName.end()) return it->second;
    return JoystickButtonFromName(name);
}

KeyCode KeyCodeFromSdlKey(std::int32_t sdlKeycode) {
    const auto& bySdlKey = Table().bySdlKey;
    auto it = bySdlKey.find(sdlKeycode);
    return it == bySdlKey.end() ? KeyCode::None : it->second;
}

// Button 5 gives 400 + 5, MouseButton6. A bad number gives nullopt here, while GamepadButtonKey
// reports it as None.
std::optional<KeyCode> MouseButtonKey(int button) {
    if (button < 0 || button >= kMouseButtonCount) return std::nullopt;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::MouseLeft) + button);
}

KeyCode GamepadButtonKey(int button) {
    if (button < 0 || button >= kGamepadButtonCount) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::GamepadA) + button);
}

bool IsMouseButton(KeyCode key) { return key >= KeyCode::MouseLeft && key <= KeyCode::MouseButton7; }

}  // namespace engine
