#include "app/command_line.h"

#include <charconv>
#include <system_error>
#include <limits>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/json_reader.h"

namespace cricket {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T min, T max, T& out) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace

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
    return "Usage: cricket [options]\n"
           "\n"
           "An arcade cricket batting game.\n"
           "\n"
           "Options:\n"
           "  --help             show this text and exit\n"
           "  --headless         run without a window on a manual clock and print the log\n"
           "  --scene N          the scene of the build list to start in (default 0)\n"
           "  --frames N         headless: how many frames to run (default 600, 60 per second)\n"
           "  --seed N           seed of the random generator (default 1)\n"
           "  --data-dir DIR     folder for stored settings (default: CRICKET_DATA_DIR, else the\n"
           "                     user's data folder)\n"
           "  --assets DIR       folder of the game's assets (default: the installed assets)\n"
           "  --state FILE       headless: write the final state of the scene to FILE, in the\n"
           "                     scene file format\n"
           "  --input-script FILE\n"
           "                     play the input timeline in FILE (taps, drags, keys, typed text\n"
           "                     at given frames or times) instead of the live input; a\n"
           "                     recording (--record) also gives the seed, the start scene and\n"
           "                     the frames to run, unless --seed, --scene or --frames say\n"
           "                     otherwise\n"
           "  --screenshot FILE@FRAME\n"
           "                     write the picture after frame FRAME (1 = the first) to FILE as\n"
           "                     PNG, in a window or headless; may be given more than once\n"
           "  --autoplay[=SKILL] a bot bats, with the arrow keys as a player does; SKILL is\n"
           "                     perfect, good (the default), average, poor, random or a\n"
           "                     number from 0 (random taps) to 1 (perfect timing)\n"
           "  --mode quick|tournament\n"
           "                     with --autoplay: the bot also picks the sides, starts a quick\n"
           "                     match or a tournament and taps through every display; the run\n"
           "                     ends when the match or the run is over (starts in the match\n"
           "                     scene unless --scene is given; from the menu, --scene 0, it\n"
           "                     walks out through the stadium and the anthems first and comes\n"
           "                     back to the menu at the end; --frames caps it, default\n"
           "                     1000000)\n"
           "  --team N           with --mode: the bot bats for team N of the roster (default 0)\n"
           "  --opponent N       with --mode quick: the bot plays against team N (default: the\n"
           "                     game draws one)\n"
           "  --fast             headless: draw only the frames that are screenshotted\n"
           "  --dev              start with the developer overlay shown (frame timings and\n"
           "                     flight previews of the match's deliveries and shots); F3\n"
           "                     shows and hides it in every scene\n"
           "  --ads LIST         which adverts load or are ready: all, none, or a comma list of\n"
           "                     banner, interstitial, rewarded, video, partner (the others\n"
           "                     fail), with video-skipped or video-failed for how a video\n"
           "                     ends (default: resources/adverts.json of the assets, else all)\n"
           "  --record FILE      write the session's seed, start scene, frame count and input\n"
           "                     timeline (the bot's presses and taps too) to FILE when it ends;\n"
           "                     --input-script FILE replays it, headless or in a window, to\n"
           "                     the same result. A window that records or replays steps the\n"
           "                     game by 1/60 s at 60 frames per second, as headless runs do\n"
           "  --demo             the bot plays quick matches from the menu, again and again\n"
           "                     (skill good; --mode tournament for tournaments); in a window\n"
           "                     a key, click, touch or gamepad button hands the game to\n"
           "                     the player\n"
           "  --large-text       draw the interface text larger, for the session\n";
}

