/*
 * Holds the table of command-line options and the readers behind it. An entry joins an option's
 * name, the way its value is given and its help text with a reader, a function that checks the
 * value and writes it into an OptionReading, or sets an error and answers false. Sets, Path and
 * Number make readers for the common kinds from a pointer to the Options field; options with a
 * syntax of their own have a function each. A reader judges its own value alone, and rules between
 * options wait for CheckTogether, when all of them are read.
 */
#include "app/command_line_options.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace cricket {
namespace {

using Reader = decltype(CommandLineOption::read);

// Reads the whole of `text` as a T from `min` to `max`. from_chars reports an empty text and a
// number too big for T, and the test on `end` refuses leftovers such as the "x" of "12x". `out` is
// written only on success, so callers can pass the option's own field.
template <class T>
bool ParseNumber(const std::string& text, T min, T max, T& out) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

// A switch: sets `flag`.
Reader Sets(bool Options::*flag) {
    // The pointer to member is captured by value, because the table keeps the reader long after
    // Sets has returned.
    return [flag](const CommandLineOption&, const std::string*, OptionReading& reading, std::string&) {
        reading.options.*flag = true;
        return true;
    };
}

// A path: any non-empty text, kept in `field`.
Reader Path(std::string Options::*field) {
    return [field](const CommandLineOption& option, const std::string* value, OptionReading& reading,
                   std::string& error) {
        // `value` is used without a null check, here and in the Number readers. ParseCommandLine
        // supplies one to each option marked Next, so an entry with such a reader must be marked
        // Next.
        if (value->empty()) {
            error = option.name + " needs " + option.needs + ", got an empty text";
            return false;
        }
        reading.options.*field = *value;
        return true;
    };
}

// A whole number from `min` to `max`, kept in `field`; `given` notes that the command line
// named it. `kind` says what the number is in the error ("a scene number").
template <class T>
Reader Number(const char* kind, T min, T max, T Options::*field, bool OptionReading::*given = nullptr) {
    // Only the pointer `kind` is captured, not its text, so it has to be a string literal or
    // something else that outlives the table. "--scene 12000" fails the range test and gives
    // "--scene needs a scene number from 0 to 9999, got '12000'".
    return [=](const CommandLineOption& option, const std::string* value, OptionReading& reading, std::string& error) {
        if (!ParseNumber(*value, min, max, reading.options.*field)) {
            error = option.name + " needs " + kind + " from " + std::to_string(min) + " to " + std::to_string(max) +
                    ", got '" + *value + "'";
            return false;
        }
        if (given) reading.*given = true;
        return true;
    };
}

bool ReadScreenshot(const CommandLineOption&, const std::string* value, OptionReading& reading, std::string& error) {
    const size_t at = value->rfind('@');
    Screenshot shot;
    if (at == std::string::npos || at == 0 ||
        !ParseNumber<int64_t>(value->substr(at + 1), 1, 100'000'000, shot.frame)) {
        error = "--screenshot needs FILE@FRAME with a frame from 1 to 100000000, got '" + *value + "'";
        return false;
    }
    shot.file = value->substr(0, at);
    reading.options.screenshots.push_back(std::move(shot));
    return true;
}

// `skill` is null for a bare --autoplay, which turns the bot on and leaves the skill as it stands:
// 0.75 unless an earlier --autoplay=SKILL changed it. Any text after '=' must be human:MS or
// something ParseSkill accepts.
bool ReadAutoplay(const CommandLineOption&, const std::string* skill, OptionReading& reading, std::string& error) {
    reading.options.autoplay = true;
    if (!skill) return true;
    // human:MS, a player whose timing varies: a spread of whole milliseconds.
    if (const std::string human = "human:"; skill->starts_with(human)) {
        // "human:120" stores a spread of 120 and leaves `skill` alone. 0 is a valid spread, which
        // is why -1 marks a bot that is not human:MS. "human:" with nothing after it fails in
        // ParseNumber.
        if (!ParseNumber(skill->substr(human.size()), 0, 1000, reading.options.spreadMs)) {
            error = "--autoplay=human:MS needs a spread in whole milliseconds from 0 to 1000, got '" + *skill + "'";
            return false;
        }
        return true;
    }
    reading.options.spreadMs = -1;  // a later skill overrides an earlier human:MS
    const std::optional<float> value = ParseSkill(*skill);
    if (!value) {
        error = "--autoplay needs a skill: perfect, good, average, poor, random or a number from 0 to 1, got '" +
                *skill + "'";
        return false;
    }
    reading.options.skill = *value;
    return true;
}

// Accepts the two words exactly as written. modeGiven lets ReadDemo tell a chosen mode from the
// default, so "--demo --mode tournament" does not become a quick match. A missing --autoplay is
// not refused here, since it may still follow on the command line; CheckTheBot looks for it.
bool ReadMode(const CommandLineOption&, const std::string* value, OptionReading& reading, std::string& error) {
    reading.modeGiven = true;
    if (*value == "quick") {
        reading.options.mode = MatchMode::Quick;
    } else if (*value == "tournament") {
        reading.options.mode = MatchMode::Tournament;
    } else {
        error = "--mode needs quick or tournament, got '" + *value + "'";
        return false;
    }
    return true;
}

// A readiness list, checked now and read when the run starts.
bool ReadAds(const CommandLineOption&, const std::string* value, OptionReading& reading, std::string& error) {
    // Only the message in `why` matters and the parsed settings are dropped: the Options keep the
    // text, and AdvertSettingsFor parses it again. Checking here makes a bad list fail together
    // with the rest of the command line.
    std::string why;
    engine::AdvertSettings::Parse(*value, why);
    if (!why.empty()) {
        error = "--ads: " + why;
        return false;
    }
    reading.options.ads = *value;
    return true;
}

// The options of the run itself: where it starts, how long it runs, its files.
std::vector<CommandLineOption> RunOptions() {
    using enum OptionValue;
    // This is the type's whole range, so the upper test in ParseNumber refuses nothing for a seed.
    // A larger number fails in from_chars, and so does "-1", because no minus sign is accepted for
    // an unsigned type.
    constexpr uint64_t kMaxSeed = std::numeric_limits<uint64_t>::max();
    // The fields of an entry must keep the order in which CommandLineOption declares them, as
    // designated initializers require. Number gets its type by hand for --frames and --seed,
    // because int limits and a 64-bit field would not agree on one T. The 600 frames and seed 1 in
    // the help repeat the defaults in Options and have to change with them.
    return {
        {.name = "--help", .help = "show this text and exit", .read = Sets(&Options::help), .alias = "-h"},
        {.name = "--version", .help = "show the version and exit", .read = Sets(&Options::version)},
        {.name = "--headless",
         .help = "run without a window on a manual clock and print the log",
         .read = Sets(&Options::headless)},
        {.name = "--scene",
         .value = Next,
         .placeholder = "N",
         .needs = "a scene number",
         .help = "the scene of the build list to start in (default 0)",
         .read = Number("a scene number", 0, 9999, &Options::scene, &OptionReading::sceneGiven)},
        {.name = "--frames",
         .value = Next,
         .placeholder = "N",
         .needs = "a number of frames",
         .help = "how many frames to run (headless: default 600, 60 per second;\n"
                 "a window runs until it is closed unless this is given)",
         .read = Number<int64_t>("a whole number", 1, 100'000'000, &Options::frames, &OptionReading::framesGiven)},
        {.name = "--seed",
         .value = Next,
         .placeholder = "N",
         .needs = "a seed",
         .help = "seed of the random generator (default 1)",
         .read = Number<uint64_t>("a whole number", 0, kMaxSeed, &Options::seed, &OptionReading::seedGiven)},
        {.name = "--data-dir",
         .value = Next,
         .placeholder = "DIR",
         .needs = "a folder",
         .help = "folder for stored settings (default: CRICKET_DATA_DIR, else the\n"
                 "user's data folder)",
         .read = Path(&Options::dataDir)},
        {.name = "--assets",
         .value = Next,
         .placeholder = "DIR",
         .needs = "a folder",
         .help = "folder of the game's assets (default: CRICKET_ASSETS, else the\n"
                 "assets installed beside the program, ../share/cricket)",
         .read = Path(&Options::assets)},
        {.name = "--state",
         .value = Next,
         .placeholder = "FILE",
         .needs = "a file",
         .help = "headless: write the final state of the scene to FILE, in the\n"
                 "scene file format",
         .read = Path(&Options::stateFile)},
        {.name = "--input-script",
         .value = Next,
         .placeholder = "FILE",
         .needs = "a file",
         .help = "play the input timeline in FILE (taps, drags, keys, typed text\n"
                 "at given frames or times) instead of the live input; a\n"
                 "recording (--record) also gives the seed, the start scene and\n"
                 "the frames to run, unless --seed, --scene or --frames say\n"
                 "otherwise",
         .read = Path(&Options::inputScript)},
        {.name = "--screenshot",
         .value = Next,
         .placeholder = "FILE@FRAME",
         .needs = "FILE@FRAME",
         .help = "write the picture after frame FRAME (1 = the first) to FILE as\n"
                 "PNG, in a window or headless; may be given more than once",
         .read = ReadScreenshot},
    };
}

// The options of the play: the bot, drawing, the overlay, adverts, recording, the demo.
std::vector<CommandLineOption> PlayOptions() {
    using enum OptionValue;
    // --autoplay is the one entry marked AfterEquals: its value is optional, and the '=' keeps the
    // next argument from being taken for a skill. It has no `needs`, which serves options that
    // take the next argument. The 1000000 in the help of --mode is kModeFrameCap written out.
    return {
        {.name = "--autoplay",
         .value = AfterEquals,
         .placeholder = "SKILL",
         .help = "a bot bats, with the arrow keys as a player does; SKILL is\n"
                 "perfect, good (the default), average, poor, random, a\n"
                 "number from 0 (random taps) to 1 (perfect timing), or human:MS\n"
                 "for a player whose swings land around the best moment with a\n"
                 "spread (standard deviation) of MS milliseconds, 0 to 1000",
         .read = ReadAutoplay},
        {.name = "--mode",
         .value = Next,
         .placeholder = "quick|tournament",
         .needs = "quick or tournament",
         .help = "with --autoplay: the bot also picks the sides, starts a quick\n"
                 "match or a tournament and taps through every display; the run\n"
                 "ends when the match or the run is over (starts in the match\n"
                 "scene unless --scene is given; from the menu, --scene 0, it\n"
                 "walks out through the stadium and the anthems first and comes\n"
                 "back to the menu at the end; --frames caps it, default\n"
                 "1000000)",
         .read = ReadMode},
        {.name = "--team",
         .value = Next,
         .placeholder = "N",
         .needs = "a team index",
         .help = "with --mode: the bot bats for team N of the roster (default 0)",
         .read = Number("a team index", 0, 9999, &Options::team, &OptionReading::teamGiven)},
        {.name = "--opponent",
         .value = Next,
         .placeholder = "N",
         .needs = "a team index",
         .help = "with --mode quick: the bot plays against team N (default: the\n"
                 "game draws one)",
         .read = Number("a team index", 0, 9999, &Options::opponent)},
        {.name = "--fast",
         .help = "headless: draw only the frames that are screenshotted",
         .read = Sets(&Options::fast)},
        {.name = "--dev",
         .help = "start with the developer overlay shown (frame timings and\n"
                 "flight previews of the match's deliveries and shots); F3\n"
                 "shows and hides it in every scene",
         .read = Sets(&Options::dev)},
        {.name = "--ads",
         .value = Next,
         .placeholder = "LIST",
         .needs = "a readiness list such as all, none or banner,video",
         .help = "which adverts load or are ready: all, none, or a comma list of\n"
                 "banner, interstitial, rewarded, video, partner (the others\n"
                 "fail), with video-skipped or video-failed for how a video\n"
                 "ends, fill=RATE for the chance a load fills (0 to 1) and\n"
                 "every=SECONDS for at most one full-screen advert so often\n"
                 "(default: resources/adverts.json of the assets, else all)",
         .read = ReadAds},
        {.name = "--record",
         .value = Next,
         .placeholder = "FILE",
         .needs = "a file",
         .help = "write the session's seed, start scene, frame count and input\n"
                 "timeline (the bot's presses and taps too) to FILE when it ends;\n"
                 "--input-script FILE replays it, headless or in a window, to\n"
                 "the same result. A window that records or replays steps the\n"
                 "game by 1/60 s at 60 frames per second, as headless runs do",
         .read = Path(&Options::record)},
        {.name = "--demo",
         .help = "the bot plays quick matches from the menu, again and again\n"
                 "(skill good; --mode tournament for tournaments); in a window\n"
                 "a key, click, touch or gamepad button hands the game to\n"
                 "the player",
         .read = Sets(&Options::demo)},
        {.name = "--large-text",
         .help = "draw the interface text larger, for the session",
         .read = Sets(&Options::largeText)},
        {.name = "--fullscreen",
         .help = "a window starts full screen (F11 or Alt+Enter switches it),\n"
                 "for the session",
         .read = Sets(&Options::fullScreen)},
        {.name = "--software",
         .help = "a window draws in software, at most 1280x720, scaled to the\n"
                 "window, instead of on the GPU (headless runs always draw in\n"
                 "software)",
         .read = Sets(&Options::software)},
    };
}

// How much of the log the console shows.
std::vector<CommandLineOption> OutputOptions() {
    // Neither switch overrides the other: CheckTogether refuses the two together, in whatever
    // order they come.
    return {
        {.name = "--quiet",
         .help = "show only errors on the console (the log file keeps the rest)",
         .read = Sets(&Options::quiet)},
        {.name = "--verbose",
         .help = "show the debug lines too (each animation played, each contact),\n"
                 "on the console and in the log file",
         .read = Sets(&Options::verbose)},
    };
}

}  // namespace

// Builds the table at the first call and returns the same one from then on; C++ sets up a static
// local once even when threads call at the same time. The vector is const, so the entry pointers
// FindOption returns stay valid. The order of joining is the order of the help text: run, output,
// then play options.
const std::vector<CommandLineOption>& CommandLineOptions() {
    static const std::vector<CommandLineOption> options = [] {
        std::vector<CommandLineOption> all = RunOptions();
        // The loop keeps the temporary vector alive until it ends, so its entries can be moved out
        // instead of copied.
        for (CommandLineOption& option : OutputOptions()) all.push_back(std::move(option));
        for (CommandLineOption& option : PlayOptions()) all.push_back(std::move(option));
        return all;
    }();
    return options;
}

}  // namespace cricket
