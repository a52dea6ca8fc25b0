// One-button batting: the stored option read with its bad values, the side a delivery is
// best played on, and the match controller playing that side whichever swing comes. The
// nets are tested with the shipped scene (tests/frontend/nets_scene_test.cpp).

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/os/preferences.h"
#include "game/game_manager.h"
#include "game/match_context.h"
#include "game/one_button_batting.h"
#include "game/swing_timing.h"
#include "support/engine_fixture.h"
#include "support/log_checks.h"
#include "support/match_fixture.h"

namespace cricket {
namespace {

using engine::Preferences;
using H = HitData::HitType;
using S = Pitch::StrikeType;
using testing::Window;

// Checks one-button batting at three levels: the stored switch, the choice of side from a
// delivery's strike windows, and a delivery played through the match controller. The right-best
// and left-best window lists serve both the direct BestSide checks and the match test, so the side
// chosen and the side played are held against the same data. The match test stores the option,
// builds the match, swings once, and reads the side from the controller, the log and the contact
// event.
class OneButtonOptionTest : public engine::testing::EngineTest {};

// No entry and a stored 0 are both off without a word. The float 1.0 and the text "1" look like a
// one but count as damaged, so the type matters as much as the value.
TEST_F(OneButtonOptionTest, OnlyTheStoredOneSwitchesItOnAndAnythingElseIsOffWithAWarning) {
    struct Case {
        const char* what;
        std::function<void()> store;
        bool on;
        bool warned;
    } cases[] = {
        {"no entry", [] {}, false, false},
        {"0", [] { Preferences::SetInt(OneButtonBatting::kKey, 0); }, false, false},
        {"1", [] { Preferences::SetInt(OneButtonBatting::kKey, 1); }, true, false},
        {"2", [] { Preferences::SetInt(OneButtonBatting::kKey, 2); }, false, true},
        {"-1", [] { Preferences::SetInt(OneButtonBatting::kKey, -1); }, false, true},
        {"the lowest int", [] { Preferences::SetInt(OneButtonBatting::kKey, INT32_MIN); }, false, true},
        {"a float", [] { Preferences::SetFloat(OneButtonBatting::kKey, 1.0f); }, false, true},
        {"a string", [] { Preferences::SetString(OneButtonBatting::kKey, "1"); }, false, true},
    };
    for (const Case& c : cases) {
        Preferences::DeleteAll();
        c.store();
        // Cleared after the store is prepared, so that the searches below see only what Read logs.
        log.Clear();
        EXPECT_EQ(OneButtonBatting::Read(), c.on) << c.what;
        EXPECT_EQ(log.Contains("options.oneButtonBatting"), c.warned) << c.what;
        if (c.warned) {
            EXPECT_TRUE(log.Contains("the default 0 is used")) << c.what;
        }
    }
}

// A delivery best played to the right (a six there, a two at best to the left), one best
// to the left, and one whose windows are open to either side alike.
const std::vector<Pitch::StrikeTime> kRightBest = {
    Window(0.5f, 0.7f, S::Left, H::twoLeftFielder), Window(0.55f, 0.65f, S::Right, H::sixRightFront),
    Window(0.4f, 0.55f, S::Right, H::fourRightWall)};
// The window to the right is the wider one, 0.5 to 0.7 against 0.55 to 0.65, but it ends in an
// out, so the choice has to follow the outcome and not the width.
const std::vector<Pitch::StrikeTime> kLeftBest = {
    Window(0.55f, 0.65f, S::Left, H::sixLeftFront), Window(0.5f, 0.7f, S::Right, H::outRight)};
const std::vector<Pitch::StrikeTime> kEither = {Window(0.55f, 0.65f, S::Either, H::sixLeftBack)};

TEST(BestSideTest, TheSideReachingTheHigherClassAndTheMomentFromTheMiddleOfItsBest) {
    EXPECT_EQ(BestSide(kRightBest), S::Right);
    EXPECT_EQ(BestSide(kLeftBest), S::Left);
    EXPECT_EQ(BestSide(kEither), S::Right) << "a tie plays to the right";
    // With no windows neither side is better, so the tie rule applies here too.
    EXPECT_EQ(BestSide({}), S::Right);
    // The moment is measured from the middle of the best window. Both lists have their six at 0.55
    // to 0.65, middle 0.60, so 0.52 gives -0.08 and 0.70 gives 0.10.
    EXPECT_NEAR(FromBestMoment(kRightBest, 0.60f), 0.0f, 1e-5f);
    EXPECT_NEAR(FromBestMoment(kRightBest, 0.52f), -0.08f, 1e-5f) << "early is negative";
    EXPECT_NEAR(FromBestMoment(kLeftBest, 0.70f), 0.10f, 1e-5f) << "late is positive";
    EXPECT_TRUE(std::isnan(FromBestMoment({}, 0.6f))) << "no window, no moment";
}

class OneButtonMatchTest : public testing::MatchFixture {
protected:
    void SetUp() override {
        // The context is set before the base SetUp, so the match is prepared with this target
        // list, and it is removed after the base TearDown because it is a member of this fixture
        // and ends with it.
        MatchContext::Use(&context);
        MatchFixture::SetUp();
    }
    void TearDown() override {
        MatchFixture::TearDown();
        MatchContext::Use(nullptr);
    }
    class Targets : public MatchContext {
    public:
        // The returned pointer leads into this object, so it is valid only while the context
        // lives.
        const std::vector<int32_t>* QuickMatchTargets() const override { return &targets; }
        std::vector<int32_t> targets{30};
    } context;
    std::vector<H> outcomes;
    // The handler is kept as a member because the same object is needed to subscribe and to
    // unsubscribe.
    engine::Event<const Pitch&, S, float, H>::Handler record{
        [this](const Pitch&, S, float, H outcome) { outcomes.push_back(outcome); }};
};

TEST_F(OneButtonMatchTest, EitherSwingPlaysTheBestSideWhenOnAndItsOwnSideWhenOff) {
    // With the option on, each window list is played with both swings and must give one result.
    // With it off, the swing is the worse side each time, a two or an out, so a best-side choice
    // left on by mistake could not pass.
    struct Case {
        bool on;
        std::vector<Pitch::StrikeTime> windows;
        bool swingLeft;
        S played;
        H outcome;
    } cases[] = {
        {true, kRightBest, true, S::Right, H::sixRightFront},
        {true, kRightBest, false, S::Right, H::sixRightFront},
        {true, kLeftBest, false, S::Left, H::sixLeftFront},
        {true, kLeftBest, true, S::Left, H::sixLeftFront},
        {false, kRightBest, true, S::Left, H::twoLeftFielder},
        {false, kLeftBest, false, S::Right, H::outRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.on ? "on, " : "off, ") + (c.swingLeft ? "left swing" : "right swing"));
        // Every case gets a fresh match. The first pass ends the SetUp that the test framework
        // ran, and the framework's own TearDown ends the last one. The off cases store nothing, so
        // they also depend on this restart to drop the 1 stored by earlier cases.
        TearDown();
        SetUp();
        if (c.on) Preferences::SetInt(OneButtonBatting::kKey, 1);
        Pitch pitch = testing::StandardDelivery();
        pitch.strikeTimes = c.windows;
        Build({.deliveries = {pitch}});
        EXPECT_EQ(gm->OneButtonBatting(), c.on);
        outcomes.clear();
        GameManager::onSwingContact.Subscribe(record);
        StartQuickMatch();
        const double release = Release();
        // At 0.6 seconds both sixes are at their middle and the two and the out are open as well,
        // so a swing to either side meets a window. The four, open from 0.4 to 0.55, is already
        // over.
        RunTo(release, 0.6);
        Contact(c.swingLeft);
        EXPECT_EQ(gm->currentStrike, c.played);
        // The log line shows that the batter's movement goes to the side that was scored, and that
        // it is started once.
        EXPECT_EQ(Count(std::string("Batter plays ") + (c.played == S::Left ? "SwingLeft" : "SwingRight")), 1);
        // Unsubscribed before the assertion, which leaves the function when it fails and would
        // otherwise leave this fixture's handler on a static event.
        GameManager::onSwingContact.Unsubscribe(record);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0], c.outcome);
    }
}

}  // namespace
}  // namespace cricket
