// cricket: the game's executable.
//
// Exit status: 0 when the run did all it was asked; 1 when something it was asked for failed
// (the assets, a scene, a screenshot, a file to write, no window to open), said on standard
// error; 2 for a bad command line; 130 and 143 when Ctrl-C (SIGINT) or SIGTERM ended it.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/asset_location.h"
#include "app/command_line.h"
#include "app/log_outputs.h"
#include "app/runner.h"
#include "app/stop_signals.h"
#include "engine/base/log.h"
#include "engine/os/data_folder.h"

namespace {

// The first line of the log file: the program, its version, where its assets are and how
// it was started.
std::string LogHeader(const cricket::AssetLocation& assets, const std::vector<std::string>& args) {
    std::string header = std::string("cricket ") + cricket::ProgramVersion() + "; assets " + assets.root.string() +
                         " (" + assets.from + "); arguments:";
    if (args.empty()) header += " none";
    for (const std::string& arg : args) header += " " + arg;
    return header;
}

}  // namespace

int main(int argc, char** argv) {
    // Each line reaches a pipe or a file as it is written.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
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
    if (options->version) {
        std::cout << cricket::VersionText();
        return 0;
    }
    const std::optional<cricket::AssetLocation> assets =
        cricket::FindAssets(options->assets, std::getenv("CRICKET_ASSETS"), cricket::ProgramFolder(argv[0]), error);
    if (!assets) {
        std::cerr << "cricket: " << error << "\n";
        return 1;
    }
    options->assets = assets->root.string();
    cricket::CatchStopSignals();

    if (!options->dataDir.empty()) engine::DataFolder::SetOverride(options->dataDir);
    const engine::LogLevel fileLevel = options->verbose ? engine::LogLevel::Debug : engine::LogLevel::Info;
    const std::unique_ptr<cricket::LogFile> logFile =
        cricket::LogFile::Open(engine::DataFolder::Path(), fileLevel, LogHeader(*assets, args), error);
    // No sink is attached yet: the log writes the warning to standard error itself.
    if (!logFile && !options->quiet) engine::Log::Warning(error);

    const cricket::Console console{std::cout, std::cerr};
    return options->headless ? cricket::RunHeadless(*options, console) : cricket::RunWindowed(*options, console);
}
