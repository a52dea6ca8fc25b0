#pragma once
// The ear of the scene and the switches that act on all sound at once: the global
// pause, the global volume and the volume of each sound group. Both belong to the program, not to a scene, so they stay
// in force across scene loads until switched again.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace engine {

// Placed on the camera's object by scenes; sound is not positional, so the component
// itself only marks the listening object.
class AudioListener : public SwitchableComponent {
public:
    AudioListener() { SkipFrameHooks(); }

    // Pauses (true) or resumes (false) every sound; paused sounds keep their position.
    static void Pause(bool paused);
    static bool IsPaused();
    // Global volume in [0, 1] (clamped), multiplied into every sound's own volume.
    static void Volume(float volume);
    static float Volume();
    // Volume in [0, 1] (clamped) of the sounds of `group`, multiplied in with the global volume.
    static void GroupVolume(SoundGroup group, float volume);
    static float GroupVolume(SoundGroup group);
};

}  // namespace engine
