// The swing readout in the match scene as shipped, team cards and all: shown after a
// contact for the rest of the ball, never without a swing, timed once the ball is bowled
// when the swing came first, marking wickets in the ball cells, and switched off and on
// by T for the session.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/adverts/advert_services.h"
#include "frontend/frontend_types.h"
#include "frontend/team_panel.h"
#include "game/game_manager.h"
#include "game/game_types.h"
#include "game/match_setup.h"
#include "game/swing_feedback.h"
#include "game/swing_timing.h"
#include "support/engine_fixture.h"
#include "support/frontend_kit.h"

namespace cricket {
namespace {

using H = HitData::HitType;
using S = Pitch::StrikeType;
using T = SwingTiming;

class SwingFeedbackSceneTest : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override {
        RegisterGameTypes();
        RegisterFrontendTypes();
    }

    void SetUp() override {
        EngineTest::SetUp();
        SwingFeedback::enabled = true;
        engine::AdvertServices::Reset();
        input = &world().AddSubsystem<engine::InputSystem>();
        engine::SceneFile::AssetRoot(CRICKET_ASSETS_FOR_TESTS);
        ASSERT_TRUE(world().LoadBuildList(std::filesystem::path(CRICKET_ASSETS_FOR_TESTS) / "scenes" / "build.json"));
        LoadMatch();
        GameManager::onSwingContact.Subscribe(capture);
    }
    void TearDown() override {
        GameManager::onSwingContact.Unsubscribe(capture);
        SwingFeedback::enabled = true;
        EngineTest::TearDown();
    }

    void LoadMatch() {
        ASSERT_TRUE(world().LoadSceneNow(3));
        StepFrames(2);
        game = GameManager::single.Get();
        feedback = engine::SceneObject::FindFirst<SwingFeedback>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(feedback, nullptr);
    }

    void Key(engine::KeyCode key) {
        input->Queue(engine::InputEvent::KeyDown(key));
        StepFrames(1);
        input->Queue(engine::InputEvent::KeyUp(key));
        StepFrames(1);
    }
    // Presses BAT on the first card and QUICK MATCH, as the buttons do.
    void StartQuickMatch() {
        auto* card = engine::SceneObject::FindFirst<TeamPanel>();
        auto* setup = engine::SceneObject::FindFirst<MatchSetup>();
        ASSERT_TRUE(card && setup);
        engine::testing::Press(*card, "SetBattingTeamToThis");
        engine::testing::Press(*setup, "QuickMatch");
        ASSERT_TRUE(game->IsMatchRunning());
    }
    // Plays on until `done`, tapping past the batting order; false after 20 s.
    bool PlayUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 60 * 20; ++frame) {
            if (done()) return true;
            engine::SceneObject* order = game->uiInfo.batOrderDisplayControl.Get();
            if (order && order->ActiveSelf() && frame % 30 == 29)
                Key(engine::KeyCode::Space);
            else
                StepFrames(1);
        }
        return false;
    }
    // Plays on until the next delivery is released.
    void NextRelease() {
        const int32_t before = game->ballsThrown;
        const auto since = static_cast<float>(world().GameTime());
        ASSERT_TRUE(PlayUntil(
            [&] { return game->ballsThrown > before && game->currentPitch()->PitchStartTime() >= since; }))
            << "no delivery was released";
    }
    double SinceRelease() { return world().GameTime() - game->currentPitch()->PitchStartTime(); }
    // Swings with `key` at `seconds` after release and plays on to the contact.
    void SwingAt(double seconds, engine::KeyCode key) {
        while (SinceRelease() < seconds) StepFrames(1);
        seen = false;
        Key(key);
        for (int frame = 0; frame < 120 && !seen; ++frame) StepFrames(1);
        ASSERT_TRUE(seen) << "no contact";
        // The swing animation takes about 0.14 s from the press to the contact.
        ASSERT_NEAR(contact, seconds + 0.14, 0.05);
    }
    bool CardShown() const { return feedback->card && feedback->card->ActiveInHierarchy(); }
    std::string Shown(const engine::Ref<engine::Text>& t) const { return t ? t->text : "<none>"; }

    engine::InputSystem* input = nullptr;
    GameManager* game = nullptr;
    SwingFeedback* feedback = nullptr;
    // The last contact the controller announced.
    bool seen = false;
    double contactAt = 0.0;  // game time
    std::vector<Pitch::StrikeTime> windows;
    S side = S::Either;
    float contact = 0.0f;
    H outcome = H::NONE;
    engine::Event<const Pitch&, S, float, H>::Handler capture{[this](const Pitch& p, S s, float t, H h) {
        seen = true;
        contactAt = world().GameTime();
        windows = p.strikeTimes;
        side = s;
        contact = t;
        outcome = h;
    }};
};

