// Sound: play, stop, pause and loop timing in frame time, with and without a device;
// one-shots; the global pause and volume; sources that stop with their object; clips
// made at run time. (Sound files by path: tests/engine/assets.)

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/audio/audio_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/base/errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine::testing {
namespace {

// Drives audio sources through frames of 1/60 s and checks what they report against the number of
// live sounds in the AudioSystem and the channels held in AudioDevice. The timing tests run once
// without a device and once with SDL's dummy device, since positions and endings must follow frame
// time in both. DummyDeviceTest goes one level lower and reads volume and pause from SDL_mixer's
// channels. Pause, volumes and the device are global state, so each test depends on the fixture
// resetting them and choosing the driver before the device is opened.
class AudioDeviceModes : public AudioTest, public ::testing::WithParamInterface<Device> {
protected:
    // Replaces the fixture's SetUp instead of calling it first, because that one would already set
    // up the world with no device.
    void SetUp() override { SetUpWith(GetParam()); }
};

// The lambda turns the parameter into the end of the test name, so a failure shows which device
// mode it came from.
INSTANTIATE_TEST_SUITE_P(Audio, AudioDeviceModes, ::testing::Values(Device::None, Device::Dummy),
                         [](const auto& info) { return info.param == Device::None ? "NoDevice" : "DummyDevice"; });

// --- timing -----------------------------------------------------------------------

TEST_P(AudioDeviceModes, SoundsRunForTheirLengthInFrameTime) {
    // The position is frames / 60 * pitch: 29 frames at pitch 2 give 58/60. A looping clip keeps
    // the remainder, so 150 frames, 2.5 s, leave 0.5. A sound that ran out reports position 0 and
    // not its length, whereas pitch 0 never reaches the end and still counts as playing.
    struct Case {
        const char* name;
        float pitch;
        bool loop;
        int frames;  // of 1/60 s after Play
        bool playing;
        float time;  // the main clip's position afterwards
    } cases[] = {
        {"just before the end", 1.0f, false, 59, true, 59.0f / 60.0f},
        {"just after the end", 1.0f, false, 61, false, 0.0f},
        {"twice as fast, before its end", 2.0f, false, 29, true, 58.0f / 60.0f},
        {"twice as fast, after its end", 2.0f, false, 31, false, 0.0f},
        {"looping, two and a half times round", 1.0f, true, 150, true, 0.5f},
        {"pitch 0 holds it", 0.0f, false, 120, true, 0.0f},
    };
    AudioClip& clip = Tone(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& s = Source(&clip);
        s.pitch = c.pitch;
        s.loop = c.loop;
        s.Play();
        EXPECT_TRUE(s.IsPlaying());
        StepFrames(c.frames);
        EXPECT_EQ(s.IsPlaying(), c.playing);
        EXPECT_NEAR(s.Time(), c.time, 1e-3);
        // Four of the cases are still playing here, among them the loop and the held sound, which
        // would never end by themselves. Destroying the owner and stepping once ends them, so the
        // counts after the loop can be zero.
        Destroy(s.Owner());
        StepFrames(1);
    }
    EXPECT_EQ(System().SoundCount(), 0u);
    EXPECT_EQ(AudioDevice::ChannelsInUse(), 0) << "every finished or destroyed sound gives its channel back";
}

TEST_P(AudioDeviceModes, StopPauseAndPositionControlTheMainClip) {
    AudioSource& s = Source(&Tone(1.0f));
    s.Play();
    StepFrames(30);
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    StepFrames(120);
    EXPECT_NEAR(s.Time(), 0.5f, 1e-3) << "a paused sound keeps its place";
    s.UnPause();
    EXPECT_TRUE(s.IsPlaying());
    // 30 frames before the pause and 29 now make 59 of the clip's 60; two more take it past the
    // end.
    StepFrames(29);
    EXPECT_TRUE(s.IsPlaying());
    StepFrames(2);
    EXPECT_FALSE(s.IsPlaying()) << "the paused time did not count";

    s.Time(0.75f);
    EXPECT_NEAR(s.Time(), 0.75f, 1e-6) << "while stopped, the position is where the next Play starts";
    s.Play();
    // From 0.75 s, 14 frames reach 0.983 s and 16 reach 1.017 s. Afterwards the position is 0
    // again, so the start point set above serves one Play.
    StepFrames(14);
    EXPECT_TRUE(s.IsPlaying());
    StepFrames(2);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0.0f);

    s.Play();
    StepFrames(30);
    s.Play();
    EXPECT_NEAR(s.Time(), 0.0f, 1e-6) << "Play while playing starts over";
    s.Time(0.9f);
    StepFrames(3);
    EXPECT_NEAR(s.Time(), 0.95f, 1e-3) << "a seek while playing moves the sound";
    // No frame is stepped after this seek, so the sound rests at the clip's end without having
    // finished and Stop still has something to stop.
    s.Time(5.0f);
    EXPECT_NEAR(s.Time(), 1.0f, 1e-6) << "seeks are clamped to the clip";
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0.0f);
    EXPECT_EQ(AudioDevice::ChannelsInUse(), 0);
}

