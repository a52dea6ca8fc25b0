/*
 * Maps key codes to names and back through one table that is built on first use and not changed
 * afterwards. Canonical names come from hand-written entries and numbered runs, sorted by value;
 * gamepad aliases are added for lookup by name only. The mouse button helpers skip the table and
 * use arithmetic on the enumeration, so they depend on its mouse values being consecutive.
 */
#include "engine/input/key_code.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

// Names are built once; string_views into this list stay valid for the program's life.
struct NameTable {
    // Owns the characters of the canonical names. The views in names, byName and byValue point
    // into it, so it must not change once they exist, and a copied table would still refer to the
    // original's strings.
    std::vector<std::string> storage;
    std::vector<KeyCodeName> names;
    // These views point at string literals, not into storage.
    std::vector<KeyCodeName> aliases;
    std::unordered_map<std::string_view, KeyCode> byName;
    // Holds canonical names only, whereas byName also accepts the aliases.
    std::unordered_map<std::int32_t, std::string_view> byValue;
};

const NameTable& Table() {
    static const NameTable table = [] {
        std::vector<std::pair<KeyCode, std::string>> list = {
            {KeyCode::None, "None"},         {KeyCode::Backspace, "Backspace"},
            {KeyCode::Tab, "Tab"},           {KeyCode::Return, "Return"},
            {KeyCode::Escape, "Escape"},     {KeyCode::Space, "Space"},
            {KeyCode::Quote, "Quote"},       {KeyCode::Comma, "Comma"},
            {KeyCode::Minus, "Minus"},       {KeyCode::Period, "Period"},
            {KeyCode::Slash, "Slash"},       {KeyCode::Semicolon, "Semicolon"},
            {KeyCode::Equals, "Equals"},     {KeyCode::LeftBracket, "LeftBracket"},
            {KeyCode::Backslash, "Backslash"}, {KeyCode::RightBracket, "RightBracket"},
            {KeyCode::BackQuote, "BackQuote"}, {KeyCode::Delete, "Delete"},
        };
        // Adds a run numbered from 0 and needs consecutive enumerators: for Keypad0, i = 3 gives
        // value 259 and the name "Keypad3".
        auto add = [&](KeyCode first, int count, const std::string& prefix) {
            for (int i = 0; i < count; ++i)
                list.emplace_back(static_cast<KeyCode>(static_cast<int>(first) + i), prefix + std::to_string(i));
        };
        add(KeyCode::Alpha0, 10, "Alpha");
        // Values follow lower-case ASCII but names are upper case: i = 3 gives value 100 and the
        // name "D".
        for (int i = 0; i < 26; ++i)
            list.emplace_back(static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i), std::string(1, static_cast<char>('A' + i)));
        add(KeyCode::Keypad0, 10, "Keypad");
        for (auto [key, name] : std::initializer_list<std::pair<KeyCode, const char*>>{
                 {KeyCode::KeypadPeriod, "KeypadPeriod"}, {KeyCode::KeypadDivide, "KeypadDivide"},
                 {KeyCode::KeypadMultiply, "KeypadMultiply"}, {KeyCode::KeypadMinus, "KeypadMinus"},
                 {KeyCode::KeypadPlus, "KeypadPlus"}, {KeyCode::KeypadEnter, "KeypadEnter"},
                 {KeyCode::KeypadEquals, "KeypadEquals"}, {KeyCode::UpArrow, "UpArrow"},
                 {KeyCode::DownArrow, "DownArrow"}, {KeyCode::LeftArrow, "LeftArrow"},
                 {KeyCode::RightArrow, "RightArrow"}, {KeyCode::Insert, "Insert"}, {KeyCode::Home, "Home"},
                 {KeyCode::End, "End"}, {KeyCode::PageUp, "PageUp"}, {KeyCode::PageDown, "PageDown"},
                 {KeyCode::LeftShift, "LeftShift"}, {KeyCode::RightShift, "RightShift"},
                 {KeyCode::LeftControl, "LeftControl"}, {KeyCode::RightControl, "RightControl"},
                 {KeyCode::LeftAlt, "LeftAlt"}, {KeyCode::RightAlt, "RightAlt"}, {KeyCode::CapsLock, "CapsLock"}})
            list.emplace_back(key, name);
        // Function keys are named from 1, so they cannot use add: i = 0 is "F1" (300) and i = 11
        // is "F12" (311).
        for (int i = 0; i < 12; ++i)
            list.emplace_back(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i), "F" + std::to_string(i + 1));
        add(KeyCode::Mouse0, kMouseButtonCount, "Mouse");
        add(KeyCode::JoystickButton0, kJoystickButtonCount, "JoystickButton");
        // The entries above are not in value order (Delete, 127, precedes Alpha0, 48), and
        // KeyCodeNames promises that order.
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

        NameTable t;
        t.storage.reserve(list.size());
        // All strings are stored before the next loop takes views of them. A vector that
        // reallocated in between could move short strings, whose characters may sit inside the
        // string object, and leave the views dangling.
        for (auto& [key, name] : list) t.storage.push_back(std::move(name));
        for (size_t i = 0; i < list.size(); ++i) {
            std::string_view name = t.storage[i];
            t.names.push_back({list[i].first, name});
            t.byName.emplace(name, list[i].first);
            t.byValue.emplace(static_cast<std::int32_t>(list[i].first), name);
        }
        // The order must match the enumerators from GamepadA on. The assertion below catches a
        // wrong count but not two swapped names.
        static constexpr const char* kGamepad[] = {
            "GamepadA",         "GamepadB",          "GamepadX",           "GamepadY",
            "GamepadBack",      "GamepadGuide",      "GamepadStart",       "GamepadLeftStick",
            "GamepadRightStick", "GamepadLeftShoulder", "GamepadRightShoulder", "GamepadDpadUp",
            "GamepadDpadDown",  "GamepadDpadLeft",   "GamepadDpadRight",   "GamepadMisc",
            "GamepadPaddle1",   "GamepadPaddle2",    "GamepadPaddle3",     "GamepadPaddle4"};
        static_assert(std::size(kGamepad) == kJoystickButtonCount);
        for (int i = 0; i < kJoystickButtonCount; ++i) {
            auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::GamepadA) + i);
            // Nothing goes into byValue here, so value 511 is found by the name "GamepadDpadUp"
            // while NameOf still answers "JoystickButton11".
            t.aliases.push_back({key, kGamepad[i]});
            t.byName.emplace(kGamepad[i], key);
        }
        // Even if this moves the table instead of building it in place, the vector hands over its
        // buffer, so the views into storage stay valid.
        return t;
    }();
    return table;
}

}  // namespace

