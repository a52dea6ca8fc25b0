#pragma once
// The frame loops of a run, private to the runner: in a window, on the real clock or on
// the headless run's fixed one, and headless, on the manual clock.

#include <cstdint>

#include "app/command_line.h"

namespace engine {
class Graphics;
class SdlInputSource;
class World;
}  // namespace engine

namespace cricket {

class Autoplay;

// What a loop steps and listens to.
struct RunLoop {
    engine::World& world;
    engine::Graphics& graphics;
    engine::SdlInputSource* live = nullptr;  // the window's own input; nullptr on a replay
    Autoplay* bot = nullptr;                 // the autoplay bot, when there is one
    bool fixedClock = false;                 // the window steps 1/60 s at 60 frames per second
    int64_t frames = 0;                      // headless: the frames to run
    int64_t windowFrames = 0;                // a window: the frames to run (0: until it is closed)
};

// Steps the world in the window until it is closed, `loop.windowFrames` have run, the
// bot's play is over or a stop signal came. False when
// a screenshot could not be written.
bool RunWindowLoop(const Options& options, const RunLoop& loop);

// Steps the world headless `loop.frames` times by 1/60 s, fewer when the bot's play is
// over or a stop signal came first. False when a screenshot could not be written.
bool RunHeadlessLoop(const Options& options, const RunLoop& loop);

}  // namespace cricket
