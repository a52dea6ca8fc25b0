// Sound: play, stop, pause and loop timing in frame time, with and without a device;
// one-shots; the global pause and volume (across scene loads too); sources that stop
// with their object; WAV and Ogg Vorbis clips from files; clear errors for bad files.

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

#include "support/engine_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/base/errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/assets/resources.h"

namespace engine::testing {
namespace {

// --- files the tests write ------------------------------------------------------

void Put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// A RIFF WAVE file: format tag 1 (integer PCM) or 3 (float), `data` already encoded.
std::string Wav(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data) {
    std::string out = "RIFF";
    Put32(out, static_cast<uint32_t>(36 + data.size()));
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, formatTag);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * bits / 8);
    Put16(out, static_cast<uint16_t>(channels * bits / 8));
    Put16(out, bits);
    out += "data";
    Put32(out, static_cast<uint32_t>(data.size()));
    return out + data;
}

// `frames` frames of 16-bit PCM, every sample `value`.
std::string Pcm16(uint32_t frames, uint16_t channels, int16_t value) {
    std::string data;
    for (uint32_t i = 0; i < frames * channels; ++i) Put16(data, static_cast<uint16_t>(value));
    return data;
}

// Mono float samples encoded as an Ogg Vorbis stream.
std::string Ogg(const std::vector<float>& samples, int rate) {
    vorbis_info info;
    vorbis_info_init(&info);
    EXPECT_EQ(vorbis_encode_init_vbr(&info, 1, rate, 0.2f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);
    std::string out;
    ogg_page page;
    auto append = [&] {
        out.append(reinterpret_cast<char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<char*>(page.body), static_cast<size_t>(page.body_len));
    };
    ogg_packet header, commentHeader, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codebooks);
    while (ogg_stream_flush(&stream, &page)) append();
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(samples.size()));
    std::memcpy(buffer[0], samples.data(), samples.size() * sizeof(float));
    vorbis_analysis_wrote(&dsp, static_cast<int>(samples.size()));
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page)) append();
        }
    }
    while (ogg_stream_flush(&stream, &page)) append();
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// --- fixture --------------------------------------------------------------------

enum class Device { None, Dummy };

// A world whose sound device fails to open (or is SDL's dummy device, which plays into
// nothing), with the global pause and volume reset around each test.
class AudioTest : public EngineTest {
protected:
    void SetUp() override { SetUpWith(Device::None); }

