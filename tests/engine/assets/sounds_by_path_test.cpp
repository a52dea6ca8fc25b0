// Sounds by path: WAV and Ogg Vorbis files below resources/ load as clips, bad files
// are errors naming the file, and scene files name clips that keep the global pause
// across a load.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "tests/engine/audio/audio_fixture.h"

namespace engine::testing {
namespace {

// Writes small sound files of known content below a temporary resources folder, loads them by path
// and checks the clip or the error line that comes back. Code gives paths relative to resources/,
// with or without the extension, through AudioClip::Load or Resources::Load, while scene files
// spell out the resources/ prefix. The tests read the fixture's log, and the failing cases clear
// it before each load so that exact line counts hold. Where playback matters, time moves with
// StepFrames at 60 frames a second, and the sounds run without a device because the fixture makes
// it fail to open.
TEST_F(AudioTest, TheGlobalPauseStaysInForceAcrossASceneLoad) {
    WriteFile("resources/crowd.wav", Wav(1, 1, 8000, 16, Pcm16(8000, 1, 1000)));
    // The fields leave out the play-on-awake setting, so both scenes rely on its default being on.
    auto scene = [](const char* object) {
        return std::string(R"({"objects": [{"name": ")") + object + R"(", "components": [{"type": "AudioSource",
            "fields": {"clip": {"asset": "resources/crowd.wav"}, "loop": true, "volume": 0.5}}]}]})";
    };
    world().SetBuildList({{"Menu", WriteFile("menu.json", scene("Music"))},
                          {"Ground", WriteFile("ground.json", scene("Crowd"))}});
    ASSERT_TRUE(world().LoadSceneNow(0));
    StepFrames(1);
    ASSERT_EQ(System().SoundCount(), 1u) << "the menu's music plays on awake";
    // Paused before the load is requested, so the new scene's source wakes under a pause already
    // in force.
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
    // 90 frames are 1.5 s. The clip lasts 8000 / 8000 = 1 s and loops, so its position wraps once
    // and ends at 0.5 s.
    StepFrames(90);
    EXPECT_NEAR(crowd->Time(), 0.5f, 1e-3);
    // Checks the level instead of an empty log, because playing without a device leaves an
    // information line.
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(AudioTest, WavFilesLoadWithTheirLengthLayoutAndSamples) {
    // Interleaved stereo: 2 * 11025 samples at 22050 Hz make 0.5 s. Each float is written as its
    // bit pattern, least significant byte first, as WAV stores it.
    std::string floats;
    for (int i = 0; i < 2 * 11025; ++i) {
        float v = 0.25f;
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Put32(floats, bits);
    }
    // 8-bit WAV samples are unsigned with silence at 128, so 192 decodes to (192 - 128) / 128 =
    // 0.5. The 12000 bytes are 4000 frames of three channels, 0.25 s at 16000 Hz.
    std::string bytes8(3 * 4000, static_cast<char>(192));
    // Expected 16-bit samples are the stored value over 32768: 16384 gives 0.5 and -8192 gives
    // -0.25. Lengths are frames over rate, not samples over rate: 22050 stereo frames at 44100 Hz
    // last 0.5 s.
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
        // Every sample in a file is the same, so the last one shows that decoding reached the end
        // of the data.
        EXPECT_NEAR(clip->Samples().back(), c.firstSample, 1e-3);
    }
    AudioClip* clip = AudioClip::Load("sfx/mono16");
    EXPECT_EQ(clip->Name(), "mono16");
    EXPECT_EQ(AudioClip::Load("sfx/mono16.wav"), clip) << "decoded once, then cached";
    EXPECT_EQ(Resources::Load<AudioClip>("sfx/mono16"), clip) << "resources by path answer sounds as clips";
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

TEST_F(AudioTest, OggVorbisFilesLoadWithTheirLength) {
    // 11025 samples at 22050 Hz last 0.5 s, which is 30 frames of playback.
    std::vector<float> samples(11025);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
    WriteFile("resources/music/intro.ogg", Ogg(samples, 22050));
    AudioClip* clip = Resources::Load<AudioClip>("music/intro");
    ASSERT_NE(clip, nullptr) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Frames(), 11025);
    // Vorbis is lossy, so the wave is compared loosely, while the frame count above must be exact.
    EXPECT_NEAR(clip->Samples()[1000], samples[1000], 0.1) << "the decoded wave follows the encoded one";
    AudioSource& s = Source(clip);
    s.Play();
    // 29 frames (0.483 s) fall before the end and 31 (0.517 s) after it; stopping at exactly 30
    // would hang on rounding.
    StepFrames(29);
    EXPECT_TRUE(s.IsPlaying());
    StepFrames(2);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioTest, BadSoundFilesAreErrorsNamingTheFile) {
    std::string wav = Wav(1, 1, 8000, 16, Pcm16(800, 1, 5));
    // The 30 bytes of cut.wav end inside the format chunk, which runs to byte 36. The bytes of
    // fake.ogg are a valid WAV file, so the extension decides how a file is read. No file exists
    // for ../outside.wav, yet the reason is the path and not a missing sound, so the path is
    // judged first.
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
        // rfind from position 0 can match only at the start, so this is a starts-with test.
        EXPECT_EQ(log.Lines()[0].text.rfind(c.error, 0), 0u) << log.Lines()[0].text;
        // The length of everything before the reason: for text.wav, 34 + 8 = 42 characters, so a
        // longer line must carry a reason.
        const size_t prefix = std::strlen("Audio: could not load resources/: ") + std::strlen(c.path);
        EXPECT_GT(log.Lines()[0].text.size(), prefix) << "with a reason";
    }
    log.Clear();
    // The file is still there from the loop; loading it again reports the error again.
    EXPECT_EQ(Resources::Load("text.wav"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u) << "through Resources too";
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text.rfind("Audio: could not load resources/text.wav: ", 0), 0u) << log.Lines()[0].text;
}

TEST_F(AudioTest, SoundsThroughLinksLeadingOutOfTheResourcesAreRefused) {
    const std::string wav = Wav(1, 1, 8000, 16, Pcm16(800, 1, 5));
    const auto outside = WriteFile("outside/away.wav", wav);
    // Also creates resources/sfx, which must exist before the links are made, since create_symlink
    // makes no parent folders.
    WriteFile("resources/sfx/inside.wav", wav);
    std::filesystem::create_symlink(outside, TempDir() / "resources" / "away.wav");
    // Links a whole folder, so the file reached through it is not itself a link; a check of the
    // last path element alone would miss it.
    std::filesystem::create_symlink(outside.parent_path(), TempDir() / "resources" / "elsewhere");
    std::filesystem::create_symlink(TempDir() / "resources" / "sfx", TempDir() / "resources" / "near");
    // The path without an extension must be refused too, and the message repeats the path as asked
    // for, not where the link leads.
    for (const char* path : {"away.wav", "away", "elsewhere/away.wav"}) {
        SCOPED_TRACE(path);
        log.Clear();
        EXPECT_EQ(AudioClip::Load(path), nullptr);
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"Audio: could not load resources/" + std::string(path) +
                                                        ": the path leaves the resources folder"});
    }
    EXPECT_NE(AudioClip::Load("near/inside.wav"), nullptr) << "a link that stays inside is followed";
}

}  // namespace
}  // namespace engine::testing
