#pragma once
// The swings under named controls: the control set "Batting" of the library's input
// mapping (ui/custom_input.h) with the controls "SwingLeft" and "SwingRight", whose keys
// come from a bindings file the player may edit. Beside them the arrow keys and the
// on-screen buttons keep swinging as the match controller has them.
//
// The bindings file is JSON (comments allowed), an object naming each control's keys by
// their names: SDL's key names and "Gamepad " with SDL's button names (engine/input/key_code.h):
//     {"comment": "...", "SwingLeft": ["A", "Gamepad leftshoulder"], "SwingRight": ["D"]}
// A control left out keeps its default keys; an empty list leaves it without keys.
// The player's copy (DataFolder::Path()/controls.json) wins over the shipped one
// (<assets>/resources/controls.json); the Controls page of the options writes the copy,
// atomically, and never the shipped file. A bad file is refused whole, with an error on the
// log naming the file and the entry: a bad player's copy is moved aside (to
// controls.json.damaged, as the preference store does) and the shipped file is used; a bad
// shipped file gives the defaults (A and the left shoulder, D and the right shoulder).
//
// The set goes straight into CustomInput's registry, which outlives scene loads, so no
// CustomInput component is needed: every load of the match finds the set and its two
// controls there, adds nothing again and only binds their keys afresh from the file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/script.h"
#include "engine/input/key_code.h"

namespace cricket {

// The keys of the two swings.
struct SwingBindings {
    std::vector<engine::KeyCode> swingLeft;
    std::vector<engine::KeyCode> swingRight;

    // A and GamepadLeftShoulder; D and GamepadRightShoulder.
    static SwingBindings Defaults();
    friend bool operator==(const SwingBindings&, const SwingBindings&) = default;
};

class BattingControls : public engine::Script {
public:
    static constexpr const char* kSet = "Batting";
    static constexpr const char* kSwingLeft = "SwingLeft";
    static constexpr const char* kSwingRight = "SwingRight";
    static constexpr const char* kFileName = "controls.json";

    // The bindings in `text`; nullopt when it is bad, with `error` (when given) set to
    // "<fileName>: <entry>: <what is wrong>". Repeated keys of a control count once.
    static std::optional<SwingBindings> ParseBindings(std::string_view text, std::string_view fileName,
                                                      std::string* error = nullptr);
    // The player's bindings file in the data folder (it need not exist).
    static std::filesystem::path UserFile();
    // The bindings file shipped with the assets.
    static std::filesystem::path ShippedFile();
    // The bindings in effect: the user's file when it exists and is good (said on the log), else the shipped
    // one; the defaults when that file is bad (an error on the log) or missing (a warning).
    static SwingBindings LoadBindings();
    // The bindings as the text of a bindings file, which ParseBindings reads back the same.
    static std::string FormatBindings(const SwingBindings& bindings);
    // Writes `bindings` to the player's file atomically; false (with an error on the log) when it
    // could not be written, and the file is left as it was.
    static bool SaveUserFile(const SwingBindings& bindings);
    // Makes sure the set and both controls are registered with CustomInput (adding only
    // what is missing) and sets the controls' positive keys to `bindings`.
    static void Apply(const SwingBindings& bindings);

protected:
    // Applies the bindings in effect.
    void OnCreate() override;
    // A control's press edge swings that side, in the match or the nets (their controllers refuse a
    // second swing per ball).
    void OnUpdate() override;
};

// Registers BattingControls with the type registry.
void RegisterBattingControlsTypes();

}  // namespace cricket
