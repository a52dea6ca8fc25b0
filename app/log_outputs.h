#pragma once
// Where the log of a run shows: the console and the log file a player can send.
//
// On the console, information lines go to `out` and warnings and errors to `err`; --quiet
// leaves errors only, --verbose adds the debug lines. Each line is flushed as it is written,
// so a crash loses none. The log file is the data folder's cricket.log, the previous run's
// kept as cricket.log.1; it holds information, warnings and errors (debug lines too with
// --verbose), whatever --quiet says.

#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/base/log.h"

namespace cricket {

struct Options;

// The streams of the console: information on `out`, warnings and errors on `err` (they may
// be one stream).
struct Console {
    std::ostream& out;
    std::ostream& err;
};

// The least level a run shows on its console: Error with --quiet, Debug with --verbose, else
// Info.
engine::LogLevel ConsoleLevel(const Options& options);

// A log line as the console and the file write it: "[Info] text".
std::string FormatLogLine(const engine::LogLine& line);

// Shows the log on the console while it lives.
class ConsoleLog {
public:
    ConsoleLog(Console console, engine::LogLevel least);
    ~ConsoleLog();
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

private:
    int sink_;
};

// Writes the log to `folder`/cricket.log while it lives, after moving the file of the run
// before to cricket.log.1.
class LogFile {
public:
    static constexpr const char* kName = "cricket.log";

    // Opens the file with `header` as its first line (the program, its version, the
    // command line). nullopt, with `error` saying what and where, when the folder cannot be
    // made or the file cannot be opened; the run then goes on with the console alone.
    static std::unique_ptr<LogFile> Open(const std::filesystem::path& folder, engine::LogLevel least,
                                         const std::string& header, std::string& error);
    LogFile(std::filesystem::path path, engine::LogLevel least);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:

    std::filesystem::path path_;
    engine::LogLevel least_;
    std::ofstream file_;
    int sink_ = 0;
};

}  // namespace cricket
