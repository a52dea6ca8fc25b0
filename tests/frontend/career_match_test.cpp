// The shipped match scene and the career record: a match is recorded as its final
// scoreboard shows it, once the runs of its last shot are in (they come two seconds after
// contact, which can be after the innings has ended), also when the scene goes first; a
// match left before its end is not recorded.

#include <gtest/gtest.h>

#include "game/career_store.h"
#include "support/shipped_match.h"

namespace cricket {
namespace {

class CareerMatchTest : public testing::ShippedMatch {
protected:
    // Plays balls without swinging until one can be struck for four or six late enough that
    // its runs come after the ball's end; makes it the innings' last ball and strikes it so.
    // The runs it scores.
    int32_t StrikeALateLastBall() {
        game->oversPerGame = 50;  // room for as many balls as it takes
        for (int ball = 0; ball < 60; ++ball) {
            NextRelease();
            const auto aim = Aim([](H h) { return h <= H::fourLeftWall; });
            if (!aim || aim->second < 1.1f) continue;
            game->currentOver = game->oversPerGame;
            game->currentPitchInOver(5);
            const H struck = SwingToMeet(aim->first, aim->second);
            EXPECT_LE(struck, H::fourLeftWall) << "aimed at a four or a six";
            return struck <= H::sixLeftFront ? 6 : 4;
        }
        ADD_FAILURE() << "no delivery to strike late";
        return 0;
    }
    // The match as the scoreboard shows it.
    CareerMatch Scoreboard() const {
        CareerMatch m;
        m.runs = game->currentRuns();
        m.balls = game->ballsThrown;
        for (const auto& r : game->uiInfo.batterPanels)
            if (const BatterPanel* row = r.Get()) {
                m.sixes += row->Sixes();
                m.fours += row->Fours();
            }
        return m;
    }
    static void ExpectRecorded(const CareerRecord& r, const CareerMatch& shown) {
        ASSERT_EQ(r.overall.matchesPlayed, 1);
        EXPECT_EQ(r.overall.runs, shown.runs);
        EXPECT_EQ(r.overall.ballsFaced, shown.balls);
        EXPECT_EQ(r.overall.sixes, shown.sixes);
        EXPECT_EQ(r.overall.fours, shown.fours);
        ASSERT_EQ(r.recent.size(), 1u);
        EXPECT_EQ(r.recent[0].runs, shown.runs);
    }
};

TEST_F(CareerMatchTest, TheLastShotsRunsAreInTheRecordThoughTheyComeAfterTheInningsEnds) {
    StartQuickMatch(2);
    const int32_t runs = StrikeALateLastBall();
    const int32_t before = game->currentRuns();
    ASSERT_TRUE(PlayUntil([&] { return game->gameIsOver && !game->uiInfo.ingameScoreboardEnable->ActiveSelf(); }));
    EXPECT_EQ(game->currentRuns(), before) << "the innings ended before the shot's runs came";
    EXPECT_EQ(CareerStore::Load().overall.matchesPlayed, 0) << "not recorded while the shot is being counted";
    ASSERT_TRUE(PlayUntil([&] { return game->currentRuns() == before + runs; }, 3.0f));
    StepFrames(2);
    const CareerRecord recorded = CareerStore::Load();
    ExpectRecorded(recorded, Scoreboard());
    EXPECT_EQ(recorded.teams.at(0).team, game->playerTeam()->name);
}

TEST_F(CareerMatchTest, AMatchEndedIsRecordedWhenTheSceneGoesBeforeItsLastShotIsCounted) {
    StartQuickMatch(2);
    StrikeALateLastBall();
    ASSERT_TRUE(PlayUntil([&] { return game->gameIsOver && !game->uiInfo.ingameScoreboardEnable->ActiveSelf(); }));
    const CareerMatch shown = Scoreboard();
    LoadMatch();  // the menu button, say, before the runs came
    ExpectRecorded(CareerStore::Load(), shown);
}

TEST_F(CareerMatchTest, AMatchLeftBeforeItsEndIsNotRecorded) {
    StartQuickMatch(2);
    NextRelease();
    StepSeconds(4.0f);
    ASSERT_GT(game->ballsThrown, 0);
    LoadMatch();
    EXPECT_EQ(CareerStore::Load(), CareerRecord{});
}

}  // namespace
}  // namespace cricket
