/*
 * Loads the swing keys from JSON, registers them with CustomInput and turns key presses into
 * swings. OnCreate passes the result of LoadBindings to Apply, and OnUpdate then asks for the
 * controls by the same set and control names, so Apply has to come first. Both bindings files go
 * through ParseBindings, while SaveUserFile writes what FormatBindings produces. Parsing,
 * formatting and registering all run off the kControls table, which ties each control name to its
 * key list.
 */
#include "game/batting_controls.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/core/scene_file.h"
#include "engine/os/data_folder.h"
#include "engine/reflect/registry.h"
#include "game/game_manager.h"
#include "game/nets_controller.h"
#include "ui/custom_input.h"

namespace cricket {
namespace {

using engine::KeyCode;
using velmora::CustomInput;

// The controls in file order, with the bindings member each one fills.
constexpr std::pair<const char*, std::vector<KeyCode> SwingBindings::*> kControls[] = {
    {BattingControls::kSwingLeft, &SwingBindings::swingLeft},
    {BattingControls::kSwingRight, &SwingBindings::swingRight},
};

// The part of a parse error worth showing: without the library's "[json.exception...] " prefix.
std::string ParseMessage(const std::string& what) {
    // The prefix ends at the first "] ", so the text after those two characters is kept. A message
    // without it is returned whole.
    auto cut = what.find("] ");
    return cut == std::string::npos ? what : what.substr(cut + 2);
}

// The keys of one control's entry; false with `what` set when the entry is bad.
bool ReadKeys(const nlohmann::json& entry, const std::string& control, std::vector<KeyCode>& keys,
              std::string& what) {
    if (!entry.is_array()) {
        what = control + ": expected a list of key names such as [\"A\", \"Gamepad leftshoulder\"], not " +
               std::string(entry.type_name());
        return false;
    }
    // Drops the default keys the caller filled in, so the file's list replaces them rather than
    // adding to them. An empty list therefore leaves the control with no keys.
    keys.clear();
    for (size_t i = 0; i < entry.size(); ++i) {
        const std::string where = control + "[" + std::to_string(i) + "]";
        if (!entry[i].is_string()) {
            what = where + ": expected a key name, not " + std::string(entry[i].type_name());
            return false;
        }
        // get_ref throws on any other JSON type, so the string check above has to come first.
        const auto& name = entry[i].get_ref<const std::string&>();
        std::optional<KeyCode> key = engine::KeyCodeFromName(name);
        // A name that maps to KeyCode::None is refused like an unknown one, so None never enters a
        // key list.
        if (!key || *key == KeyCode::None) {
            what = where + ": '" + name +
                   "' names no key (key names are SDL's, case included: A, Space, Left, Keypad 4, "
                   "Left Shift, Gamepad leftshoulder, Joystick 9, ...)";
            return false;
        }
        // Keeps the first of any repeats, in file order: "A", "D", "A" becomes A, D.
        if (std::find(keys.begin(), keys.end(), *key) == keys.end()) keys.push_back(*key);
    }
    return true;
}

}  // namespace

// The lists are matched by position, left first, so they depend on the member order of
// SwingBindings.
SwingBindings SwingBindings::Defaults() {
    return {{KeyCode::A, KeyCode::GamepadLeftShoulder}, {KeyCode::D, KeyCode::GamepadRightShoulder}};
}

std::optional<SwingBindings> BattingControls::ParseBindings(std::string_view text, std::string_view fileName,
                                                            std::string* error) {
    auto fail = [&](const std::string& what) -> std::optional<SwingBindings> {
        if (error) *error = std::string(fileName) + ": " + what;
        return std::nullopt;
    };
    nlohmann::json root;
    try {
        // The last two arguments turn exceptions on, which the catch below needs, and let the
        // parser skip comments in the file.
        root = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
        return fail("not valid JSON (" + ParseMessage(e.what()) + ")");
    }
    if (!root.is_object())
        return fail(std::string("expected an object such as {\"SwingLeft\": [\"A\"], \"SwingRight\": [\"D\"]}, not ") +
                    root.type_name());
    // Starting from the defaults is what lets a control missing from the file keep its usual keys.
    SwingBindings bindings = SwingBindings::Defaults();
    for (const auto& item : root.items()) {
        const std::string& member = item.key();
        // Skipped before the lookup and whatever its type, so a note can't be refused as an
        // unknown control.
        if (member == "comment") continue;
        auto known = std::find_if(std::begin(kControls), std::end(kControls),
                                  [&](const auto& c) { return member == c.first; });
        if (known == std::end(kControls))
            return fail("'" + member + "': no such control (the controls are SwingLeft and SwingRight; " +
                        "\"comment\" is for notes)");
        std::string what;
        // Keys go straight into the local bindings. On a bad entry that half-filled object is
        // dropped, so no part of a bad file takes effect.
        if (!ReadKeys(item.value(), member, bindings.*(known->second), what)) return fail(what);
    }
    return bindings;
}

std::filesystem::path BattingControls::UserFile() { return engine::DataFolder::Path() / kFileName; }

std::filesystem::path BattingControls::ShippedFile() { return engine::SceneFile::AssetRoot() / "resources" / kFileName; }

namespace {

// Spells out the keys that SwingBindings::Defaults returns, so the two have to change together.
constexpr const char* kFallback =
    "; the default swing controls are used (A and the left shoulder button swing left, D and the right shoulder "
    "button swing right)";

// The bindings of the player's file; nullopt when there is none, or when it is bad: then it is moved
// aside with an error on the log, so the next start does not trip on it again.
std::optional<SwingBindings> LoadUserBindings(const std::filesystem::path& file) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is missing still counts as a
    // file here. It then fails to read and is moved aside instead of being passed over silently.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return std::nullopt;
    std::string problem;
    std::optional<SwingBindings> bindings;
    if (std::optional<std::string> bytes = engine::files::ReadFile(file, &problem)) {
        bindings = BattingControls::ParseBindings(*bytes, file.string(), &problem);
        if (bindings) {
            engine::Log::Info("Swing controls from " + file.string());
            return bindings;
        }
    } else {
        problem = file.string() + " could not be read: " + problem;
    }
    std::string why;
    // If the move fails, the shipped controls are still used. Only the log text differs, and the
    // bad file is met again at the next load.
    std::optional<std::filesystem::path> aside = engine::files::MoveAside(file, &why);
    engine::Log::Error("Swing controls: " + problem + "; " +
                       (aside ? "it was kept as " + aside->string()
                              : "it could not be moved aside (" + why + ")") +
                       " and the shipped controls are used");
    return std::nullopt;
}

}  // namespace

