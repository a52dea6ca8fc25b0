/*
 * Forwards static time queries to the current World, which holds the clock, so a World must exist
 * whenever one is called.
 */
#include "engine/core/time.h"

#include "engine/core/world.h"

namespace engine {

float Time::DeltaTime() { return World::Current().DeltaTime(); }
float Time::UnscaledDeltaTime() { return World::Current().UnscaledDeltaTime(); }
// Narrowing to float costs precision as the clock grows: past 16384 seconds, neighbouring floats
// lie about 2 ms apart. Long-running timers need GameTimeAsDouble.
float Time::GameTime() { return static_cast<float>(World::Current().GameTime()); }
double Time::GameTimeAsDouble() { return World::Current().GameTime(); }
float Time::RealTime() { return static_cast<float>(World::Current().RealTime()); }
double Time::RealTimeAsDouble() { return World::Current().RealTime(); }
int64_t Time::FrameCount() { return World::Current().FrameCount(); }
float Time::TimeScale() { return World::Current().TimeScale(); }
void Time::TimeScale(float value) { World::Current().TimeScale(value); }
float Time::FixedTime() { return static_cast<float>(World::Current().FixedTime()); }
bool Time::InPhysicsStep() { return World::Current().InPhysicsStep(); }

}  // namespace engine
