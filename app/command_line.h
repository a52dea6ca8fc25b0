#pragma once
// The executable's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cricket {

// A picture of the frame to write: after `frame` frames have run (1 = the first frame).
struct Screenshot {
    std::string file;
    int64_t frame = 1;
    friend bool operator==(const Screenshot&, const Screenshot&) = default;
};

struct Options {
    bool help = false;
    bool headless = false;
    int scene = 0;
    int64_t frames = 600;        // headless: frames to run
    uint64_t seed = 1;
    std::string dataDir;         // empty: the default data folder
    std::string assets;          // empty: the assets next to the program
    std::string stateFile;       // headless: where to write the final state (empty: nowhere)
    std::string inputScript;     // an input timeline to play instead of the live input
    std::vector<Screenshot> screenshots;  // --screenshot FILE@FRAME, in the order given
};

// Parses `args` (without the program name). On a bad command line answers nullopt and
// sets `error` to a message naming the option and the value.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// The text printed by --help.
std::string HelpText();

}  // namespace cricket
