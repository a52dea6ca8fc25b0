#pragma once
// Checks of a captured log by level, for tests that read more than exact lines.

#include <algorithm>
#include <string>

#include "engine/base/log.h"

namespace engine::testing {

// True when some line has `level` and contains `fragment`.
inline bool Logged(const LogCapture& log, LogLevel level, const std::string& fragment) {
    return std::any_of(log.Lines().begin(), log.Lines().end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

// True when some line is at `level` or above.
inline bool AnyAtLeast(const LogCapture& log, LogLevel level) {
    return std::any_of(log.Lines().begin(), log.Lines().end(), [&](const LogLine& l) { return l.level >= level; });
}

}  // namespace engine::testing
