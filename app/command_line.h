#pragma once
// The executable's command line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/adverts/advert_services.h"
#include "game/game_options.h"

namespace cricket {

// A picture of the frame to write: after `frame` frames have run (1 = the first frame).
struct Screenshot {
    std::string file;
    int64_t frame = 1;
    friend bool operator==(const Screenshot&, const Screenshot&) = default;
};

// What the autoplay bot does beyond batting: nothing (a person or a script starts the
// match), a quick match, or a tournament run.
enum class MatchMode { None, Quick, Tournament };

struct Options {
    bool help = false;
    bool version = false;        // --version: print the program's version and exit
    bool quiet = false;          // --quiet: the console shows errors only
    bool verbose = false;        // --verbose: the console shows debug lines too
    bool headless = false;
    int scene = 0;
    int64_t frames = 600;        // headless: frames to run
    uint64_t seed = 1;
    std::string dataDir;         // empty: the default data folder
    std::string assets;          // empty: the assets next to the program
    std::string stateFile;       // headless: where to write the final state (empty: nowhere)
    std::string inputScript;     // an input timeline to play instead of the live input
    std::vector<Screenshot> screenshots;  // --screenshot FILE@FRAME, in the order given
    bool autoplay = false;       // the bot bats
    float skill = 0.75f;         // the bot's timing, 0 (random) to 1 (perfect)
    int spreadMs = -1;           // --autoplay=human:MS: the human bot's timing spread in
                                 // milliseconds (the skill unused); -1: not the human bot
    MatchMode mode = MatchMode::None;  // what the bot starts and plays through
    int team = 0;                // the bot's batting side (team index of the roster)
    int opponent = -1;           // the bot's opponent in a quick match; -1: drawn by the game
    bool fast = false;           // headless: draw only the frames that are screenshotted
    bool dev = false;            // --dev: the developer overlay starts shown (F3 toggles it)
    std::string ads;             // --ads: which adverts load (a checked readiness list);
                                 // empty: the advert settings file decides
    std::string record;          // --record: where the session's seed and input timeline go
    bool demo = false;           // --demo: the bot plays from the menu, again and again
    bool largeText = false;      // --large-text: the interface text at kLargeTextScale
    bool fullScreen = false;     // --fullscreen: a window starts full screen (not stored)
    bool software = false;       // --software: a window draws the software picture, scaled
    // Which of --seed, --scene and --frames the command line gave (a replay's file
    // supplies the others).
    bool seedGiven = false;
    bool sceneGiven = false;
    bool framesGiven = false;
};

// How much --large-text enlarges the interface text: as the stored large-text option does.
inline constexpr float kLargeTextScale = GameOptions::kLargeTextScale;

// The frames a run with --mode and no --frames is capped at (about 4.6 hours of play).
inline constexpr int64_t kModeFrameCap = 1'000'000;
// The build list's match scene, where --mode starts unless --scene says otherwise.
inline constexpr int kMatchScene = 3;

// Reads a bot skill: "perfect" 1, "good" 0.75, "average" 0.5, "poor" 0.25, "random" 0,
// or a number from 0 to 1. nullopt for anything else.
std::optional<float> ParseSkill(const std::string& text);

// Parses `args` (without the program name). On a bad command line answers nullopt and
// sets `error` to a message naming the option and the value.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// Reads the advert settings file ({"ready": LIST}, LIST as for --ads; a "comment" may
// explain it). A missing file answers the defaults (everything loads). A file that cannot
// be read or is bad answers the defaults too, and sets `error` to a message naming the
// file and what is wrong (the line and column of a syntax error, the key of a bad value).
engine::AdvertSettings ReadAdvertSettings(const std::filesystem::path& file, std::string& error);

// The advert settings of a run: --ads when given, else the file. nullopt, with `error`
// set, only for a bad --ads (a bad command line stops the run); a bad file answers the
// defaults with `error` set all the same (the run goes on, and says why).
std::optional<engine::AdvertSettings> AdvertSettingsFor(const Options& options, const std::filesystem::path& file,
                                                        std::string& error);

// The text printed by --help.
std::string HelpText();

// The text printed by --version: "cricket 0.1.0" and the terms it comes under.
std::string VersionText();

// The program's version, the project's version in the build ("0.1.0").
const char* ProgramVersion();

}  // namespace cricket