TEST_P(AudioDeviceModes, OneShotsOverlapAndStopWithTheSource) {
    AudioClip& main = Tone(2.0f, "main");
    AudioClip& hit = Tone(0.5f, "hit");
    AudioSource& s = Source(&main);
    s.PlayOneShot(&hit);
    EXPECT_TRUE(s.IsPlaying()) << "a one-shot alone counts as playing";
    StepFrames(15);
    s.PlayOneShot(&hit, 0.5f);
    s.Play();
    EXPECT_EQ(System().SoundCount(), 3u);
    // The first one-shot is now at 31 frames, past its 30. The second is at 16, and so is the main
    // clip, which started with it.
    StepFrames(16);
    EXPECT_EQ(System().SoundCount(), 2u) << "the first one-shot ended, the others go on";
    EXPECT_NEAR(s.Time(), 16.0f / 60.0f, 1e-3) << "one-shots do not move the main clip";
    // Set while the second one-shot is running: 30 frames later that one-shot is at 46 and has
    // ended, though its source now loops.
    s.loop = true;
    StepFrames(30);
    EXPECT_EQ(System().SoundCount(), 1u) << "one-shots never loop";
    // Starts a fresh one-shot so that Stop has both kinds of sound to end.
    s.PlayOneShot(&hit);
    s.Stop();
    EXPECT_EQ(System().SoundCount(), 0u);
    EXPECT_EQ(AudioDevice::ChannelsInUse(), 0);
}

TEST_P(AudioDeviceModes, TimeScaleZeroDoesNotStopSoundButTheGlobalPauseDoes) {
    AudioSource& s = Source(&Tone(1.0f));
    s.Play();
    // Sound runs on unscaled time: the 30 frames below still move it by 0.5 s.
    world().TimeScale(0.0f);
    StepFrames(30);
    EXPECT_NEAR(s.Time(), 0.5f, 1e-3);
    AudioListener::Pause(true);
    StepFrames(120);
    EXPECT_NEAR(s.Time(), 0.5f, 1e-3);
    EXPECT_TRUE(s.IsPlaying()) << "the global pause holds sounds without stopping them";
    // The source's own pause is added while the global one holds. They are separate states, and
    // the sound moves only when neither is set.
    s.Pause();
    AudioListener::Pause(false);
    StepFrames(10);
    EXPECT_NEAR(s.Time(), 0.5f, 1e-3) << "ending the global pause leaves a source's own pause in force";
    s.UnPause();
    // Only frames without a pause count: 30 + 31 = 61, one past the clip's end.
    StepFrames(31);
    EXPECT_FALSE(s.IsPlaying());
}

// --- life cycle -------------------------------------------------------------------

TEST_F(AudioTest, ASourceStopsWhenItOrItsObjectIsSwitchedOffOrDestroyed) {
    // The lambdas capture nothing, so they convert to plain function pointers. Each is handed the
    // parent too, though only the parent case uses it.
    struct Case {
        const char* name;
        void (*switchOff)(AudioSource&, SceneObject& parent);
        void (*switchOn)(AudioSource&, SceneObject& parent);  // nullptr: it cannot come back
    } cases[] = {
        {"object deactivated", [](AudioSource& s, SceneObject&) { s.Owner().SetActive(false); },
         [](AudioSource& s, SceneObject&) { s.Owner().SetActive(true); }},
        {"parent deactivated", [](AudioSource&, SceneObject& p) { p.SetActive(false); },
         [](AudioSource&, SceneObject& p) { p.SetActive(true); }},
        {"component disabled", [](AudioSource& s, SceneObject&) { s.Enabled(false); },
         [](AudioSource& s, SceneObject&) { s.Enabled(true); }},
        {"object destroyed", [](AudioSource& s, SceneObject&) { Destroy(s.Owner()); }, nullptr},
        {"component destroyed", [](AudioSource& s, SceneObject&) { Destroy(s); }, nullptr},
    };
    AudioClip& clip = Tone(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& parent = SceneObject::Create("Stand");
        // Play-on-awake is set after the component was already enabled without a clip, so it takes
        // effect at the next enable. That is why the first start below needs an explicit Play.
        AudioSource& s = Source(&clip, true);
        s.GetTransform().SetParent(&parent.GetTransform());
        s.Play();
        StepFrames(30);
        // In the destroying cases s dangles after the step, so the check goes through this handle,
        // which reads empty once its target is gone.
        Ref<AudioSource> ref = &s;
        c.switchOff(s, parent);
        StepFrames(1);
        EXPECT_EQ(System().SoundCount(), 0u);
        if (c.switchOn) {
            EXPECT_FALSE(s.IsPlaying());
            c.switchOn(s, parent);
            EXPECT_TRUE(s.IsPlaying()) << "plays on awake again";
            // The sound was 0.5 s in when it was switched off, so 0 shows a new start and not a
            // resumed one.
            EXPECT_NEAR(s.Time(), 0.0f, 1e-6) << "from the start";
        } else {
            EXPECT_FALSE(ref);
        }
        // Takes the child object with it, including the one that lost only its component, so the
        // next case starts without sounds.
        Destroy(parent);
        StepFrames(1);
        EXPECT_EQ(System().SoundCount(), 0u);
    }
}

