/*
 * Turns calls on a source into calls on the world's AudioSystem, which holds the playing voices;
 * the source keeps only its settings and startTime_, the position used while it has no main voice.
 * Starting a sound adds the system when needed, whereas stopping, holding and asking use it only
 * if it exists. Disabling or destroying the source stops its voices.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Null without a world or before the system is installed; callers take that as nothing playing
// instead of creating a system just to ask.
AudioSystem* ExistingSystem() {
    World* w = World::TryCurrent();
    return w ? w->GetSubsystem<AudioSystem>() : nullptr;
}

// True when `source` may start a sound; warns, naming its object, when not.
bool CanPlay(const AudioSource& source, const AudioClip* clip, const char* what) {
    if (!source.IsActiveAndEnabled()) {
        Log::Warning("Audio: " + std::string(what) + " on \"" + source.Owner().Name() +
                     "\" ignored: the AudioSource is not active and enabled");
        return false;
    }
    if (!clip) {
        Log::Warning("Audio: " + std::string(what) + " on \"" + source.Owner().Name() + "\" ignored: there is no clip");
        return false;
    }
    return true;
}

}  // namespace

void AudioSource::Play() {
    if (!CanPlay(*this, clip.Get(), "Play")) return;
    AudioSystem& system = World::Current().AddSubsystem<AudioSystem>();
    // A main voice has a position even while held, so Play on a paused source restarts at 0. After
    // Time(2.5) on a stopped source, the first Play starts at 2.5 and a second one during the clip
    // at 0.
    double from = system.MainPosition(*this) ? 0.0 : startTime_;
    // The start position serves one Play; kept, it would make a Play after the clip's end begin
    // there again.
    startTime_ = 0.0f;
    system.PlayMain(*this, from);
}

void AudioSource::Stop() {
    // Cleared even when no system exists, so a position set while stopped is dropped too.
    startTime_ = 0.0f;
    if (AudioSystem* s = ExistingSystem()) s->StopAll(*this);
}

void AudioSource::Pause() {
    if (AudioSystem* s = ExistingSystem()) s->HoldAll(*this, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* s = ExistingSystem()) s->HoldAll(*this, false);
}

bool AudioSource::IsPlaying() const {
    AudioSystem* s = ExistingSystem();
    return s && s->IsPlaying(*this);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
    if (!CanPlay(*this, oneShot.Get(), "PlayOneShot")) return;
    World::Current().AddSubsystem<AudioSystem>().PlayOneShot(*this, *oneShot, volumeScale);
}

float AudioSource::Time() const {
    if (AudioSystem* s = ExistingSystem())
        if (auto at = s->MainPosition(*this)) return static_cast<float>(*at);
    return startTime_;
}

void AudioSource::Time(float seconds) {
    AudioClip* c = clip.Get();
    float length = c ? c->Length() : 0.0f;
    // With a 4 second clip, 9 becomes 4 and -1 becomes 0; without a clip the length is 0 and so is
    // the result.
    float at = std::clamp(seconds, 0.0f, length);  // NaN stays NaN through clamp; checked below
    if (!(at >= 0.0f)) at = 0.0f;
    // SeekMain fails when there is no main voice to move, and the position then waits in
    // startTime_ for the next Play.
    if (AudioSystem* s = ExistingSystem(); s && s->SeekMain(*this, at)) return;
    startTime_ = at;
}

void AudioSource::OnCreate() {
    // Installed early, so that a first Play from a contact hook finds it in place.
    World::Current().AddSubsystem<AudioSystem>();
}

void AudioSource::OnEnable() {
    // The clip is tested here so that enabling a source without one does not log the warning Play
    // would give.
    if (playOnEnable && clip) Play();
}

void AudioSource::OnDisable() {
    if (AudioSystem* s = ExistingSystem()) s->StopAll(*this);
}

void AudioSource::OnDestroy() { OnDisable(); }

void RegisterAudioTypes() {
    ReflectEnum<SoundGroup>("SoundGroup").Value("Effects", SoundGroup::Effects).Value("Music", SoundGroup::Music);
    Reflect<AudioClip>("AudioClip").Base<Object>();
    ReflectComponent<AudioListener>("AudioListener").Base<SwitchableComponent>();
    // The lambdas for "time" choose between the two Time overloads, which a plain member pointer
    // would leave ambiguous.
    ReflectComponent<AudioSource>("AudioSource")
        .Base<SwitchableComponent>()
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Field("group", &AudioSource::group)
        .Property(
            "time", [](const AudioSource& s) { return s.Time(); }, [](AudioSource& s, float t) { s.Time(t); })
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("IsPlaying", &AudioSource::IsPlaying);
}

}  // namespace engine
