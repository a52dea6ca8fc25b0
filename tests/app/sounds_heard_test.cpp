// The game's sounds as a player hears them: what the mixer played, captured through SDL's
// disk audio driver, holds the bat's crack from the frame a swing meets the ball, the
// clatter of the stumps from the frame they break, and the anthem from the frame its
// scene starts, each as its clip's own waveform at its source's volume, and nothing
// before. The frames around each cue run at the pace of the real clock, as in a window,
// so that the device plays every sound through; the match's crowd is hushed for them,
// so that the match's one-shots are heard alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "game/match_audio.h"
#include "support/shipped_match.h"
#include "support/sound_capture.h"
#include "support/temp_path.h"

namespace cricket {
namespace {

using engine::testing::kHeardBuffer;

// The device may still hold the buffer it mixed last, and the file the one before it:
// a sound begins within this many sample frames of the frame that started it.
constexpr int64_t kHeardSoon = 4 * kHeardBuffer;

// The sample frames the device had written before and after the frame a cue came in.
struct Cue {
    int64_t before = -1;
    int64_t after = -1;
};

// A paced frame's before and after, and the run of them.
class HeardFrames {
public:
    explicit HeardFrames(const engine::testing::SoundCapture& capture) : capture_(capture) {}
    // Steps one frame with `step`, then waits for the real clock to catch up.
    void Step(const std::function<void()>& step) {
        last_.before = capture_.FramesSoFar();
        step();
        last_.after = capture_.FramesSoFar();
        pace_.WaitFor(++frames_, 1.0 / 60.0);
    }
    const Cue& Last() const { return last_; }

private:
    const engine::testing::SoundCapture& capture_;
    engine::testing::RealTimePace pace_;
    int64_t frames_ = 0;
    Cue last_;
};

// Checks that `heard` is silent from `quietFrom` up to the cue, and that `clip` (its first
// `seconds`; 0: all of it, and then nothing follows it) begins within a few buffers of the
// cue, with its own waveform, at `volume`.
void ExpectHeardAt(const std::vector<int16_t>& heard, const engine::AudioClip& clip, double seconds, float volume,
                   int64_t quietFrom, const Cue& cue) {
    SCOPED_TRACE(clip.Name());
    ASSERT_GT(cue.before, quietFrom) << "no frames were heard before the cue";
    EXPECT_TRUE(engine::testing::SilentBetween(heard, quietFrom, cue.before))
        << "something was heard from sample frame " << engine::testing::FirstSound(heard, quietFrom)
        << ", before the cue at " << cue.before;
    const int64_t onset = engine::testing::FirstSound(heard, quietFrom);
    ASSERT_GE(onset, 0) << "nothing was heard after the cue";
    EXPECT_GE(onset, cue.before);
    EXPECT_LE(onset, cue.after + kHeardSoon) << "heard " << onset - cue.after << " sample frames after the cue";
    const std::vector<int16_t> played = engine::testing::AsPlayed(clip, seconds);
    const engine::testing::ClipHeard found = engine::testing::FindClip(heard, played, onset - kHeardBuffer, onset + 16);
    EXPECT_GE(found.correlation, 0.95) << "what was heard is not the clip";
    EXPECT_NEAR(found.gain, volume, 0.03) << "heard at another volume";
    if (seconds == 0) {
        const int64_t end = found.at + static_cast<int64_t>(played.size()) / engine::testing::kHeardChannels;
        EXPECT_TRUE(engine::testing::SilentBetween(heard, end + kHeardBuffer, INT64_MAX))
            << "heard again at sample frame " << engine::testing::FirstSound(heard, end + kHeardBuffer);
    }
}

class MatchSoundsHeardTest : public testing::ShippedMatch {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_);
        capture_.emplace(dir_ / "heard.raw");
        ShippedMatch::SetUp();
        ASSERT_TRUE(engine::testing::SoundCapture::DeviceAsExpected()) << "the disk audio driver did not open";
        audio_ = engine::SceneObject::FindFirst<MatchAudio>();
        ASSERT_NE(audio_, nullptr);
        ASSERT_TRUE(audio_->source);
    }
    void TearDown() override {
        ShippedMatch::TearDown();
        capture_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Starts a quick match and plays on to the next release; then hushes the crowd and
    // answers the sample frame from which nothing more of it is heard.
    int64_t ReleaseAndHush() {
        StartQuickMatch();
        NextRelease();
        audio_->source->Stop();
        return capture_->FramesSoFar() + kHeardSoon;
    }
    // A swing that meets the current delivery for two or three runs (a four or a six
    // brings the crowd's cheer in at the contact too): the side and the middle of the
    // longest stretch of time that scores so, if it lasts for some frames.
    std::optional<std::pair<S, float>> AimForTwoOrThree() const {
        const Pitch* pitch = game->currentPitch();
        std::optional<std::pair<S, float>> best;
        float longest = 0.05f;
        for (const S side : {S::Left, S::Right}) {
            float from = -1.0f;
            for (int ms = 0; ms <= 3000; ++ms) {
                const float t = static_cast<float>(ms) * 0.001f;
                H h = H::NONE;
                for (const Pitch::StrikeTime& w : pitch->strikeTimes)
                    if ((w.onInputType == side || w.onInputType == S::Either) && t >= w.time.min && t <= w.time.max) {
                        h = w.hitType;
                        break;
                    }
                const bool wanted = h >= H::threeRight && h <= H::twoLeftFielder;
                if (wanted && from < 0) from = t;
                if (!wanted && from >= 0) {
                    if (t - from > longest) longest = t - from, best = std::pair{side, (from + t) * 0.5f};
                    from = -1.0f;
                }
            }
        }
        return best;
    }
    // Paced frames until `cue` holds after one (`press` queues the input of each frame
    // first), kept in `at`, then two thirds of a second more. Answers what was heard.
    std::vector<int16_t> PlayUntil(HeardFrames& frames, const std::function<bool()>& cue, Cue& at,
                                   const std::function<void()>& press = {}) {
        for (int frame = 0; frame < 600 && at.before < 0; ++frame) {
            frames.Step([&] {
                if (press) press();
                StepFrames(1);
            });
            if (cue()) at = frames.Last();
        }
        EXPECT_GE(at.before, 0) << "the cue never came";
        for (int frame = 0; frame < 40; ++frame) frames.Step([&] { StepFrames(1); });
        return capture_->Finish();
    }

    std::filesystem::path dir_ = engine::testing::UniqueTempPath("cricket-heard");
    std::optional<engine::testing::SoundCapture> capture_;
    MatchAudio* audio_ = nullptr;
};

TEST_F(MatchSoundsHeardTest, TheBatIsHeardFromTheContact) {
    const int64_t quiet = ReleaseAndHush();
    const auto aim = AimForTwoOrThree();
    ASSERT_TRUE(aim) << "the delivery can be played for no two or three";
    HeardFrames frames(*capture_);
    while (SinceRelease() < aim->second - kSwingToContact) frames.Step([&] { StepFrames(1); });
    const engine::KeyCode key = aim->first == S::Left ? engine::KeyCode::Left : engine::KeyCode::Right;
    int frame = 0;
    seen = false;
    Cue contact;
    const std::vector<int16_t> heard = PlayUntil(
        frames, [&] { return seen; }, contact,
        [&] {
            if (frame == 0) input->Queue(engine::InputEvent::KeyDown(key));
            if (frame++ == 1) input->Queue(engine::InputEvent::KeyUp(key));
        });
    ASSERT_TRUE(outcome >= H::threeRight && outcome <= H::twoLeftFielder) << static_cast<int>(outcome);
    ExpectHeardAt(heard, *audio_->bat, 0, audio_->source->volume, quiet, contact);
}

TEST_F(MatchSoundsHeardTest, TheStumpsAreHeardWhenTheyBreak) {
    const int64_t quiet = ReleaseAndHush();
    HeardFrames frames(*capture_);
    // The ball is left alone, and hits the stumps.
    Cue broken;
    const std::vector<int16_t> heard = PlayUntil(
        frames, [&] { return game->uiInfo.wicketImage->sprite.Get() == game->uiInfo.wicketHit.Get(); }, broken);
    ExpectHeardAt(heard, *audio_->wicket, 0, audio_->source->volume, quiet, broken);
}

// The anthem scene as shipped, loaded into a world with the whole engine attached, as the
// program attaches it.
class AnthemHeardTest : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override {
        RegisterGameTypes();
        RegisterFrontendTypes();
    }
    void SetUp() override {
        std::filesystem::create_directories(dir_);
        capture_.emplace(dir_ / "heard.raw");
        EngineTest::SetUp();
        engine::AttachEngineSubsystems(world(), engine::BackendKind::Headless).graphics.SkipDrawing(true);
        engine::SceneFile::AssetRoot(CRICKET_ASSETS_FOR_TESTS);
        ASSERT_TRUE(world().LoadBuildList(std::filesystem::path(CRICKET_ASSETS_FOR_TESTS) / "scenes" / "build.json"));
        ASSERT_TRUE(engine::testing::SoundCapture::DeviceAsExpected()) << "the disk audio driver did not open";
    }
    void TearDown() override {
        EngineTest::TearDown();
        capture_.reset();
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_ = engine::testing::UniqueTempPath("cricket-heard");
    std::optional<engine::testing::SoundCapture> capture_;
};

TEST_F(AnthemHeardTest, TheAnthemIsHeardFromItsScenesStart) {
    HeardFrames frames(*capture_);
    // A world with no scene yet: silence.
    for (int frame = 0; frame < 15; ++frame) frames.Step([&] { StepFrames(1); });
    bool loaded = false;
    frames.Step([&] {
        loaded = world().LoadSceneNow(2);
        StepFrames(1);
    });
    ASSERT_TRUE(loaded);
    const Cue start = frames.Last();
    for (int frame = 0; frame < 30; ++frame) frames.Step([&] { StepFrames(1); });
    auto* anthem = engine::SceneObject::FindFirst<engine::AudioSource>();
    ASSERT_NE(anthem, nullptr);
    ASSERT_TRUE(anthem->clip);
    const engine::AudioClip& clip = *anthem->clip;
    const float volume = anthem->volume;
    const std::vector<int16_t> heard = capture_->Finish();
    // Its first quarter of a second: the anthem loops on for 24 s.
    ExpectHeardAt(heard, clip, 0.25, volume, 0, start);
}

}  // namespace
}  // namespace cricket
