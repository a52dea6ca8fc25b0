#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Program-wide, so a scene load leaves them as they are.
bool paused = false;
float volume = 1.0f;

}  // namespace

void AudioListener::Pause(bool value) { paused = value; }
bool AudioListener::IsPaused() { return paused; }
void AudioListener::Volume(float value) { volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }
float AudioListener::Volume() { return volume; }

}  // namespace engine