SwingBindings BattingControls::LoadBindings() {
    // The shipped file is read only when this gives nothing, so the two files are never merged. A
    // control left out of the player's file gets its default keys, not the shipped ones.
    if (std::optional<SwingBindings> own = LoadUserBindings(UserFile())) return *own;
    const std::filesystem::path file = ShippedFile();
    // Anything but a regular file is refused unopened (a FIFO would block the open); the error says what.
    std::string readError;
    std::optional<std::string> bytes = engine::files::ReadFile(file, &readError);
    if (!bytes) {
        engine::Log::Warning("Swing controls: there is no " + file.string() + kFallback);
        return SwingBindings::Defaults();
    }
    std::string error;
    std::optional<SwingBindings> bindings = ParseBindings(*bytes, file.string(), &error);
    if (!bindings) {
        engine::Log::Error("Swing controls: " + error + kFallback);
        return SwingBindings::Defaults();
    }
    return *bindings;
}

std::string BattingControls::FormatBindings(const SwingBindings& bindings) {
    // The ordered type keeps members as inserted, with the note first. The plain json type would
    // sort them by name and put "comment" after the controls.
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["comment"] =
        "The swing controls, as set on the Controls page of the options. The game writes this file; "
        "keys by SDL's names, gamepad buttons as Gamepad and SDL's button name.";
    for (const auto& [name, member] : kControls) {
        nlohmann::ordered_json keys = nlohmann::ordered_json::array();
        // A control without keys is written as an empty list, not left out, because ParseBindings
        // would give a missing control its default keys.
        for (KeyCode key : bindings.*member) keys.push_back(std::string(engine::NameOf(key)));
        root[name] = std::move(keys);
    }
    return root.dump(2) + "\n";
}

bool BattingControls::SaveUserFile(const SwingBindings& bindings) {
    std::string error;
    if (engine::files::WriteFileAtomically(UserFile(), FormatBindings(bindings), &error)) return true;
    engine::Log::Error("Swing controls could not be saved: " + error);
    return false;
}

void BattingControls::Apply(const SwingBindings& bindings) {
    // A reference, so the new set assigned below lands in CustomInput's own registry slot.
    std::shared_ptr<CustomInput::Set>& set = CustomInput::control[kSet];
    if (!set) {
        set = std::make_shared<CustomInput::Set>();
        set->name = kSet;
        set->controls.clear();  // a new set starts with one unnamed control
    }
    bool added = false;
    for (const auto& entry : kControls) {
        const std::string name = entry.first;
        auto& controls = set->controls;
        // Null entries in the list are stepped over, not dereferenced.
        auto it = std::find_if(controls.begin(), controls.end(), [&](const auto& c) { return c && c->name == name; });
        std::shared_ptr<CustomInput::Control> control = it == controls.end() ? nullptr : *it;
        if (!control) {
            control = std::make_shared<CustomInput::Control>();
            control->name = name;
            control->type = CustomInput::Control::AxisType::Keys;
            controls.push_back(control);
            added = true;
        }
        // Runs for existing controls too, which is how a second call with other bindings changes
        // the keys without adding controls.
        control->positiveKeys = bindings.*(entry.second);
    }
    // Runs once, after both controls are in the list, and is skipped when the call has only
    // changed keys.
    if (added) set->SetUpDictionary();
}

void BattingControls::OnCreate() { Apply(LoadBindings()); }

// An active match takes the swings, and the nets get them only when there is none. With neither,
// the presses are ignored. The two sides are tested separately, so pressing both in one frame
// makes both calls, right first.
void BattingControls::OnUpdate() {
    GameManager* game = GameManager::single.Get();
    if (!game || !game->IsActiveAndEnabled()) {
        // The nets have no match controller: their own takes the swings.
        NetsController* nets = NetsController::single.Get();
        if (!nets || !nets->IsActiveAndEnabled()) return;
        if (CustomInput::GetKeyDown(kSet, kSwingRight)) nets->SwingRight();
        if (CustomInput::GetKeyDown(kSet, kSwingLeft)) nets->SwingLeft();
        return;
    }
    // The same order as the match controller's arrow keys: right first.
    if (CustomInput::GetKeyDown(kSet, kSwingRight)) game->SwingRight();
    if (CustomInput::GetKeyDown(kSet, kSwingLeft)) game->SwingLeft();
}

void RegisterBattingControlsTypes() {
    engine::ReflectComponent<BattingControls>("BattingControls")
        .Base<engine::Script>();
}

}  // namespace cricket