const std::vector<KeyCodeName>& KeyCodeNames() { return Table().names; }

const std::vector<KeyCodeName>& GamepadButtonAliases() { return Table().aliases; }

// Gaps between the groups, such as 279, give an empty view. Other results stay valid for the rest
// of the program.
std::string_view NameOf(KeyCode key) {
    const auto& byValue = Table().byValue;
    auto it = byValue.find(static_cast<std::int32_t>(key));
    return it == byValue.end() ? std::string_view{} : it->second;
}

// An alias does not survive a round trip: "GamepadA" gives 500, which NameOf turns into
// "JoystickButton0".
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    const auto& byName = Table().byName;
    auto it = byName.find(name);
    if (it == byName.end()) return std::nullopt;
    return it->second;
}

std::optional<KeyCode> MouseButtonKey(int button) {
    // The range check keeps the sum within the mouse group: button 2 becomes 402, while 7 would
    // give 407, which names no key.
    if (button < 0 || button >= kMouseButtonCount) return std::nullopt;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

// InputSystem hides single keys with this test but builds its mask from kMouseButtonCount, so a
// new mouse button has to extend both ranges.
bool IsMouseButton(KeyCode key) { return key >= KeyCode::Mouse0 && key <= KeyCode::Mouse6; }

}  // namespace engine
