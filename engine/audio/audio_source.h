#pragma once
// A sound player on a scene object: one main clip (Play, Stop, Pause, UnPause, a
// position) and any number of overlapping one-shots. Sound runs on the frame's real
// time, so a time scale of 0 does not stop it; AudioListener::Pause does. A source
// stops all its sounds when its object is disabled or destroyed, or it is disabled.

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

// What a sound is, for the listener's volume of each kind (AudioListener::GroupVolume).
enum class SoundGroup : int32_t {
    Effects = 0,  // the sounds of play and of the interface
    Music = 1,    // music and songs
};

class AudioSource : public SwitchableComponent {
public:
    AudioSource() { SkipFrameHooks(); }

    Ref<AudioClip> clip;      // the main clip
    float volume = 1.0f;      // 0..1, read every frame
    float pitch = 1.0f;       // playback speed factor (0..3, clamped when played), read every frame
    bool loop = false;        // the main clip starts over at its end
    bool playOnEnable = true;  // the main clip starts when the source becomes enabled and active
    SoundGroup group = SoundGroup::Effects;  // whose volume is multiplied in, read every frame

    // Starts the main clip from Time() (from 0 after it finished or was stopped);
    // restarts it from 0 when it is already playing. Ignored with a warning naming the
    // object when the source has no clip or is not active and enabled.
    void Play();
    // Stops the main clip and the one-shots; the position returns to 0.
    void Stop();
    // Holds the main clip and the one-shots where they are.
    void Pause();
    // Resumes what Pause held.
    void UnPause();
    // True while the main clip or a one-shot is playing (not paused by Pause). The
    // global pause does not change the answer.
    bool IsPlaying() const;
    // Plays `oneShot` once over whatever plays, at `volumeScale` times this source's volume.
    // Ignored with a warning, as Play is, when the clip is empty or the source inactive.
    void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1.0f);

    // Position of the main clip in seconds.
    float Time() const;
    // Moves the main clip to `seconds` (clamped to the clip's length); while stopped it is
    // where the next Play starts.
    void Time(float seconds);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    float startTime_ = 0.0f;  // where Play starts the main clip
};

// Registers the audio types (AudioClip, AudioSource, AudioListener) with the type registry.
void RegisterAudioTypes();

}  // namespace engine
