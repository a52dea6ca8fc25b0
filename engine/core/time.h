#pragma once
// Game time as the world's frame loop advances it. Scaled game time drives waits,
// animation and physics; a time scale of 0 freezes all three. Real time always runs.
// Headless runs and tests advance the clock by hand (a manual clock), so they repeat.

#include <cstdint>

namespace engine {

class Time {
public:
    // Fixed length of one physics step, in game seconds.
    static constexpr float kFixedDeltaTime = 0.02f;

    static float DeltaTime();          // scaled seconds of this frame (the fixed step inside a physics step)
    static float UnscaledDeltaTime();  // real seconds of this frame
    static float GameTime();           // scaled seconds since the world started
    static double GameTimeAsDouble();
    static float RealTime();           // real seconds since the world started
    static double RealTimeAsDouble();
    static int64_t FrameCount();       // frames begun since the world started (the first frame is 1)
    static float TimeScale();
    static void TimeScale(float value);  // negative values are clamped to 0
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    static float FixedTime();          // game time of the last physics step
    static bool InPhysicsStep();
};

}  // namespace engine
