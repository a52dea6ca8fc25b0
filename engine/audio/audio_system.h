#pragma once
// The world's sound subsystem: the one place that knows what plays. Each frame it
// advances every playing sound by the frame's real time times its source's pitch (so
// a time scale of 0 does not stop sound; AudioListener::Pause does), ends sounds that
// reached their clip's end, and mirrors the result on the sound device when one is
// open. Without a device the same timing runs silently.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"

namespace engine {

class AudioSource;

// The world's sound. Sources attach it (and the device is tried) on first use; programs
// attach it when they make the world, as adding it while the world walks its subsystems
// (from a contact hook, say) is unsafe.
class AudioSystem final : public Subsystem {
public:
    AudioSystem();
    ~AudioSystem() override;


    // Starts `source`'s main clip at `from` seconds, replacing a main sound it plays.
    void PlayMain(AudioSource& source, double from);
    // Starts a one-shot of `clip` on `source` at `volumeScale`.
    void PlayOneShot(AudioSource& source, AudioClip& clip, float volumeScale);
    // Ends every sound of the source.
    void StopAll(const AudioSource& source);
    // Holds (true) or resumes (false) every sound of the source.
    void HoldAll(const AudioSource& source, bool held);
    // True while some sound of the source plays and is not held.
    bool IsPlaying(const AudioSource& source) const;
    // Position of the source's main sound in seconds, when it has one.
    std::optional<double> MainPosition(const AudioSource& source) const;
    // Moves the source's main sound to `seconds`; false when it has none.
    bool SeekMain(const AudioSource& source, double seconds);
    // Sounds that are playing or held, for diagnostics.
    size_t SoundCount() const { return voices_.size(); }

    void BeginFrame() override;

private:
    struct Voice {
        ObjectId source = 0;
        Ref<AudioClip> clip;
        double position = 0.0;  // seconds into the clip
        float volumeScale = 1.0f;
        bool oneShot = false;
        bool held = false;
        int channel = -1;          // the device channel, -1 when silent
        float channelPitch = 1.0f; // the pitch the channel was started with
        bool channelLoops = false; // the device repeats the clip by itself
    };

    void Advance(double seconds);
    void StartOnDevice(Voice& v, const AudioSource& source);
    void ReleaseChannel(Voice& v);
    void ApplyHold(Voice& v) const;
    float Loudness(const Voice& v, const AudioSource& source) const;

    std::vector<Voice> voices_;
    bool paused_ = false;  // the global pause as last applied to the device
};

}  // namespace engine
