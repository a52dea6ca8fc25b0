#pragma once
// The one log of the program: debug, information, warning and error lines with exact
// texts. Every line goes to every sink, whatever its level; a sink chooses what it shows
// (the program's console shows debug lines only when asked to). Tests capture lines with a
// LogCapture, automation prints them. Without any sink, lines from information up go to
// standard error.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// In order of weight: debug lines repeat every frame or every ball and say nothing new to
// a player (an animation played, a contact, a banner shown again).
enum class LogLevel { Debug, Info, Warning, Error };

// "Debug", "Info", "Warning" or "Error".
std::string_view LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    friend bool operator==(const LogLine&, const LogLine&) = default;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Adds a sink and returns its id; sinks are called in the order they were added.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line written while it lives (and still passes lines to other sinks).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    // The texts alone, in order.
    std::vector<std::string> Texts() const;
    // True when some line has exactly this text (and this level, when given).
    bool Has(std::string_view text) const;
    bool Has(LogLevel level, std::string_view text) const;
    // True when some line contains this text.
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int sink_ = 0;
};

}  // namespace engine