TEST_F(SwingFeedbackSceneTest, AContactShowsTheReadoutForTheRestOfTheBallOnly) {
    EXPECT_FALSE(CardShown()) << "nothing before the match";
    StartQuickMatch();
    // A ball left alone shows nothing, from its release to its end.
    NextRelease();
    while (!game->bowlIsOver) {
        ASSERT_FALSE(CardShown()) << "no swing, no readout";
        StepFrames(1);
    }
    // Swings at several moments, to the right and to the left.
    struct Case {
        double at;
        engine::KeyCode key;
    } cases[] = {{0.5, engine::KeyCode::Right}, {0.66, engine::KeyCode::Left},
                 {0.7, engine::KeyCode::Right}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        NextRelease();
        EXPECT_FALSE(CardShown()) << "the last ball's readout is gone";
        SwingAt(c.at, c.key);
        EXPECT_EQ(side, c.key == engine::KeyCode::Right ? S::Right : S::Left);
        ASSERT_TRUE(CardShown());
        const SwingVerdict v = JudgeSwing(windows, side, contact);
        const OutcomeClass cls = ClassOf(outcome);
        EXPECT_EQ(v.outcome, outcome) << "the verdict reads the windows as the match scores them";
        EXPECT_EQ(Shown(feedback->outcome), OutcomeWord(cls));
        EXPECT_EQ(Shown(feedback->shape), OutcomeShape(cls));
        EXPECT_EQ(Shown(feedback->timing), TimingWords(v));
        EXPECT_FALSE(Shown(feedback->timing).empty()) << "the shipped deliveries all have windows";
        EXPECT_EQ(feedback->outcome->color, feedback->ColorOf(cls));
        // It stays while the ball lasts and is gone once it ends.
        while (!game->bowlIsOver) {
            ASSERT_TRUE(CardShown()) << "at " << SinceRelease() << " s";
            StepFrames(1);
        }
        StepFrames(1);
        EXPECT_FALSE(CardShown());
        if (game->gameIsOver) break;
    }
}

TEST_F(SwingFeedbackSceneTest, ASwingBeforeTheReleaseIsTimedOnceTheBallIsBowled) {
    StartQuickMatch();
    NextRelease();
    while (!game->bowlIsOver) StepFrames(1);
    // The next ball begins (swinging is allowed again) a while before its delivery is drawn.
    ASSERT_TRUE(PlayUntil([&] { return !game->bowlIsOver; }));
    ASSERT_FALSE(game->swung);
    const int32_t drawn = game->ballsThrown;
    seen = false;
    Key(engine::KeyCode::Right);
    for (int frame = 0; frame < 120 && !seen; ++frame) StepFrames(1);
    ASSERT_TRUE(seen);
    ASSERT_EQ(game->ballsThrown, drawn) << "the contact came before the delivery was drawn";
    EXPECT_TRUE(CardShown());
    EXPECT_EQ(Shown(feedback->outcome), "MISS");
    EXPECT_EQ(Shown(feedback->timing), "EARLY") << "how early is known only at the release";
    NextRelease();
    ASSERT_TRUE(CardShown()) << "the drawing of this ball's delivery keeps its readout";
    StepFrames(1);
    const Pitch& pitch = *game->currentPitch();
    const SwingVerdict v =
        JudgeSwing(pitch.strikeTimes, S::Right, static_cast<float>(contactAt) - pitch.PitchStartTime());
    EXPECT_EQ(v.timing, T::Early);
    EXPECT_GT(v.hundredths, 100) << "well over a second before the ball arrives";
    EXPECT_EQ(Shown(feedback->timing), TimingWords(v));
    while (!game->bowlIsOver) StepFrames(1);
    StepFrames(1);
    EXPECT_FALSE(CardShown());
}

TEST_F(SwingFeedbackSceneTest, AWicketMarksItsBallCellUntilTheOverEnds) {
    // Only deliveries that go on to the stumps, left alone: every ball takes a wicket.
    auto& pitches = game->pitchData->pitches;
    std::erase_if(pitches, [](const Pitch& p) { return !p.hitsWicket; });
    ASSERT_FALSE(pitches.empty());
    auto marks = [&] {
        std::string shown;
        for (const auto& m : feedback->wicketMarks) shown += m && m->ActiveSelf() ? 'X' : '.';
        return shown;
    };
    EXPECT_EQ(marks(), "......");
    StartQuickMatch();
    const char* after[] = {"X.....", "XX....", "XXX...", "XXXX..", "XXXXX.", "......", "X....."};
    for (const char* expected : after) {
        SCOPED_TRACE(expected);
        NextRelease();
        ASSERT_TRUE(PlayUntil([&] { return game->bowlIsOver; }));
        StepFrames(1);
        EXPECT_EQ(marks(), expected);
        EXPECT_FALSE(CardShown()) << "no swing, no readout";
    }
    for (const auto& cell : game->uiInfo.runsPerBowl) EXPECT_EQ(cell->text, "-") << "the cells keep their texts";
}

