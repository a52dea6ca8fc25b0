/*
 * Turns the program's arguments into a checked Options value or one error message, and produces
 * the help text, the version text and the advert settings of a run. ParseCommandLine finds each
 * argument in the table from CommandLineOptions and runs that entry's reader, which fills an
 * OptionReading. After the last argument, CheckTogether judges combinations and sets the defaults
 * that depend on other options. HelpText prints the same table, so an option added there is both
 * parsed and listed.
 */
#include "app/command_line.h"

#include <charconv>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/command_line_options.h"
#include "engine/base/files.h"
#include "engine/base/json_reader.h"

namespace cricket {
namespace {

// The option `arg` names, or nullptr. An option whose value follows '=' leaves the value
// in `attached`.
const CommandLineOption* FindOption(const std::string& arg, std::string& attached) {
    for (const CommandLineOption& option : CommandLineOptions()) {
        if (arg == option.name || (!option.alias.empty() && arg == option.alias)) return &option;
        // Comparing with the '=' included keeps longer words out: "--autoplay=good" leaves "good"
        // in `attached`, while "--autoplayer" matches nothing. "--seed=5" is unknown too, as
        // --seed is not marked AfterEquals.
        if (option.value == OptionValue::AfterEquals && arg.starts_with(option.name + "=")) {
            attached = arg.substr(option.name.size() + 1);
            return &option;
        }
    }
    return nullptr;
}

// --demo: the bot plays from the menu, a quick match unless --mode says otherwise.
bool ReadDemo(OptionReading& reading, std::string& error) {
    Options& o = reading.options;
    if (reading.sceneGiven && o.scene != 0) {
        error = "--demo starts at the menu, scene 0; it cannot start in scene " + std::to_string(o.scene);
        return false;
    }
    if (!o.inputScript.empty()) {
        error = "--demo cannot play an --input-script: the bot plays the demo";
        return false;
    }
    // Set before CheckTheBot runs, which refuses a mode without autoplay, so --demo needs no
    // --autoplay beside it.
    o.autoplay = true;
    if (!reading.modeGiven) o.mode = MatchMode::Quick;
    o.scene = 0;
    return true;
}

// --record writes over neither the timeline it replays nor the final state.
bool RecordingOverwritesNothing(const Options& o, std::string& error) {
    for (const auto& [option, file] : {std::pair<const char*, const std::string*>{"--input-script", &o.inputScript},
                                       {"--state", &o.stateFile}}) {
        if (file->empty()) continue;
        // The same path however written, or two names of one existing file.
        std::error_code ec;
        // Neither absolute nor lexically_normal needs the file to exist, so "out/../run.json" and
        // "run.json" compare equal before anything is written. equivalent then finds links to one
        // file; for missing files it sets `ec` and answers false, which counts as different.
        const auto mine = std::filesystem::absolute(o.record, ec).lexically_normal();
        const auto theirs = std::filesystem::absolute(*file, ec).lexically_normal();
        const bool same = mine == theirs || std::filesystem::equivalent(mine, theirs, ec);
        if (same) {
            error = std::string("--record and ") + option + " name the same file, '" + o.record +
                    "': the recording would overwrite it";
            return false;
        }
    }
    return true;
}

// The bot's options and --fast need the options they work with.
bool CheckTheBot(const OptionReading& reading, std::string& error) {
    const Options& o = reading.options;
    if (o.mode != MatchMode::None && !o.autoplay) {
        error = "--mode needs --autoplay: the bot starts and plays the match";
        return false;
    }
    // The team needs a flag of its own because 0 is both its default and a valid index. The
    // opponent's default is -1, which its reader does not accept, so 0 or more means it was given.
    if ((reading.teamGiven || o.opponent >= 0) && o.mode == MatchMode::None) {
        error = std::string(reading.teamGiven ? "--team" : "--opponent") +
                " needs --mode: the bot picks the sides when it starts the match";
        return false;
    }
    if (o.opponent >= 0 && o.mode == MatchMode::Tournament) {
        error = "--opponent works only with --mode quick: a tournament draws its opponents";
        return false;
    }
    // The team defaults to 0, so "--autoplay --mode quick --opponent 0" without --team is refused
    // here as well.
    if (o.opponent >= 0 && o.opponent == o.team) {
        error = "--opponent needs another team than --team, got " + std::to_string(o.opponent) + " for both";
        return false;
    }
    if (o.fast && !o.headless) {
        error = "--fast works only with --headless: a window draws every frame";
        return false;
    }
    return true;
}

// --state writes into a folder that is there: a mistyped folder is not made.
bool StateFolderExists(const Options& o, std::string& error) {
    if (o.stateFile.empty()) return true;
    // A bare name such as "end.json" has an empty parent path and goes to the current folder, so
    // there is nothing to look up.
    const std::filesystem::path folder = std::filesystem::path(o.stateFile).parent_path();
    std::error_code ec;
    if (folder.empty() || std::filesystem::is_directory(folder, ec)) return true;
    error = "--state: the folder " + folder.string() + " does not exist";
    return false;
}

// Options that only make sense together, checked once every option is read, and the
// defaults that depend on others.
bool CheckTogether(OptionReading& reading, std::string& error) {
    // ReadDemo must come before CheckTheBot and the defaults below, because it sets the autoplay
    // and mode they look at.
    Options& o = reading.options;
    if (o.quiet && o.verbose) {
        error = "--quiet and --verbose cannot both be given";
        return false;
    }
    if (!StateFolderExists(o, error)) return false;
    if (o.demo && !ReadDemo(reading, error)) return false;
    if (!o.record.empty() && !RecordingOverwritesNothing(o, error)) return false;
    if (!CheckTheBot(reading, error)) return false;
    // A demo never ends by itself: it keeps the plain run's frame count.
    if (o.mode != MatchMode::None) {
        // "--autoplay --mode quick" starts in scene 3 with a cap of 1000000 frames. With "--scene
        // 0" added it starts in scene 0, which the value alone could not tell from the default.
        if (!reading.sceneGiven && !o.demo) o.scene = kMatchScene;
        if (!reading.framesGiven && !o.demo) o.frames = kModeFrameCap;
    }
    // The reading ends with the parse, so its flags are copied into the Options. A scene or frame
    // count filled in just above still counts as not given.
    o.sceneGiven = reading.sceneGiven;
    o.framesGiven = reading.framesGiven;
    o.seedGiven = reading.seedGiven;
    return true;
}

}  // namespace

// Tries the names by exact match, then reads the whole text as a number. from_chars skips no
// spaces and the end must be reached, so "0.5" gives 0.5 while " 0.5", "0.5x" and "1.5" give
// nullopt.
std::optional<float> ParseSkill(const std::string& text) {
    static constexpr std::pair<const char*, float> kNames[] = {
        {"perfect", 1.0f}, {"good", 0.75f}, {"average", 0.5f}, {"poor", 0.25f}, {"random", 0.0f}};
    for (const auto& [name, skill] : kNames)
        if (text == name) return skill;
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The negated test also refuses "nan".
    if (ec != std::errc() || end != text.data() + text.size() || !(value >= 0.0f && value <= 1.0f)) return std::nullopt;
    return value;
}

std::string HelpText() {
    // The option and its value in a column of 19 characters; a longer one has a line of its own.
    constexpr size_t kTextColumn = 21;
    const std::string indent(kTextColumn, ' ');
    std::string text = "Usage: cricket [options]\n"
                       "\n"
                       "An arcade cricket batting game.\n"
                       "\n"
                       "Options:\n";
    for (const CommandLineOption& option : CommandLineOptions()) {
        std::string line = "  " + option.name;
        if (option.value == OptionValue::Next) line += " " + option.placeholder;
        if (option.value == OptionValue::AfterEquals) line += "[=" + option.placeholder + "]";
        // At least one space must stand before the help. "  --autoplay[=SKILL]" has 20 characters
        // and is padded by one; "  --input-script FILE" has exactly 21, so its help starts on the
        // next line.
        if (line.size() < kTextColumn)
            line.resize(kTextColumn, ' ');
        else
            line += "\n" + indent;
        // Nothing here wraps long lines: the table breaks its own texts, and each break gets the
        // indent again.
        for (char c : option.help) line += c == '\n' ? "\n" + indent : std::string(1, c);
        text += line + "\n";
    }
    return text;
}

const char* ProgramVersion() { return CRICKET_VERSION; }

std::string VersionText() {
    return std::string("cricket ") + ProgramVersion() +
           "\n"
           "Code under the MIT licence; the pictures and sounds, made by the programs of its\n"
           "source, under the same terms. See the LICENSE file.\n";
}

namespace {
// A value as a refusal names it: a number as written, anything else by its kind.
std::string Describe(const nlohmann::json& value) {
    return value.is_number() ? value.dump() : engine::json_reader::KindName(value);
}
}  // namespace

// Checks in steps: readable, valid JSON, an object, known keys, then each value. The first failure
// drops everything read so far, so a good "fillRate" is lost to a bad "fullScreenEverySeconds".
// `error` is never cleared here, so the caller has to pass it in empty to recognise a failure.
engine::AdvertSettings ReadAdvertSettings(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return engine::AdvertSettings{};
    const std::string where = "The advert settings file " + file.string();
    // A damaged file costs the run nothing but its settings: it goes on with the defaults.
    const std::string fallback = "; the defaults are used (every advert loads)";
    auto fail = [&](const std::string& what) {
        error = where + what + fallback;
        return engine::AdvertSettings{};
    };
    const std::optional<std::string> text = engine::files::ReadFile(file);
    if (!text) return fail(" cannot be read");
    std::string parseError;
    // The parser refuses comments in the JSON; a note can go in the "comment" key, which is
    // accepted below and not read.
    const std::optional<nlohmann::json> json =
        engine::json_reader::Parse(*text, parseError, engine::json_reader::Comments::Refused);
    if (!json) return fail(" is not valid JSON: " + parseError);
    if (!json->is_object()) return fail(" is not a JSON object but " + engine::json_reader::KindName(*json));
    if (const std::string* key =
            engine::json_reader::FirstUnknownKey(*json, {"ready", "fillRate", "fullScreenEverySeconds", "comment"}))
        return fail(" has an unknown key \"" + *key +
                    "\" (it holds \"ready\", \"fillRate\", \"fullScreenEverySeconds\" and a \"comment\")");
    const auto ready = json->find("ready");
    if (ready == json->end()) return fail(" needs \"ready\": a text such as \"all\" or \"banner,video\"");
    if (!ready->is_string())
        return fail(": \"ready\" is " + engine::json_reader::KindName(*ready) +
                    ", not a text such as \"all\" or \"banner,video\"");
    std::string why;
    engine::AdvertSettings settings = engine::AdvertSettings::Parse(ready->get<std::string>(), why);
    if (!why.empty()) return fail(": \"ready\": " + why);
    // The network's pacing: the chance a load fills, and the cap on full-screen adverts.
    if (const auto fill = json->find("fillRate"); fill != json->end()) {
        const std::optional<double> rate = engine::json_reader::Double(*fill);
        if (!rate || !(*rate >= 0.0 && *rate <= 1.0))
            return fail(": \"fillRate\" is " + Describe(*fill) + ", not a number from 0 to 1");
        // Assigned after Parse, so this key replaces whatever rate the "ready" list left in the
        // settings.
        settings.fillRate = *rate;
    }
    if (const auto every = json->find("fullScreenEverySeconds"); every != json->end()) {
        const std::optional<double> seconds = engine::json_reader::Double(*every);
        if (!seconds || !(*seconds >= 0.0 && *seconds < 1e9))
            return fail(": \"fullScreenEverySeconds\" is " + Describe(*every) +
                        ", not a number of seconds, 0 or more");
        settings.fullScreenEverySeconds = *seconds;
    }
    return settings;
}

// Uses one source and never mixes them: with --ads given the file is not opened, so its pacing
// keys have no effect either.
std::optional<engine::AdvertSettings> AdvertSettingsFor(const Options& options, const std::filesystem::path& file,
                                                        std::string& error) {
    if (options.ads.empty()) return ReadAdvertSettings(file, error);
    std::string why;
    engine::AdvertSettings settings = engine::AdvertSettings::Parse(options.ads, why);
    if (!why.empty()) {
        error = "--ads: " + why;
        return std::nullopt;
    }
    return settings;
}

// Reads left to right and stops at the first bad argument. A second --seed overwrites the first,
// while --screenshot adds to a list. --help only sets a flag and the rest is still checked, so
// "--help --bogus" is an error.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    OptionReading reading;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string* value = nullptr;
        std::string attached;
        const CommandLineOption* option = FindOption(a, attached);
        if (!option) {
            error = "Unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
        if (option->value == OptionValue::Next) {
            if (i + 1 >= args.size()) {
                error = a + " needs " + option->needs;
                return std::nullopt;
            }
            // Stepping `i` here keeps the value from being looked up as an option on the next
            // round.
            value = &args[++i];
        } else if (option->value == OptionValue::AfterEquals && a != option->name) {
            // A bare "--autoplay" leaves `value` null, meaning no skill was named; "--autoplay="
            // passes an empty text, which ParseSkill refuses.
            value = &attached;
        }
        if (!option->read(*option, value, reading, error)) return std::nullopt;
    }
    if (!CheckTogether(reading, error)) return std::nullopt;
    return reading.options;
}

}  // namespace cricket