    void SetUpWith(Device device) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        oldDriver_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("SDL_AUDIODRIVER", device == Device::Dummy ? "dummy" : "cricket-test-no-device", 1);
        AudioDevice::Close();
        AudioListener::Pause(false);
        AudioListener::Volume(1.0f);
        EngineTest::SetUp();
    }

    void TearDown() override {
        EngineTest::TearDown();
        AudioDevice::Close();
        AudioListener::Pause(false);
        AudioListener::Volume(1.0f);
        if (oldDriver_)
            setenv("SDL_AUDIODRIVER", oldDriver_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

    // A mono clip of `seconds` at 1000 samples a second.
    static AudioClip& Tone(float seconds, const std::string& name = "tone") {
        std::vector<float> samples(static_cast<size_t>(std::lround(seconds * 1000.0f)));
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = std::sin(static_cast<float>(i) * 0.3f) * 0.5f;
        return AudioClip::Create(name, std::move(samples), 1, 1000);
    }

    // A source on a new object, not playing on awake unless asked.
    static AudioSource& Source(AudioClip* clip, bool playOnEnable = false, const std::string& name = "Speaker") {
        SceneObject& sceneObject = SceneObject::Create(name);
        // Added without a clip, so nothing plays on awake; the fields count from the next enable.
        auto& s = sceneObject.AddComponent<AudioSource>();
        s.clip = clip;
        s.playOnEnable = playOnEnable;
        return s;
    }

    AudioSystem& System() { return world().AddSubsystem<AudioSystem>(); }

private:
    std::optional<std::string> oldDriver_;
};

class AudioDeviceModes : public AudioTest, public ::testing::WithParamInterface<Device> {
protected:
    void SetUp() override { SetUpWith(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Audio, AudioDeviceModes, ::testing::Values(Device::None, Device::Dummy),
                         [](const auto& info) { return info.param == Device::None ? "NoDevice" : "DummyDevice"; });

// --- timing -----------------------------------------------------------------------

TEST_P(AudioDeviceModes, SoundsRunForTheirLengthInFrameTime) {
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
    StepFrames(29);
    EXPECT_TRUE(s.IsPlaying());
    StepFrames(2);
    EXPECT_FALSE(s.IsPlaying()) << "the paused time did not count";

    s.Time(0.75f);
    EXPECT_NEAR(s.Time(), 0.75f, 1e-6) << "while stopped, the position is where the next Play starts";
    s.Play();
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
    StepFrames(16);
    EXPECT_EQ(System().SoundCount(), 2u) << "the first one-shot ended, the others go on";
    EXPECT_NEAR(s.Time(), 16.0f / 60.0f, 1e-3) << "one-shots do not move the main clip";
    s.loop = true;
    StepFrames(30);
    EXPECT_EQ(System().SoundCount(), 1u) << "one-shots never loop";
    s.PlayOneShot(&hit);
    s.Stop();
    EXPECT_EQ(System().SoundCount(), 0u);
    EXPECT_EQ(AudioDevice::ChannelsInUse(), 0);
}

TEST_P(AudioDeviceModes, TimeScaleZeroDoesNotStopSoundButTheGlobalPauseDoes) {
    AudioSource& s = Source(&Tone(1.0f));
    s.Play();
    world().TimeScale(0.0f);
    StepFrames(30);
    EXPECT_NEAR(s.Time(), 0.5f, 1e-3);
    AudioListener::Pause(true);
    StepFrames(120);
    EXPECT_NEAR(s.Time(), 0.5f, 1e-3);
    EXPECT_TRUE(s.IsPlaying()) << "the global pause holds sounds without stopping them";
    s.Pause();
    AudioListener::Pause(false);
    StepFrames(10);
    EXPECT_NEAR(s.Time(), 0.5f, 1e-3) << "ending the global pause leaves a source's own pause in force";
    s.UnPause();
    StepFrames(31);
    EXPECT_FALSE(s.IsPlaying());
}

// --- life cycle -------------------------------------------------------------------

TEST_F(AudioTest, ASourceStopsWhenItOrItsObjectIsSwitchedOffOrDestroyed) {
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
        AudioSource& s = Source(&clip, true);
        s.GetTransform().SetParent(&parent.GetTransform());
        s.Play();
        StepFrames(30);
        Ref<AudioSource> ref = &s;
        c.switchOff(s, parent);
        StepFrames(1);
        EXPECT_EQ(System().SoundCount(), 0u);
        if (c.switchOn) {
            EXPECT_FALSE(s.IsPlaying());
            c.switchOn(s, parent);
            EXPECT_TRUE(s.IsPlaying()) << "plays on awake again";
            EXPECT_NEAR(s.Time(), 0.0f, 1e-6) << "from the start";
        } else {
            EXPECT_FALSE(ref);
        }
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
    s.PlayOneShot(s.clip);
    StepFrames(1);
    AudioClip::UnloadAll();
    StepFrames(1);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(System().SoundCount(), 0u);
}

TEST_F(AudioTest, TheGlobalPauseStaysInForceAcrossASceneLoad) {
    WriteFile("resources/crowd.wav", Wav(1, 1, 8000, 16, Pcm16(8000, 1, 1000)));
    auto scene = [](const char* object) {
        return std::string(R"({"objects": [{"name": ")") + object + R"(", "components": [{"type": "AudioSource",
            "fields": {"clip": {"asset": "resources/crowd.wav"}, "loop": true, "volume": 0.5}}]}]})";
    };
    world().SetBuildList({{"Menu", WriteFile("menu.json", scene("Music"))},
                          {"Ground", WriteFile("ground.json", scene("Crowd"))}});
    ASSERT_TRUE(world().LoadSceneNow(0));
    StepFrames(1);
    ASSERT_EQ(System().SoundCount(), 1u) << "the menu's music plays on awake";
    AudioListener::Pause(true);
    world().RequestSceneLoad("Ground");
    StepFrames(1);
    ASSERT_EQ(world().CurrentSceneName(), "Ground");
    auto* crowd = SceneObject::FindFirst<AudioSource>();
    ASSERT_NE(crowd, nullptr);
    ASSERT_TRUE(crowd->clip);
    EXPECT_FLOAT_EQ(crowd->clip->Length(), 1.0f);
    EXPECT_FLOAT_EQ(crowd->volume, 0.5f);
    EXPECT_EQ(System().SoundCount(), 1u) << "the music ended with its scene";
    EXPECT_TRUE(AudioListener::IsPaused());
    EXPECT_TRUE(crowd->IsPlaying()) << "played on awake, held by the global pause";
    StepFrames(60);
    EXPECT_EQ(crowd->Time(), 0.0f);
    AudioListener::Pause(false);
    StepFrames(90);
    EXPECT_NEAR(crowd->Time(), 0.5f, 1e-3);
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(AudioTest, SourcesAnswerByNameMessages) {
    AudioSource& s = Source(&Tone(1.0f));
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
    EXPECT_FALSE(AudioDevice::Open()) << "not tried again";
    StepFrames(10);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_FALSE(AudioDevice::IsOpen());
    ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_TRUE(log.Contains("Audio: no sound device (")) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains("); sounds play silently"));
}

