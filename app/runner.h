#pragma once
// Running the game from the command line.

#include <iosfwd>

#include "app/command_line.h"
#include "app/log_outputs.h"

namespace cricket {

// Registers every type the program knows, sets up the world from `options` and runs
// it headless for `options.frames` frames of 1/60 s on the manual clock, showing the
// log on `console` (as ConsoleLog does, at ConsoleLevel(options)) and writing the
// asked-for screenshots. Answers the process exit code: 0, 1 when something the run was
// asked for failed (the error is on the log), or 128 plus the number of the stop signal
// that ended it (see app/stop_signals.h).
int RunHeadless(const Options& options, Console console);
// The same with the whole log on one stream (the tests read it so).
int RunHeadless(const Options& options, std::ostream& out);

// The same in a window, on the real clock at the display's rate, until the window is
// closed. Where no window can be opened (no display) it says so, and how to run
// headless, and answers 1.
int RunWindowed(const Options& options, Console console);
int RunWindowed(const Options& options, std::ostream& out);

}  // namespace cricket