TEST_F(SwingFeedbackSceneTest, ALateEdgeGivenOutAfterItsBallEndedMarksThatBall) {
    // The floater arrives so late that a late edge is given out (1.7 s after the contact)
    // once its ball has ended and the next one is counted.
    auto& pitches = game->pitchData->pitches;
    std::erase_if(pitches, [](const Pitch& p) { return p.name != "Floater"; });
    ASSERT_EQ(pitches.size(), 1u);
    float lo = 1e9f, hi = -1e9f;
    for (const auto& w : pitches[0].strikeTimes)
        if (w.hitType == H::outLeft2 || w.hitType == H::outRight2) {
            lo = std::min({lo, w.time.min, w.time.max});
            hi = std::max({hi, w.time.min, w.time.max});
        }
    ASSERT_LT(lo, hi) << "the floater has a late edge";
    ASSERT_GT(lo + 1.7f, 3.0f) << "its dismissal comes after the ball's end";
    auto marks = [&] {
        std::string shown;
        for (const auto& m : feedback->wicketMarks) shown += m && m->ActiveSelf() ? 'X' : '.';
        return shown;
    };
    auto out = [&] {
        int n = 0;
        for (const Player& p : game->playerTeam()->players) n += p.isOut ? 1 : 0;
        return n;
    };
    StartQuickMatch();
    // Two balls: a late edge on the first, left alone on the second (no stumps: no wicket).
    NextRelease();
    SwingAt((lo + hi) * 0.5 - 0.14, engine::KeyCode::Left);
    ASSERT_EQ(outcome, H::outLeft2);
    ASSERT_TRUE(PlayUntil([&] { return out() == 1; }));
    EXPECT_EQ(game->currentPitchInOver(), 1) << "given out after the first ball ended";
    StepFrames(1);
    EXPECT_EQ(marks(), "X.....") << "the ball of the edge, not the one after it";
    NextRelease();
    ASSERT_TRUE(PlayUntil([&] { return game->bowlIsOver; }));
    StepFrames(1);
    EXPECT_EQ(marks(), "X.....");
    // The same on the last ball of an over: its wicket is given once the over has ended,
    // and the new over's strip stays clear.
    while (game->currentPitchInOver() < 5) {
        NextRelease();
        ASSERT_TRUE(PlayUntil([&] { return game->bowlIsOver; }));
    }
    NextRelease();
    SwingAt((lo + hi) * 0.5 - 0.14, engine::KeyCode::Left);
    ASSERT_EQ(outcome, H::outLeft2);
    ASSERT_TRUE(PlayUntil([&] { return out() == 2; }));
    EXPECT_EQ(game->currentPitchInOver(), 0);
    StepFrames(1);
    EXPECT_EQ(marks(), "......");
}

TEST_F(SwingFeedbackSceneTest, TSwitchesTheReadoutOffAndOnForTheSession) {
    StartQuickMatch();
    NextRelease();
    SwingAt(0.6, engine::KeyCode::Right);
    ASSERT_TRUE(CardShown());
    Key(engine::KeyCode::T);
    EXPECT_FALSE(CardShown());
    EXPECT_TRUE(feedback->HasReadout());
    Key(engine::KeyCode::T);
    EXPECT_TRUE(CardShown()) << "the same ball's readout comes back";
    Key(engine::KeyCode::T);
    // Switched off, the next swing shows nothing, and a new match scene keeps it off.
    NextRelease();
    SwingAt(0.6, engine::KeyCode::Left);
    EXPECT_TRUE(feedback->HasReadout());
    EXPECT_FALSE(CardShown());
    LoadMatch();
    EXPECT_FALSE(SwingFeedback::enabled);
    StartQuickMatch();
    NextRelease();
    SwingAt(0.6, engine::KeyCode::Right);
    EXPECT_FALSE(CardShown());
    Key(engine::KeyCode::T);
    EXPECT_TRUE(CardShown());
    EXPECT_TRUE(SwingFeedback::enabled);
}

}  // namespace
}  // namespace cricket
