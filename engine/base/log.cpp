/*
 * Passes each log line to a process-wide list of sinks, or to standard error while that list is
 * empty. The level shortcuts all funnel into one write function, which builds the line once and
 * calls the sinks in turn. A capture is itself a sink, registered for its own lifetime, so while
 * one lives the standard error fallback stays off. No lock is taken, so callers on several threads
 * must take turns.
 */
#include "engine/base/log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

// Built on first use, so code that logs or adds a sink during static initialisation finds a ready
// list.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

int& NextSinkId() {
    static int next = 1;
    return next;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "Debug";
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
    }
    return "Info";
}

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    // Work on a copy so a sink may add or remove sinks.
    auto sinks = Sinks();
    if (sinks.empty()) {
        if (level == LogLevel::Debug) return;
        // fprintf needs a terminated string, which a string_view does not promise, hence the
        // temporary std::string.
        std::fprintf(stderr, "[%s] %s\n", std::string(LogLevelName(level)).c_str(), line.text.c_str());
        return;
    }
    // Because this walks the copy, a sink removed by an earlier one still gets this line, and a
    // sink just added first sees the next.
    for (auto& entry : sinks) entry.sink(line);
}

int Log::AddSink(Sink sink) {
    // Ids count up from 1 and are not handed out again after removal, so an old id cannot hit a
    // newer sink.
    int id = NextSinkId()++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
                sinks.end());
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay where it is until the
    // destructor removes the sink.
    sink_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (auto& line : lines_) texts.push_back(line.text);
    return texts;
}

bool LogCapture::Has(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
