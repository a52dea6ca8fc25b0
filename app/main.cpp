// cricket: the game's executable.

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/command_line.h"
#include "app/runner.h"
#include "engine/core/scene_file.h"

// Exits with 2 when the command line cannot be parsed and 0 after the help text; otherwise the
// run's own result is the exit code.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = cricket::ParseCommandLine(args, error);
    if (!options) {
        std::cerr << "cricket: " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << cricket::HelpText();
        return 0;
    }
    // Assets: --assets, else CRICKET_ASSETS, else the source tree's assets, else ./assets.
    if (options->assets.empty() && !std::getenv("CRICKET_ASSETS")) {
        // The build-time path is tested on disk first, so an executable moved away from its source
        // tree falls back to "assets", relative to the working directory.
        std::filesystem::path built = CRICKET_SOURCE_ASSETS;
        options->assets = std::filesystem::exists(built) ? built.string() : "assets";
    }
    if (options->headless) return cricket::RunHeadless(*options, std::cout);
    return cricket::RunWindowed(*options, std::cout);
}
