#include "app/stop_signals.h"

#include <SDL.h>

#include <csignal>

namespace cricket {
namespace {

volatile std::sig_atomic_t received = 0;

void NoteStopSignal(int signal) { received = signal; }

}  // namespace

void CatchStopSignals() {
    // SDL would turn the signals into a window's close, which ends a run as a player does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() { return received; }

const char* StopSignalName(int signal) { return signal == SIGINT ? "SIGINT (Ctrl-C)" : "SIGTERM"; }

}  // namespace cricket
