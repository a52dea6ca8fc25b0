/*
 * Keeps a list of voices, each with its own position that BeginFrame moves on by real time, so
 * positions, loops and ends work the same with or without a device. The device channel follows
 * that clock: a seek, a pitch change or some loop wraps release it and start another at the
 * voice's position. Voices name their source by id and are dropped in Advance once the source or
 * clip is gone or the source is inactive.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace engine {
namespace {

constexpr float kMaxPitch = 3.0f;

float PitchOf(const AudioSource& source) { return std::clamp(source.pitch, 0.0f, kMaxPitch); }

// Looked up by id at each use rather than kept as a pointer; an id that finds no AudioSource gives
// null, which ends the voice in Advance.
const AudioSource* SourceOf(ObjectId id) { return dynamic_cast<const AudioSource*>(Object::Find(id)); }

}  // namespace

AudioSystem::AudioSystem() { AudioDevice::Open(); }

AudioSystem::~AudioSystem() {
    // The device is shared by the program and is not closed here, so each channel must be handed
    // back.
    for (Voice& v : voices_) ReleaseChannel(v);
}

// A source has at most one main voice. The old one goes before the clip is tested, so a call with
// an empty clip still stops it.
void AudioSystem::PlayMain(AudioSource& source, double from) {
    AudioClip* clip = source.clip.Get();
    auto main = std::find_if(voices_.begin(), voices_.end(),
                             [&](const Voice& v) { return v.source == source.InstanceId() && !v.oneShot; });
    if (main != voices_.end()) {
        ReleaseChannel(*main);
        voices_.erase(main);
    }
    if (!clip) return;
    Voice v;
    v.source = source.InstanceId();
    v.clip = clip;
    v.position = std::clamp(from, 0.0, static_cast<double>(clip->Length()));
    // The position must be set before this call, which reads it to choose where the device starts.
    StartOnDevice(v, source);
    voices_.push_back(std::move(v));
}

void AudioSystem::PlayOneShot(AudioSource& source, AudioClip& clip, float volumeScale) {
    Voice v;
    v.source = source.InstanceId();
    v.clip = &clip;
    v.oneShot = true;
    // Negative scales become 0, and so does NaN, because std::max returns its first argument when
    // the comparison fails.
    v.volumeScale = std::max(0.0f, volumeScale);
    StartOnDevice(v, source);
    voices_.push_back(std::move(v));
}

void AudioSystem::StopAll(const AudioSource& source) {
    std::erase_if(voices_, [&](Voice& v) {
        if (v.source != source.InstanceId()) return false;
        ReleaseChannel(v);
        return true;
    });
}

void AudioSystem::HoldAll(const AudioSource& source, bool held) {
    for (Voice& v : voices_)
        if (v.source == source.InstanceId()) {
            // Only the source's own hold is stored; ApplyHold adds the global pause, so UnPause
            // during a global pause leaves the channel paused.
            v.held = held;
            ApplyHold(v);
        }
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source == source.InstanceId() && !v.held; });
}

std::optional<double> AudioSystem::MainPosition(const AudioSource& source) const {
    for (const Voice& v : voices_)
        if (v.source == source.InstanceId() && !v.oneShot) return v.position;
    return std::nullopt;
}

bool AudioSystem::SeekMain(const AudioSource& source, double seconds) {
    for (Voice& v : voices_) {
        if (v.source != source.InstanceId() || v.oneShot) continue;
        AudioClip* clip = v.clip.Get();
        if (!clip) return false;
        v.position = std::clamp(seconds, 0.0, static_cast<double>(clip->Length()));
        // The device is moved by starting a new channel at the new position. The voice keeps its
        // held flag, so a paused clip stays paused there.
        ReleaseChannel(v);
        StartOnDevice(v, source);
        return true;
    }
    return false;
}

void AudioSystem::BeginFrame() {
    if (bool paused = AudioListener::IsPaused(); paused != paused_) {
        paused_ = paused;
        for (Voice& v : voices_) ApplyHold(v);
    }
    // A paused frame still walks the voices with 0 seconds, so volumes are updated and voices of
    // vanished or disabled sources are removed.
    Advance(paused_ ? 0.0 : World::Current().UnscaledDeltaTime());
}

void AudioSystem::Advance(double seconds) {
    // The index moves on only past a voice that stays; after an erase the next voice already sits
    // at i.
    for (size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        const AudioSource* source = SourceOf(v.source);
        AudioClip* clip = v.clip.Get();
        bool ended = !source || !clip || !source->IsActiveAndEnabled();
        if (!ended && !v.held && seconds > 0.0) {
            const float pitch = PitchOf(*source);
            const double length = clip->Length();
            const bool loops = !v.oneShot && source->loop && length > 0.0;
            // Positions are in seconds of the clip, not of real time: 0.02 s at pitch 2 moves on
            // by 0.04.
            v.position += seconds * pitch;
            if (v.position >= length) {
                if (loops) {
                    // Keeps the overshoot, so the loop stays in time: 2.15 in a 2 second clip
                    // becomes 0.15, and a frame spanning several laps also lands inside.
                    v.position = std::fmod(v.position, length);
                    if (!v.channelLoops) {
                        // The device played from a later point without repeating: start it over from the top.
                        ReleaseChannel(v);
                        // An overshoot under 0.05 s starts at 0 with the device repeating; a
                        // larger one starts at the overshoot without repeating, and the next wrap
                        // comes through here again.
                        StartOnDevice(v, *source);
                    }
                } else {
                    ended = true;
                }
            }
            // A channel keeps the pitch it was started with. Comparing with that pitch rather than
            // last frame's lets a slow slide add up until it passes the tolerance.
            if (!ended && AudioDevice::IsOpen() && std::abs(pitch - v.channelPitch) > 1e-3f) {
                ReleaseChannel(v);
                StartOnDevice(v, *source);
            }
        }
        if (ended) {
            ReleaseChannel(v);
            voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        AudioDevice::SetVolume(v.channel, Loudness(v, *source));
        ++i;
    }
}

void AudioSystem::StartOnDevice(Voice& v, const AudioSource& source) {
    const float pitch = PitchOf(source);
    // Stored before the early return, so a voice at pitch 0 has no channel yet is not restarted
    // every frame; raising the pitch later gives it one.
    v.channelPitch = pitch;
    AudioClip* clip = v.clip.Get();
    if (!clip || !AudioDevice::IsOpen() || pitch <= 0.0f) return;
    // From the top a looping main clip repeats on the device itself, without gaps.
    const bool fromTop = v.position <= 0.0 || (!v.oneShot && source.loop && v.position < 0.05);
    // The device repeats whole clips only, so a loop starting at 0.3 s plays to its end once and
    // Advance restarts it at the wrap.
    v.channelLoops = fromTop && !v.oneShot && source.loop;
    // A held voice starts at no volume and is paused before it is given its own: the device
    // mixes on a thread of its own, which must not play a sample of it in between.
    const bool held = v.held || AudioListener::IsPaused();
    const float loudness = Loudness(v, source);
    v.channel = AudioDevice::Play(*clip, fromTop ? 0.0 : v.position, pitch, v.channelLoops, held ? 0.0f : loudness);
    ApplyHold(v);
    if (held) AudioDevice::SetVolume(v.channel, loudness);
}

void AudioSystem::ReleaseChannel(Voice& v) {
    AudioDevice::Release(v.channel);
    v.channel = -1;
    // Left true, it would make Advance count on a repeating channel that is gone.
    v.channelLoops = false;
}

// The global pause as it is now, not as the last frame saw it: a voice started after a
// pause in the same frame is held from its first sample.
void AudioSystem::ApplyHold(Voice& v) const { AudioDevice::SetPaused(v.channel, v.held || AudioListener::IsPaused()); }

float AudioSystem::Loudness(const Voice& v, const AudioSource& source) const {
    // Source volume 0.8, scale 0.5, global volume 0.5 and group volume 1 give 0.2.
    return std::clamp(source.volume, 0.0f, 1.0f) * v.volumeScale * AudioListener::Volume() *
           AudioListener::GroupVolume(source.group);
}

}  // namespace engine