TEST_F(AudioTest, PlayingAnInactiveSourceOrNoClipIsRefusedWithAWarning) {
    AudioSource& s = Source(nullptr);
    s.Play();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Audio: Play on \"Speaker\" ignored: there is no clip"));
    s.PlayOneShot(nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Audio: PlayOneShot on \"Speaker\" ignored: there is no clip"));
    // With a clip in place, being disabled is the one remaining ground for refusal, so the warning
    // below must name it.
    s.clip = &Tone(1.0f);
    s.Enabled(false);
    s.Play();
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "Audio: Play on \"Speaker\" ignored: the AudioSource is not active and enabled"));
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioTest, AClipDestroyedWhilePlayingEndsItsSounds) {
    // Loaded clips die with UnloadAll; handles to them read empty, and so do their sounds.
    WriteFile("resources/beep.wav", Wav(1, 1, 8000, 16, Pcm16(8000, 1, 1000)));
    AudioSource& s = Source(AudioClip::Load("beep"));
    s.Play();
    // Plays the clip as main sound and as one-shot, since both must end when it is unloaded.
    s.PlayOneShot(s.clip);
    StepFrames(1);
    AudioClip::UnloadAll();
    StepFrames(1);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(System().SoundCount(), 0u);
}

TEST_F(AudioTest, SourcesAnswerByNameMessages) {
    AudioSource& s = Source(&Tone(1.0f));
    // The methods are found by their names as text, so renaming Play or Stop in code alone would
    // break such callers.
    s.Owner().Send("Play");
    EXPECT_TRUE(s.IsPlaying());
    s.Owner().Send("Stop");
    EXPECT_FALSE(s.IsPlaying());
}

// --- the device -------------------------------------------------------------------

TEST_F(AudioTest, AMissingDeviceIsOneInformationLineAndSoundGoesOnSilently) {
    AudioSource& a = Source(&Tone(1.0f), false, "A");
    AudioSource& b = Source(&Tone(1.0f), false, "B");
    a.Play();
    b.PlayOneShot(a.clip);
    // By now two sounds have been started; neither they nor this call may add a second line to the
    // log.
    EXPECT_FALSE(AudioDevice::Open()) << "not tried again";
    StepFrames(10);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_FALSE(AudioDevice::IsOpen());
    ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    // The text between the parentheses is left unchecked; only the fixed parts around it are
    // compared.
    EXPECT_TRUE(log.Contains("Audio: no sound device (")) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains("); sounds play silently"));
}

class DummyDeviceTest : public AudioTest {
protected:
    void SetUp() override { SetUpWith(Device::Dummy); }
};