class DummyDeviceTest : public AudioTest {
protected:
    void SetUp() override { SetUpWith(Device::Dummy); }
};

TEST_F(DummyDeviceTest, EachSoundHasAChannelAtItsLoudnessThatFollowsThePauses) {
    AudioSource& s = Source(&Tone(1.0f));
    ASSERT_TRUE(AudioDevice::IsOpen());
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
    s.volume = 0.5f;
    AudioListener::Volume(0.5f);
    s.Play();
    ASSERT_EQ(AudioDevice::ChannelsInUse(), 1);
    EXPECT_TRUE(AudioDevice::IsSounding(0));
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4) << "own volume times the global volume";
    s.volume = 1.0f;
    StepFrames(1);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2) << "volume changes reach a playing sound";
    AudioListener::Pause(true);
    StepFrames(1);
    EXPECT_TRUE(Mix_Paused(0));
    AudioListener::Pause(false);
    s.Pause();
    StepFrames(1);
    EXPECT_TRUE(Mix_Paused(0)) << "the source's own pause outlasts the global one";
    s.UnPause();
    EXPECT_FALSE(Mix_Paused(0));
    s.PlayOneShot(s.clip);
    EXPECT_EQ(AudioDevice::ChannelsInUse(), 2);
    StepFrames(61);
    EXPECT_EQ(AudioDevice::ChannelsInUse(), 0) << "channels are given back when the sounds end in frame time";
}

// --- clips ------------------------------------------------------------------------

TEST_F(AudioTest, WavFilesLoadWithTheirLengthLayoutAndSamples) {
    std::string floats;
    for (int i = 0; i < 2 * 11025; ++i) {
        float v = 0.25f;
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Put32(floats, bits);
    }
    std::string bytes8(3 * 4000, static_cast<char>(192));
    struct Case {
        const char* file;
        std::string bytes;
        int channels, frequency;
        float length, firstSample;
    } cases[] = {
        {"mono16.wav", Wav(1, 1, 8000, 16, Pcm16(12000, 1, 16384)), 1, 8000, 1.5f, 0.5f},
        {"stereo16.wav", Wav(1, 2, 44100, 16, Pcm16(22050, 2, -8192)), 2, 44100, 0.5f, -0.25f},
        {"stereo-float.wav", Wav(3, 2, 22050, 32, floats), 2, 22050, 0.5f, 0.25f},
        {"three-channels-8bit.wav", Wav(1, 3, 16000, 8, bytes8), 3, 16000, 0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(std::string("resources/sfx/") + c.file, c.bytes);
        AudioClip* clip = AudioClip::Load(std::string("sfx/") + c.file);
        ASSERT_NE(clip, nullptr) << ::testing::PrintToString(log.Texts());
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), c.frequency);
        EXPECT_FLOAT_EQ(clip->Length(), c.length);
        EXPECT_NEAR(clip->Samples().front(), c.firstSample, 1e-3);
        EXPECT_NEAR(clip->Samples().back(), c.firstSample, 1e-3);
    }
    AudioClip* clip = AudioClip::Load("sfx/mono16");
    EXPECT_EQ(clip->Name(), "mono16");
    EXPECT_EQ(AudioClip::Load("sfx/mono16.wav"), clip) << "decoded once, then cached";
    EXPECT_EQ(Resources::Load<AudioClip>("sfx/mono16"), clip) << "resources by path answer sounds as clips";
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

