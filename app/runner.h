#pragma once
// Running the game from the command line.

#include <iosfwd>

#include "app/command_line.h"

namespace cricket {

// Registers every type the program knows, sets up the world from `options` and runs
// it headless for `options.frames` frames of 1/60 s on the manual clock, writing the
// log to `out` and the asked-for screenshots. Answers the process exit code.
int RunHeadless(const Options& options, std::ostream& out);

// The same in a window, on the real clock at the display's rate, until the window is
// closed. Without a window (no display) it runs headless.
int RunWindowed(const Options& options, std::ostream& out);

}  // namespace cricket
