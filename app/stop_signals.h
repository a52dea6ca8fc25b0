#pragma once
// Ctrl-C (SIGINT) and SIGTERM end a run cleanly: the frame loops stop at the next frame,
// the run finishes as at its end (the recording and the final state are written), and the
// program exits with 128 plus the signal's number (130, 143).

namespace cricket {

// Catches SIGINT and SIGTERM from now on (and tells SDL to leave them to us).
void CatchStopSignals();

// The stop signal received so far, or 0.
int StopSignal();

// "SIGINT (Ctrl-C)" or "SIGTERM".
const char* StopSignalName(int signal);

}  // namespace cricket