TEST_F(DummyDeviceTest, EachSoundHasAChannelAtItsLoudnessThatFollowsThePauses) {
    AudioSource& s = Source(&Tone(1.0f));
    // The device is open before the first Play, and unlike a missing one it leaves no line in the
    // log.
    ASSERT_TRUE(AudioDevice::IsOpen());
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
    s.volume = 0.5f;
    AudioListener::Volume(0.5f);
    s.Play();
    ASSERT_EQ(AudioDevice::ChannelsInUse(), 1);
    EXPECT_TRUE(AudioDevice::IsSounding(0));
    // A volume of -1 asks SDL_mixer for the current value without changing it. Here 0.5 * 0.5 of
    // 128 is 32.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4) << "own volume times the global volume";
    s.volume = 1.0f;
    StepFrames(1);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2) << "volume changes reach a playing sound";
    AudioListener::Pause(true);
    StepFrames(1);
    EXPECT_TRUE(Mix_Paused(0));
    AudioListener::Pause(false);
    // The global pause ends and the source's own begins before the next frame, so the channel must
    // stay paused across the change.
    s.Pause();
    StepFrames(1);
    EXPECT_TRUE(Mix_Paused(0)) << "the source's own pause outlasts the global one";
    s.UnPause();
    // No frame is stepped in between: UnPause reaches the channel at once.
    EXPECT_FALSE(Mix_Paused(0));
    s.PlayOneShot(s.clip);
    EXPECT_EQ(AudioDevice::ChannelsInUse(), 2);
    // The one-shot needs 60 frames and the main sound is slightly ahead of it, so both are over
    // after 61.
    StepFrames(61);
    EXPECT_EQ(AudioDevice::ChannelsInUse(), 0) << "channels are given back when the sounds end in frame time";
}

TEST_F(DummyDeviceTest, EachGroupsVolumeReachesOnlyItsSoundsAndTheMuteStillSilencesBoth) {
    AudioSource& effect = Source(&Tone(1.0f), false, "Bat");
    AudioSource& music = Source(&Tone(1.0f), false, "Song");
    music.group = SoundGroup::Music;
    AudioListener::GroupVolume(SoundGroup::Music, 0.5f);
    AudioListener::GroupVolume(SoundGroup::Effects, 0.25f);
    AudioListener::Volume(0.5f);
    // Channels are handed out in order of starting, so the effect has channel 0 and the music
    // channel 1; the checks below rely on it.
    effect.Play();
    music.Play();
    ASSERT_EQ(AudioDevice::ChannelsInUse(), 2);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 8) << "effects: own 1 x global 0.5 x group 0.25";
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME / 4) << "music: own 1 x global 0.5 x group 0.5";
    AudioListener::GroupVolume(SoundGroup::Music, 0.0f);
    StepFrames(1);
    EXPECT_EQ(Mix_Volume(1, -1), 0) << "a group's volume reaches its playing sounds";
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 8);
    // Out-of-range volumes are clamped, as the global one is.
    AudioListener::GroupVolume(SoundGroup::Music, 7.0f);
    EXPECT_EQ(AudioListener::GroupVolume(SoundGroup::Music), 1.0f);
    // NaN compares false with every number, so a clamp built from plain comparisons could let it
    // through; it must come out as silence.
    AudioListener::GroupVolume(SoundGroup::Effects, std::nanf(""));
    EXPECT_EQ(AudioListener::GroupVolume(SoundGroup::Effects), 0.0f);
    // With everything muted a sound started at full group volume is paused from its first sample.
    AudioListener::GroupVolume(SoundGroup::Effects, 1.0f);
    AudioListener::Pause(true);
    // Channels 0 and 1 are still held, so this sound gets channel 2. No frame follows before the
    // check, so the pause must be applied as the sound starts.
    effect.PlayOneShot(effect.clip);
    EXPECT_TRUE(Mix_Paused(2));
}

// --- clips ------------------------------------------------------------------------

TEST_F(AudioTest, RunTimeClipsCheckTheirLayout) {
    // Sample counts cover all channels together, so 3 samples in 2 channels would leave half a
    // frame.
    struct Case {
        std::vector<float> samples;
        int channels, frequency;
        const char* error;
    } cases[] = {
        {{0.1f, 0.2f, 0.3f}, 2, 1000, "AudioClip \"bad\": 3 samples do not fill whole frames of 2 channels"},
        {{0.1f}, 0, 1000, "AudioClip \"bad\": 0 channels (1 to 8 are supported)"},
        {{0.1f}, 1, 0, "AudioClip \"bad\": a sample rate of 0 Hz (1 to 384000 are supported)"},
    };
    for (const Case& c : cases) {
        try {
            AudioClip::Create("bad", c.samples, c.channels, c.frequency);
            // Reached only if Create did not throw. It records the failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.error;
        } catch (const InvalidOperation& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    // 882 samples in two channels are 441 frames, and 441 / 44100 is 0.01 s.
    AudioClip& ok = AudioClip::Create("beep", std::vector<float>(2 * 441, 0.0f), 2, 44100);
    EXPECT_FLOAT_EQ(ok.Length(), 0.01f);
}

}  // namespace
}  // namespace engine::testing