TEST_F(AudioTest, OggVorbisFilesLoadWithTheirLength) {
    std::vector<float> samples(11025);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
    WriteFile("resources/music/intro.ogg", Ogg(samples, 22050));
    AudioClip* clip = Resources::Load<AudioClip>("music/intro");
    ASSERT_NE(clip, nullptr) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Frames(), 11025);
    EXPECT_NEAR(clip->Samples()[1000], samples[1000], 0.1) << "the decoded wave follows the encoded one";
    AudioSource& s = Source(clip);
    s.Play();
    StepFrames(29);
    EXPECT_TRUE(s.IsPlaying());
    StepFrames(2);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioTest, BadSoundFilesAreErrorsNamingTheFile) {
    std::string wav = Wav(1, 1, 8000, 16, Pcm16(800, 1, 5));
    struct Case {
        const char* path;          // below resources/
        std::optional<std::string> bytes;  // nullopt: no file is written
        const char* error;  // the line, or its start where the decoder gives the reason
    } cases[] = {
        {"text.wav", "this is not a sound", "Audio: could not load resources/text.wav: "},
        {"empty.wav", "", "Audio: could not load resources/empty.wav: the file is empty"},
        {"cut.wav", wav.substr(0, 30), "Audio: could not load resources/cut.wav: "},
        {"silent.wav", Wav(1, 1, 8000, 16, ""), "Audio: could not load resources/silent.wav: it holds no samples"},
        {"nine.wav", Wav(1, 9, 8000, 16, Pcm16(10, 9, 0)),
         "Audio: could not load resources/nine.wav: 9 channels (1 to 8 are supported)"},
        {"fake.ogg", wav, "Audio: could not load resources/fake.ogg: not an Ogg Vorbis file"},
        {"cut.ogg", Ogg(std::vector<float>(4000, 0.1f), 22050).substr(0, 200), "Audio: could not load resources/cut.ogg: not an Ogg Vorbis file"},
        {"missing.wav", std::nullopt, "Audio: could not load resources/missing.wav: there is no such sound"},
        {"../outside.wav", std::nullopt,
         "Audio: could not load resources/../outside.wav: the path leaves the resources folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        log.Clear();
        if (c.bytes) WriteFile(std::string("resources/") + c.path, *c.bytes);
        EXPECT_EQ(AudioClip::Load(c.path), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Texts());
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text.rfind(c.error, 0), 0u) << log.Lines()[0].text;
        const size_t prefix = std::strlen("Audio: could not load resources/: ") + std::strlen(c.path);
        EXPECT_GT(log.Lines()[0].text.size(), prefix) << "with a reason";
    }
    log.Clear();
    EXPECT_EQ(Resources::Load("text.wav"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u) << "through Resources too";
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text.rfind("Audio: could not load resources/text.wav: ", 0), 0u) << log.Lines()[0].text;
}

TEST_F(AudioTest, RunTimeClipsCheckTheirLayout) {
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
            ADD_FAILURE() << "accepted: " << c.error;
        } catch (const InvalidOperation& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    AudioClip& ok = AudioClip::Create("beep", std::vector<float>(2 * 441, 0.0f), 2, 44100);
    EXPECT_FLOAT_EQ(ok.Length(), 0.01f);
}

}  // namespace
}  // namespace engine::testing
