/*
 * The program-wide pause flag and volumes are plain variables here; the setters touch no playing
 * sound, since AudioSystem reads the values each frame and whenever it starts a voice.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// Program-wide, so a scene load leaves them as they are.
bool paused = false;
float volume = 1.0f;
float groupVolumes[2] = {1.0f, 1.0f};  // by SoundGroup

// NaN becomes silence first, because std::clamp would return it unchanged into the product
// AudioSystem::Loudness computes.
float Clamped(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

std::size_t IndexOf(SoundGroup group) { return group == SoundGroup::Music ? 1 : 0; }

}  // namespace

void AudioListener::Pause(bool value) { paused = value; }
bool AudioListener::IsPaused() { return paused; }
void AudioListener::Volume(float value) { volume = Clamped(value); }
float AudioListener::Volume() { return volume; }
void AudioListener::GroupVolume(SoundGroup group, float value) { groupVolumes[IndexOf(group)] = Clamped(value); }
float AudioListener::GroupVolume(SoundGroup group) { return groupVolumes[IndexOf(group)]; }

}  // namespace engine
