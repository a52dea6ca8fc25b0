/*
 * Connects the engine's log to the console and to a file. Each output registers a sink that
 * filters by its own least level, and removes it in its destructor, so the two work independently.
 */
#include "app/log_outputs.h"

#include <ostream>
#include <system_error>
#include <utility>

#include "app/command_line.h"

namespace cricket {

engine::LogLevel ConsoleLevel(const Options& options) {
    // Tested first, so --quiet wins when both flags are given.
    if (options.quiet) return engine::LogLevel::Error;
    if (options.verbose) return engine::LogLevel::Debug;
    return engine::LogLevel::Info;
}

std::string FormatLogLine(const engine::LogLine& line) {
    return "[" + std::string(engine::LogLevelName(line.level)) + "] " + line.text + "\n";
}

ConsoleLog::ConsoleLog(Console console, engine::LogLevel least)
    : sink_(engine::Log::AddSink([console, least](const engine::LogLine& line) {
          if (line.level < least) return;
          std::ostream& stream = line.level >= engine::LogLevel::Warning ? console.err : console.out;
          stream << FormatLogLine(line) << std::flush;
      })) {}

ConsoleLog::~ConsoleLog() { engine::Log::RemoveSink(sink_); }

std::unique_ptr<LogFile> LogFile::Open(const std::filesystem::path& folder, engine::LogLevel least,
                                     const std::string& header, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        error = "The log file cannot be written: the folder " + folder.string() + " cannot be made (" +
                (ec ? ec.message() : std::string("something else is in the way")) + ")";
        return nullptr;
    }
    const fs::path path = folder / kName;
    // The run before's log is kept beside it, one run deep.
    if (fs::exists(path, ec)) fs::rename(path, fs::path(path.string() + ".1"), ec);
    auto log = std::make_unique<LogFile>(path, least);
    // A failed rename above is not reported; the old log is then overwritten here.
    log->file_.open(path, std::ios::out | std::ios::trunc);
    if (!log->file_) {
        error = "The log file " + path.string() + " cannot be opened for writing";
        return nullptr;
    }
    log->file_ << header << "\n" << std::flush;
    // The sink keeps this raw pointer. Returning the unique_ptr moves only ownership, so the
    // address stays good until the destructor removes the sink.
    LogFile* const self = log.get();
    log->sink_ = engine::Log::AddSink([self](const engine::LogLine& line) {
        if (line.level >= self->least_) self->file_ << FormatLogLine(line) << std::flush;
    });
    return log;
}

LogFile::LogFile(std::filesystem::path path, engine::LogLevel least) : path_(std::move(path)), least_(least) {}

LogFile::~LogFile() {
    // Still 0 when Open gave up before adding the sink.
    if (sink_ != 0) engine::Log::RemoveSink(sink_);
}

}  // namespace cricket
