#pragma once
// The player's keys beyond the swings. Escape, P and a gamepad's start button pause a
// running match by showing the pause object its pause button shows (the one carrying the
// Pauser); Escape pressed while that object is shown asks to quit, as its card says, unless a
// panel with a close cross lies over the card (the options): then it closes that panel. A lost
// window focus pauses a running match too. None of these keys does anything while a text
// field takes typing, where Escape belongs to the field, which takes the typing back, nor while
// the Controls page waits for a key.
//
// Attach it after the engine's subsystems (it reads the input snapshot of the frame):
// world.AddSubsystem<PlayerKeys>().

#include "engine/core/world.h"

namespace cricket {

class PlayerKeys : public engine::Subsystem {
public:
    // Reads this frame's keys, before the scene's scripts run.
    void BeginFrame() override;

    // The window lost the focus: the next frame pauses a running match.
    void FocusLost() { focusLost_ = true; }
    // Escape was pressed while the pause object was shown.
    bool QuitAsked() const { return quitAsked_; }

private:
    static void CloseFrontPanel();

    bool focusLost_ = false;
    bool quitAsked_ = false;
};

}  // namespace cricket