std::optional<engine::AdvertSettings> ReadAdvertSettings(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return engine::AdvertSettings{};
    const std::string where = "The advert settings file " + file.string();
    const std::optional<std::string> text = engine::files::ReadFile(file);
    if (!text) {
        error = where + " cannot be read";
        return std::nullopt;
    }
    std::string parseError;
    const std::optional<nlohmann::json> json =
        engine::json_reader::Parse(*text, parseError, engine::json_reader::Comments::Refused);
    if (!json || !json->is_object()) {
        error = where + " is not a JSON object";
        return std::nullopt;
    }
    if (const std::string* key = engine::json_reader::FirstUnknownKey(*json, {"ready", "comment"})) {
        error = where + " has an unknown key \"" + *key + "\" (it holds \"ready\" and a \"comment\")";
        return std::nullopt;
    }
    const auto ready = json->find("ready");
    if (ready == json->end() || !ready->is_string()) {
        error = where + " needs \"ready\": a text such as \"all\" or \"banner,video\"";
        return std::nullopt;
    }
    std::string why;
    engine::AdvertSettings settings = engine::AdvertSettings::Parse(ready->get<std::string>(), why);
    if (!why.empty()) {
        error = where + ": " + why;
        return std::nullopt;
    }
    return settings;
}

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

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    bool sceneGiven = false, framesGiven = false, teamGiven = false, modeGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--scene") {
            const std::string* v = value("a scene number");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, 0, 9999, o.scene)) {
                error = "--scene needs a scene number from 0 to 9999, got '" + *v + "'";
                return std::nullopt;
            }
            sceneGiven = true;
        } else if (a == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) return std::nullopt;
            if (!ParseNumber<int64_t>(*v, 1, 100'000'000, o.frames)) {
                error = "--frames needs a whole number from 1 to 100000000, got '" + *v + "'";
                return std::nullopt;
            }
            framesGiven = true;
        } else if (a == "--seed") {
            const std::string* v = value("a seed");
            if (!v) return std::nullopt;
            if (!ParseNumber<uint64_t>(*v, 0, std::numeric_limits<uint64_t>::max(), o.seed)) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, got '" + *v + "'";
                return std::nullopt;
            }
            o.seedGiven = true;
        } else if (a == "--data-dir" || a == "--assets" || a == "--state" || a == "--input-script" || a == "--record") {
            // Options that take a path: any non-empty text.
            const char* what = a == "--data-dir" || a == "--assets" ? "a folder" : "a file";
            const std::string* v = value(what);
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = a + " needs " + what + ", got an empty text";
                return std::nullopt;
            }
            (a == "--data-dir"       ? o.dataDir
             : a == "--assets"       ? o.assets
             : a == "--input-script" ? o.inputScript
             : a == "--record"       ? o.record
                                     : o.stateFile) = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("FILE@FRAME");
            if (!v) return std::nullopt;
            const size_t at = v->rfind('@');
            Screenshot shot;
            if (at == std::string::npos || at == 0 ||
                !ParseNumber<int64_t>(v->substr(at + 1), 1, 100'000'000, shot.frame)) {
                error = "--screenshot needs FILE@FRAME with a frame from 1 to 100000000, got '" + *v + "'";
                return std::nullopt;
            }
            shot.file = v->substr(0, at);
            o.screenshots.push_back(std::move(shot));
        } else if (a == "--autoplay" || a.starts_with("--autoplay=")) {
            o.autoplay = true;
            if (a != "--autoplay") {
                const std::string skill = a.substr(std::string_view("--autoplay=").size());
                std::optional<float> value = ParseSkill(skill);
                if (!value) {
                    error = "--autoplay needs a skill: perfect, good, average, poor, random or a number from 0 to 1, got '" +
                            skill + "'";
                    return std::nullopt;
                }
                o.skill = *value;
            }
        } else if (a == "--mode") {
            const std::string* v = value("quick or tournament");
            if (!v) return std::nullopt;
            modeGiven = true;
            if (*v == "quick") {
                o.mode = MatchMode::Quick;
            } else if (*v == "tournament") {
                o.mode = MatchMode::Tournament;
            } else {
                error = "--mode needs quick or tournament, got '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--team" || a == "--opponent") {
            const std::string* v = value("a team index");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, 0, 9999, a == "--team" ? o.team : o.opponent)) {
                error = a + " needs a team index from 0 to 9999, got '" + *v + "'";
                return std::nullopt;
            }
            if (a == "--team") teamGiven = true;
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--large-text") {
            o.largeText = true;
        } else if (a == "--ads") {
            const std::string* v = value("a readiness list such as all, none or banner,video");
            if (!v) return std::nullopt;
            std::string why;
            engine::AdvertSettings::Parse(*v, why);
            if (!why.empty()) {
                error = "--ads: " + why;
                return std::nullopt;
            }
            o.ads = *v;
        } else {
            error = "Unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // Options that only make sense together, checked once every option is read.
    if (o.demo) {
        // The bot plays from the menu: a quick match unless --mode says otherwise.
        if (sceneGiven && o.scene != 0) {
            error = "--demo starts at the menu, scene 0; it cannot start in scene " + std::to_string(o.scene);
            return std::nullopt;
        }
        if (!o.inputScript.empty()) {
            error = "--demo cannot play an --input-script: the bot plays the demo";
            return std::nullopt;
        }
        o.autoplay = true;
        if (!modeGiven) o.mode = MatchMode::Quick;
        o.scene = 0;
    }
    if (!o.record.empty()) {
        for (const auto& [option, file] : {std::pair<const char*, const std::string*>{"--input-script", &o.inputScript},
                                           {"--state", &o.stateFile}}) {
            if (file->empty()) continue;
            // The same path however written, or two names of one existing file.
            std::error_code ec;
            const auto mine = std::filesystem::absolute(o.record, ec).lexically_normal();
            const auto theirs = std::filesystem::absolute(*file, ec).lexically_normal();
            const bool same = mine == theirs || std::filesystem::equivalent(mine, theirs, ec);
            if (same) {
                error = std::string("--record and ") + option + " name the same file, '" + o.record +
                        "': the recording would overwrite it";
                return std::nullopt;
            }
        }
    }
    if (o.mode != MatchMode::None && !o.autoplay) {
        error = "--mode needs --autoplay: the bot starts and plays the match";
        return std::nullopt;
    }
    if ((teamGiven || o.opponent >= 0) && o.mode == MatchMode::None) {
        error = std::string(teamGiven ? "--team" : "--opponent") + " needs --mode: the bot picks the sides when it starts the match";
        return std::nullopt;
    }
    if (o.opponent >= 0 && o.mode == MatchMode::Tournament) {
        error = "--opponent works only with --mode quick: a tournament draws its opponents";
        return std::nullopt;
    }
    if (o.opponent >= 0 && o.opponent == o.team) {
        error = "--opponent needs another team than --team, got " + std::to_string(o.opponent) + " for both";
        return std::nullopt;
    }
    if (o.fast && !o.headless) {
        error = "--fast works only with --headless: a window draws every frame";
        return std::nullopt;
    }
    // A demo never ends by itself: it keeps the plain run's frame count.
    if (o.mode != MatchMode::None) {
        if (!sceneGiven && !o.demo) o.scene = kMatchScene;
        if (!framesGiven && !o.demo) o.frames = kModeFrameCap;
    }
    o.sceneGiven = sceneGiven;
    o.framesGiven = framesGiven;
    return o;
}

}  // namespace cricket
