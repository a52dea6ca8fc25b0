// The match controller in the small scene built in code (support/match_fixture.h), on
// its own: a stand-in for the front end gives quick matches their targets; there is no
// tournament and no advert. The match with the front end is tested in tests/frontend.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/rectangle_transform.h"
#include "engine/input/input_system.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/rigid_body.h"
#include "game/game_manager.h"
#include "game/match_context.h"
#include "support/match_fixture.h"

namespace cricket {
namespace {

using engine::SceneObject;
using engine::Ref;
using engine::Text;
using H = HitData::HitType;
using S = Pitch::StrikeType;
using testing::StandardDelivery;
using testing::Window;

// What a quick match asks of the front end: the targets it draws from, as the tournament
// manager has them by default.
class StandInFrontEnd : public MatchContext {
public:
    // Hands out a pointer to the member, not a copy, so it is valid only as long as this object.
    const std::vector<int32_t>* QuickMatchTargets() const override { return &targets; }

    std::vector<int32_t> targets{8, 9, 11, 14, 18, 23, 29, 36, 44, 53};
};

class MatchTest : public testing::MatchFixture {
protected:
    void SetUp() override {
        MatchContext::Use(&context);
        MatchFixture::SetUp();
    }
    void TearDown() override {
        MatchFixture::TearDown();
        MatchContext::Use(nullptr);
    }

    StandInFrontEnd context;
};

// --- set-up and the scoreboard ----------------------------------------------------------

TEST_F(MatchTest, RowsAreStackedFromTheTopAndTheTemplateIsDestroyed) {
    Build();
    auto& rows = gm->uiInfo.batterPanels;
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_FALSE(gm->uiInfo.batterPanelTemplate) << "template destroyed";
    // The first, middle and last of the eleven rows. Row i covers the height from 1 - (i + 1)/11
    // to 1 - i/11, so row 0 touches the top edge and row 10 ends at 0.
    for (int i : {0, 5, 10}) {
        auto* rect = Row(i).Owner().GetRectangleTransform();
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->Parent(), gm->uiInfo.batterPanelContainer.Get());
        EXPECT_NEAR(rect->AnchorMax().y, 1.0f - i / 11.0f, 1e-6f);
        EXPECT_NEAR(rect->AnchorMin().y, 1.0f - (i + 1) / 11.0f, 1e-6f);
        EXPECT_EQ(rect->AnchorMin().x, 0.0f);
        EXPECT_EQ(rect->AnchorMax().x, 1.0f);
        // The offsets shrink the row inside its anchors by 2 at the sides and 1 above and below,
        // which is why the maximum is negative.
        EXPECT_EQ(rect->OffsetMin(), engine::Vector2(2, 1));
        EXPECT_EQ(rect->OffsetMax(), engine::Vector2(-2, -1));
        EXPECT_FALSE(Row(i).enableToHighlight->ActiveSelf());
        // Compares with some other row, since row 0 cannot be compared with itself; shared texts
        // would make one batter's score overwrite another's.
        EXPECT_NE(Row(i).tRuns.Get(), Row(i == 0 ? 1 : 0).tRuns.Get()) << "each row has texts of its own";
    }
    for (auto* hidden : {&gm->uiInfo.batOrderDisplayControl, &gm->uiInfo.gameplayDisplayControl,
                         &gm->uiInfo.ingameScoreboardEnable})
        EXPECT_FALSE(Shown(*hidden));
}

TEST_F(MatchTest, ChoosingTheSidesNamesRowsClearsOutsAndRecoloursTheKits) {
    Build();
    // An out flag left over from earlier play; choosing the side has to clear it, or NextBatter
    // would skip this player.
    teamData->teams[2].players[1].isOut = true;
    gm->SetBattingTeam(2);
    gm->SetFieldingTeam(1);
    EXPECT_EQ(T(gm->uiInfo.teamName), "Team 2");
    EXPECT_EQ(T(gm->uiInfo.teamShorthandName), "T2");
    EXPECT_EQ(T(gm->uiInfo.opposingTeamName), "Team 1");
    EXPECT_EQ(T(gm->uiInfo.opposingTeamShorthandName), "T1");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(T(Row(i).tName), "P2." + std::to_string(i));
    EXPECT_FALSE(teamData->teams[2].players[1].isOut);
    EXPECT_EQ(T(Row(0).tSR), "0");
    EXPECT_EQ(T(Row(0).tBalls), "(0)");
    EXPECT_EQ(batterMaterial->GetColor("_Primary"), teamData->teams[2].jersey);
    EXPECT_EQ(batterMaterial->GetColor("_Secondary"), teamData->teams[2].sleeve);
    EXPECT_EQ(batterMaterial->GetColor("_Skin"), teamData->teams[2].skin);
    EXPECT_EQ(fielderMaterial->GetColor("_Primary"), teamData->teams[1].jersey);
    EXPECT_FALSE(Errors());
}

// Index 3 is one past the end of a roster of three, and -1 lies below its start. Valid sides are
// chosen first so that the loop can show both choices survive a refused call.
TEST_F(MatchTest, ATeamIndexOutsideTheRosterIsReportedAndChangesNothing) {
    Build();
    gm->SetBattingTeam(0);
    gm->SetFieldingTeam(1);
    struct Case {
        std::function<void()> call;
        std::string message;
    } cases[] = {
        {[&] { gm->SetBattingTeam(3); }, "GameManager on 'Match': SetBattingTeam(3): team 3 is out of range; the roster has 3 teams"},
        {[&] { gm->SetFieldingTeam(-1); }, "GameManager on 'Match': SetFieldingTeam(-1): team -1 is out of range; the roster has 3 teams"},
    };
    for (auto& c : cases) {
        // Emptied for each case so that a message from the previous call cannot satisfy the check.
        log.Clear();
        c.call();
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, c.message)) << c.message;
        EXPECT_EQ(T(gm->uiInfo.teamName), "Team 0");
        EXPECT_EQ(gm->playerTeamIndex, 0);
        EXPECT_EQ(FieldIndex(), 1);
    }
}

TEST_F(MatchTest, RunRateIsRunsPerBallAndZeroBeforeABall) {
    Build();
    // No ball has been thrown, so the rate is the plain text 0 and nothing is divided by zero.
    gm->currentRuns(7);
    EXPECT_EQ(T(gm->uiInfo.runRate), "0");
    EXPECT_EQ(T(gm->uiInfo.currentRuns), "7");
    // The count is a plain field and updates no text; setting the runs afterwards is what works
    // out the rate, here 13 / 10 = 1.3. In the other order the old rate would stay on display.
    gm->ballsThrown = 10;
    gm->currentRuns(13);
    EXPECT_EQ(T(gm->uiInfo.runRate), "1.3");
    gm->ballsThrown = 3;
    // With balls thrown, a zero goes through the number formatting and reads 0.0, unlike the bare
    // 0 before the first ball.
    gm->currentRuns(0);
    EXPECT_EQ(T(gm->uiInfo.runRate), "0.0");
}

// Rounding comes before grouping and before the sign: 999.96 becomes 1,000.0 and gains a
// separator, and -0.01 rounds to 0.0 and loses its minus.
TEST(NumberText, OneOrTwoDecimalsWithThousandsSeparators) {
    struct Case {
        float value;
        int decimals;
        const char* text;
    } cases[] = {{1.3f, 1, "1.3"},       {150.0f, 2, "150.00"},     {1234.5f, 1, "1,234.5"}, {999.96f, 1, "1,000.0"},
                 {1234567.0f, 2, "1,234,567.00"}, {0.0f, 1, "0.0"}, {-1234.5f, 1, "-1,234.5"}, {-0.01f, 1, "0.0"}};
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.decimals), c.text) << c.value;
    // The rate is runs per hundred balls: 3 / 2 x 100 = 150.00, and 1 / 3 x 100 is cut to 33.33 by
    // the two decimals.
    EXPECT_EQ(BatterPanel::StrikeRateText(3, 2), "150.00");
    EXPECT_EQ(BatterPanel::StrikeRateText(1, 3), "33.33");
}

// Both setters refresh the rate, so it follows whichever figure changed last: 4 runs off 2 balls
// give 200.00, then 3 runs off the same 2 give 150.00.
TEST_F(MatchTest, StrikeRateWaitsForTheFirstBallFaced) {
    Build();
    BatterPanel& row = Row(0);
    row.Reset();
    row.Runs(4);
    EXPECT_EQ(T(row.tRuns), "4");
    EXPECT_EQ(T(row.tSR), "0") << "no ball faced yet";
    row.Balls(2);
    EXPECT_EQ(T(row.tBalls), "(2)");
    EXPECT_EQ(T(row.tSR), "200.00");
    row.Runs(3);
    EXPECT_EQ(T(row.tSR), "150.00");
    row.Fours(1);
    row.Sixes(2);
    row.FallOfWicket(27);
    EXPECT_EQ(T(row.tFours), "1");
    EXPECT_EQ(T(row.tSixes), "2");
    EXPECT_EQ(T(row.tFOW), "27");
    row.Reset();
    for (auto [text, expected] : std::vector<std::pair<Ref<Text>, std::string>>{
             {row.tRuns, "0"}, {row.tBalls, "(0)"}, {row.tSR, "0"}, {row.tFours, "0"}, {row.tSixes, "0"}, {row.tFOW, "0"},
             {row.tOutReason, ""}})
        EXPECT_EQ(T(text), expected);
    // The stored numbers must go back to zero along with the texts, or the next change would work
    // from old figures.
    EXPECT_EQ(row.Runs() + row.Balls() + row.Fours() + row.Sixes(), 0);
}

// --- the end of a ball --------------------------------------------------------------------

TEST_F(MatchTest, TheSixthBallEndsTheOverRotatesTheBowlerAndClearsTheCells) {
    Build();
    gm->SetBattingTeam(0);
    gm->SetFieldingTeam(2);
    // Overs are counted from 1 but shown as completed overs, so over 2 with five balls bowled
    // reads 1.5.
    gm->currentOver = 2;
    // The last of the three players in the fielding side, so the rotation has to wrap round to 0.
    gm->currentBowlerIndex = 2;
    gm->currentPitchInOver(5);
    EXPECT_EQ(T(gm->uiInfo.overStatus), "1.5");
    // Filled beforehand so that the dashes found later prove the cells were cleared at the end of
    // the over.
    for (auto& c : gm->uiInfo.runsPerBowl) c->text = "4";
    GameManager::EndBowl();
    EXPECT_EQ(T(gm->uiInfo.overStatus), "2.0");
    EXPECT_EQ(gm->currentOver, 3);
    EXPECT_EQ(gm->currentPitchInOver(), 0);
    EXPECT_EQ(gm->currentBowlerIndex, 0) << "rotates through the fielding side in roster order";
    EXPECT_EQ(T(gm->uiInfo.bowler), "P2.0");
    EXPECT_EQ(Cells(), std::vector<std::string>(6, "-"));
    EXPECT_TRUE(gm->bowlIsOver);
    EXPECT_FALSE(gm->gameIsOver);

    // In mid-over only the ball count moves on, so the status becomes 2.1 and the same bowler
    // stays.
    GameManager::EndBowl();  // an ordinary ball
    EXPECT_EQ(T(gm->uiInfo.overStatus), "2.1");
    EXPECT_EQ(gm->currentBowlerIndex, 0);
}

TEST_F(MatchTest, TheStaticOperationsDoNothingWithoutALiveController) {
    Build();
    gm->Owner().SetActive(true);
    engine::Destroy(gm->Owner());
    // Destruction takes effect with the frame. After it, single tests false, and the static calls
    // below must return without touching the dead controller or logging an error.
    Step();
    EXPECT_FALSE(GameManager::single);
    GameManager::EndBowl();
    GameManager::PitchNow();
    GameManager::HitNow();
    EXPECT_FALSE(Errors());
}

// --- batters --------------------------------------------------------------------------------

TEST_F(MatchTest, NextBatterBringsInTheFirstPairThenTheNextNotOutAndStopsAtTheLast) {
    // Four batters in the first squad leave room for an opening pair, two replacements and then a
    // search that finds nobody.
    Build({.squads = {4, 3, 3}});
    gm->SetBattingTeam(0);
    // An index of -1 means that no batter is in yet, which makes NextBatter bring in two players
    // instead of replacing one.
    gm->currentBatterIndex = -1;
    gm->otherBatterIndex = -1;
    // The results are checked without stepping a frame, so the routine has to do this work before
    // its first wait.
    gm->StartRoutine(gm->NextBatter());
    EXPECT_EQ(gm->currentBatterIndex, 0);
    EXPECT_EQ(gm->otherBatterIndex, 1);
    EXPECT_EQ(T(gm->uiInfo.currentBatter), "P0.0");
    EXPECT_EQ(T(gm->uiInfo.otherBatter), "P0.1");
    // The large score display copies the text of the batter's row, so it must be pointed at a new
    // row whenever the pair changes.
    EXPECT_EQ(gm->uiInfo.currentBatterScore->shadowTarget.Get(), Row(0).tRuns.Get());
    EXPECT_EQ(gm->uiInfo.otherBatterScore->shadowTarget.Get(), Row(1).tRuns.Get());

    auto& players = teamData->teams[0].players;
    // The striker (0) is out: the non-striker (1) takes strike, 2 comes in.
    players[0].isOut = true;
    gm->StartRoutine(gm->NextBatter());
    EXPECT_EQ(gm->currentBatterIndex, 1);
    EXPECT_EQ(gm->otherBatterIndex, 2);
    EXPECT_EQ(Row(0).colorThisToShowOutStatus->color, gm->uiInfo.outColor);
    EXPECT_EQ(Row(1).colorThisToShowOutStatus->color, engine::Color::White());
    // 1 out: 2 takes strike, the search skips 0 and wraps past the end to 3.
    players[1].isOut = true;
    players[3].isOut = false;
    gm->StartRoutine(gm->NextBatter());
    EXPECT_EQ(gm->currentBatterIndex, 2);
    EXPECT_EQ(gm->otherBatterIndex, 3);
    // 2 out with 3 the last one not out: 3 takes strike, nobody comes in, names stay.
    players[2].isOut = true;
    gm->StartRoutine(gm->NextBatter());
    EXPECT_EQ(gm->currentBatterIndex, 3);
    EXPECT_EQ(T(gm->uiInfo.currentBatter), "P0.2") << "not refreshed: nobody was left to come in";
}


// --- swings, shots and runs ---------------------------------------------------------------

TEST_F(MatchTest, AFourIsCountedAtContactShownASecondLaterAndCreditedTwoSecondsAfterContact) {
    Build();
    StartQuickMatch();
    // Release gives back the moment the ball left the hand, and the times passed to RunTo count
    // from it. Contact at 0.95 puts the score on display at 1.95 and credits it at 2.95; the
    // checks sit 0.01 s on either side of those moments.
    double r = Release();
    RunTo(r, 0.95);
    Contact(true);  // [0.9, 1.0] Left: fourLeftWall
    EXPECT_TRUE(gm->pitchWasHit);
    EXPECT_EQ(T(Row(0).tFours), "1") << "fours go up at contact";
    RunTo(r, 1.94);
    EXPECT_FALSE(Shown(gm->uiInfo.scoreThisHit->Owner()));
    RunTo(r, 1.96);
    EXPECT_TRUE(gm->uiInfo.scoreThisHit->Owner().ActiveSelf());
    EXPECT_EQ(T(gm->uiInfo.scoreThisHit), "4");
    EXPECT_EQ(T(gm->uiInfo.currentRuns), "0") << "not credited while shown";
    RunTo(r, 2.94);
    EXPECT_EQ(gm->currentRuns(), 0);
    RunTo(r, 2.96);
    EXPECT_FALSE(gm->uiInfo.scoreThisHit->Owner().ActiveSelf());
    EXPECT_EQ(T(gm->uiInfo.currentRuns), "4");
    EXPECT_EQ(Cells()[0], "4");
    EXPECT_EQ(T(Row(0).tRuns), "4");
    EXPECT_EQ(T(Row(0).tBalls), "(1)");
    EXPECT_EQ(T(Row(0).tSR), "400.00");
    // Runs are credited at 2.95, but the ball ends at 3.0, so for a moment the score has changed
    // and the over has not.
    EXPECT_EQ(T(gm->uiInfo.overStatus), "0.0");
    RunTo(r, 3.01);
    EXPECT_EQ(T(gm->uiInfo.overStatus), "0.1");
    // One ball has been thrown by now, so the rate is 4 / 1.
    EXPECT_EQ(T(gm->uiInfo.runRate), "4.0");
}

TEST_F(MatchTest, ASixRelaunchesTheBallFromTheShotTable) {
    Build();
    StartQuickMatch();
    double r = Release();
    auto& ball = gm->ball->Owner();
    EXPECT_TRUE(ball.ActiveSelf()) << "shown at release";
    // The delivery's own launch values, noted so that the change at contact can be told apart from
    // them.
    EXPECT_EQ(ball.GetComponent<engine::RigidBody>()->Velocity(), engine::Vector3(0, 0, -10));
    EXPECT_EQ(ball.GetComponent<engine::ConstantForce>()->force, engine::Vector3(0, -1, 0));
    RunTo(r, 0.7);
    Contact(false);  // [0.6, 0.8] Either: sixLeftFront (3)
    // Contact replaces position, velocity and constant force together. If one were left alone, the
    // shot would still carry part of the delivery, such as its -10 along z or its downward force.
    EXPECT_EQ(ball.GetTransform().Position(), engine::Vector3(0, 1, 0));
    EXPECT_EQ(ball.GetComponent<engine::RigidBody>()->Velocity(), engine::Vector3(3, 5, 5));
    EXPECT_EQ(ball.GetComponent<engine::ConstantForce>()->force, engine::Vector3(0, 0, 1));
    EXPECT_EQ(T(Row(0).tSixes), "1");
    // Contact at 0.7 plus the two seconds before crediting is 2.7, so the six runs are in by 2.75.
    RunTo(r, 2.75);
    EXPECT_EQ(gm->currentRuns(), 6);
    EXPECT_EQ(T(Row(0).tRuns), "6");
}

TEST_F(MatchTest, AMissScoresNothingAndLeavesTheBallAlone) {
    Build();
    StartQuickMatch();
    double r = Release();
    // No scoring window covers 0.5 s after release, so this swing finds nothing to hit.
    RunTo(r, 0.5);
    auto* body = gm->ball->Owner().GetComponent<engine::RigidBody>();
    const engine::Vector3 before = body->Velocity();
    Contact(true);
    EXPECT_FALSE(gm->pitchWasHit);
    EXPECT_EQ(body->Velocity(), before) << "not relaunched";
    FinishBall();
    // Goes beyond the two-second delay that a scoring shot would need, so runs credited late would
    // still be caught.
    Run(2.5f);
    EXPECT_EQ(gm->currentRuns(), 0);
    EXPECT_EQ(T(Row(0).tBalls), "(1)") << "the ball counts as faced";
    EXPECT_EQ(Cells()[0], "-");
    EXPECT_FALSE(Errors());
}

// The strike passes to batter 1 at contact and is back with 0 when the runs are in. The three runs
// therefore have to go to the batter who hit the ball, not to whoever is on strike in between.
TEST_F(MatchTest, AThreeKeepsTheStrikerAndCreditsTheHitter) {
    Build();
    StartQuickMatch();
    double r = Release();
    RunTo(r, 0.95);
    Contact(false);  // [0.9, 1.0] Right: threeRight
    EXPECT_EQ(gm->currentBatterIndex, 1) << "the batters cross at once";
    RunTo(r, 2.96);
    EXPECT_EQ(gm->currentBatterIndex, 0);
    EXPECT_EQ(gm->otherBatterIndex, 1);
    EXPECT_EQ(T(Row(0).tRuns), "3");
    EXPECT_EQ(T(Row(1).tRuns), "0");
    EXPECT_EQ(T(gm->uiInfo.currentBatter), "P0.0");
    double r2 = Release();
    EXPECT_EQ(gm->currentBatterIndex, 0) << "still on strike for the next ball";
    // The second ball has just been released and has not ended, so a ball counts as faced by the
    // time it is released.
    EXPECT_EQ(T(Row(0).tBalls), "(2)");
    (void)r2;
}

// A shot struck at 2.0 is credited at 4.0, a second after its ball ended, so its runs go into the
// cell that is current by then. After the first ball that is cell 1; after the sixth the over has
// rolled on, the cells are cleared and the runs land in cell 0.
TEST_F(MatchTest, ALateShotLandsInTheNextBallsCell) {
    struct Case {
        int ballsBefore;  // balls already bowled in the over
        int cell;         // where the late four lands
    } cases[] = {{0, 1}, {5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ballsBefore);
        // Both cases share one test body, so the scene is rebuilt by hand to keep runs and cells
        // of the first out of the second.
        TearDown();
        SetUp();
        Build();
        StartQuickMatch();
        gm->currentPitchInOver(c.ballsBefore);
        double r = Release();
        RunTo(r, 2.0);
        Contact(true);  // [1.5, 2.5]: fourRightWall, credited at 4.0, after the ball ended at 3.0
        RunTo(r, 3.5);
        EXPECT_EQ(gm->currentRuns(), 0);
        RunTo(r, 4.01);
        EXPECT_EQ(gm->currentRuns(), 4);
        std::vector<std::string> expected(6, "-");
        expected[static_cast<size_t>(c.cell)] = "4";
        EXPECT_EQ(Cells(), expected);
    }
}

TEST_F(MatchTest, OneSwingPerBallAndNoneBeforeTheFirstBall) {
    Build();
    // Swings are refused until a ball is in play, so this leaves no play message in the log.
    gm->SwingLeft();
    EXPECT_EQ(Count("Batter plays SwingLeft"), 0) << "no swing before the first ball";
    StartQuickMatch();
    double r = Release();
    EXPECT_TRUE(Shown(gm->uiInfo.gameplayDisplayControl));
    gm->SwingRight();
    EXPECT_FALSE(Shown(gm->uiInfo.gameplayDisplayControl));
    EXPECT_EQ(gm->currentStrike, S::Right);
    // The first swing settles the ball: neither a direct call nor the arrow key may start another
    // or change currentStrike.
    gm->SwingLeft();
    input->Queue(engine::InputEvent::KeyDown(engine::KeyCode::Left));
    Step();
    EXPECT_EQ(Count("Batter plays SwingRight"), 1);
    EXPECT_EQ(Count("Batter plays SwingLeft"), 0);
    EXPECT_EQ(gm->currentStrike, S::Right);
    (void)r;
    FinishBall();
    Release();
    // The key has been down since the previous ball. It is let go and a frame is stepped first, so
    // that the next KeyDown arrives as a new press.
    input->Queue(engine::InputEvent::KeyUp(engine::KeyCode::Left));
    Step();
    input->Queue(engine::InputEvent::KeyDown(engine::KeyCode::Left));
    Step();
    EXPECT_EQ(Count("Batter plays SwingLeft"), 1) << "the left arrow swings on the next ball";
    EXPECT_EQ(gm->currentStrike, S::Left);
}

// --- dismissals -------------------------------------------------------------------------------

TEST_F(MatchTest, AnOutShotIsBowledByTheBowlerWithTheFallOfWicket) {
    Build();
    StartQuickMatch();
    double r = Release();
    // Set after the release, so these 5 runs are the team's score when the wicket falls.
    gm->currentRuns(5);
    RunTo(r, 0.35);
    Contact(true);  // [0.3, 0.4]: outLeft
    const std::string bowler = gm->currentBowler()->name;
    RunTo(r, 1.34);
    EXPECT_FALSE(gm->uiInfo.enableToShowOut->ActiveSelf());
    RunTo(r, 1.36);
    EXPECT_TRUE(gm->uiInfo.enableToShowOut->ActiveSelf()) << "announced a second after the event";
    // While the dismissal is being announced the player is not yet marked out; the flag, reason
    // and fall of wicket are in place once the announcement has gone.
    EXPECT_FALSE(teamData->teams[0].players[0].isOut);
    RunTo(r, 2.06);
    EXPECT_FALSE(gm->uiInfo.enableToShowOut->ActiveSelf());
    EXPECT_EQ(T(Row(0).tOutReason), "Bowled by " + bowler);
    EXPECT_EQ(T(Row(0).tFOW), "5");
    EXPECT_TRUE(teamData->teams[0].players[0].isOut);
    // The next ball brings in the next batter; the dismissed row is tinted.
    Release();
    // The replacement waits for the next ball: the non-striker moves up to strike, and player 2
    // comes in beside him.
    EXPECT_EQ(gm->currentBatterIndex, 1);
    EXPECT_EQ(gm->otherBatterIndex, 2);
    EXPECT_EQ(Row(0).colorThisToShowOutStatus->color, gm->uiInfo.outColor);
    EXPECT_EQ(T(gm->uiInfo.numberOut), "1");
}

// The delivery would hit the stumps at 1.5 s, but contact at 0.35 s cancels that check. The
// picture of the wicket stays as it was, and the dismissal comes from the shot alone.
TEST_F(MatchTest, AStruckBallStopsTheStumpsCheckEvenWhenTheShotIsOut) {
    Pitch straight = StandardDelivery();
    straight.hitsWicket = true;
    straight.hitsWicketAtTime = 1.5f;
    // The altered delivery is the sole one in the list, so whichever way the controller chooses,
    // it bowls this one.
    Build({.deliveries = {straight}});
    StartQuickMatch();
    double r = Release();
    RunTo(r, 0.35);
    Contact(true);  // outLeft, before the stumps at 1.5
    RunTo(r, 3.5);
    EXPECT_EQ(gm->uiInfo.wicketImage->sprite.Get(), gm->uiInfo.wicketNormal.Get());
    EXPECT_EQ(T(Row(0).tOutReason), "Bowled by " + gm->currentBowler()->name);
}

TEST_F(MatchTest, SwingWindowsAreSearchedInOrderBySideWithInclusiveEnds) {
    Pitch p;
    p.strikeTimes = {Window(0.2f, 0.4f, S::Left, H::fourLeftWall), Window(0.3f, 0.5f, S::Either, H::sixRightBack),
                     Window(0.9f, 0.7f, S::Right, H::threeRight)};
    Build({.deliveries = {p}});
    // The test works on the delivery held by the match data, not on the local p, which served to
    // build the scene.
    Pitch& pitch = gm->pitchData->pitches[0];
    pitch.Execute(gm->ball->Owner());
    const double release = Now();
    struct Case {
        double t;
        S side;
        H expected;
    } cases[] = {
        {0.30, S::Left, H::fourLeftWall},   // overlapping windows: the earlier wins
        {0.30, S::Right, H::sixRightBack},  // the Left window ignores a right swing; the search goes on
        {0.45, S::Left, H::sixRightBack},   // Either answers both sides
        {0.50, S::Right, H::sixRightBack},  // the upper end counts
        {0.60, S::Left, H::NONE},
        {0.70, S::Right, H::threeRight},    // ends given in reverse order; the lower end counts
        {0.80, S::Left, H::NONE},
        {0.91, S::Right, H::NONE},
    };
    // The cases are listed in rising time because one clock runs through all of them and cannot be
    // turned back.
    for (const auto& c : cases) {
        RunTo(release, c.t);
        EXPECT_EQ(pitch.AttemptHit(c.side), c.expected) << "t = " << c.t << ", side " << static_cast<int>(c.side);
    }
    pitch.Execute(gm->ball->Owner());
    EXPECT_EQ(pitch.AttemptHit(S::Left), H::NONE) << "a second release restarts the clock";
    EXPECT_FLOAT_EQ(pitch.PitchStartTime(), static_cast<float>(Now()));
}

// --- the match routine ------------------------------------------------------------------------

TEST_F(MatchTest, FourOversEndTheInningsAfterTheTwentyFourthBallAndALossReloads) {
    Build();
    StartQuickMatch();
    EXPECT_TRUE(gm->uiInfo.ingameScoreboardEnable->ActiveSelf()) << "a quick match shows the scoreboard at once";
    // The target is drawn from the front end's list, so the test reads it back instead of
    // expecting a fixed number.
    const int target = gm->nonTourneyRR;
    EXPECT_EQ(T(gm->uiInfo.requiredRuns), std::to_string(target));
    for (int ball = 1; ball <= 24; ++ball) {
        Release();
        FinishBall();
        if (ball == 6) {
            EXPECT_EQ(T(gm->uiInfo.overStatus), "1.0");
        }
    }
    EXPECT_EQ(T(gm->uiInfo.overStatus), "4.0");
    EXPECT_TRUE(gm->gameIsOver);
    EXPECT_TRUE(RunUntil([&] { return gm->uiInfo.enableToShowLoss->ActiveSelf(); }, 2.0f));
    EXPECT_EQ(gm->ballsThrown, 24);
    EXPECT_FALSE(gm->uiInfo.ingameScoreboardEnable->ActiveSelf());
    // The batting order is shown ahead of every ball, so a further second without it shows that
    // the match routine has stopped.
    Run(1.0f);
    EXPECT_FALSE(Shown(gm->uiInfo.batOrderDisplayControl)) << "no 25th ball";
    EXPECT_TRUE(GameManager::single);
    Tap();
    // After the reload the old controller must not be used any more, so the checks go through the
    // static reference and a search by name.
    EXPECT_FALSE(GameManager::single) << "the scene was reloaded";
    EXPECT_NE(SceneObject::Find("Fresh"), nullptr);
}

// With two batters, one dismissal leaves nobody to form a pair, so the innings closes after a
// single ball although overs remain.
TEST_F(MatchTest, TheInningsEndsWhenOnlyOneBatterIsLeft) {
    Build({.squads = {2, 3, 3}});
    StartQuickMatch();
    double r = Release();
    RunTo(r, 0.35);
    Contact(true);  // out
    FinishBall();
    Run(1.0f);
    EXPECT_TRUE(gm->gameIsOver);
    EXPECT_TRUE(gm->uiInfo.enableToShowLoss->ActiveSelf());
    EXPECT_EQ(gm->ballsThrown, 1);
    EXPECT_EQ(T(gm->uiInfo.numberOut), "1");
    EXPECT_FALSE(Errors());
}

TEST_F(MatchTest, BrokenPreconditionsAreReportedAndStartNoMatch) {
    // The second side is left without players so that it can be chosen validly and still fail when
    // the match starts.
    Build({.squads = {3, 0, 3}});
    gm->StartGame();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "GameManager on 'Match': StartGame: no batting side was chosen (SetBattingTeam); no match"));
    EXPECT_FALSE(gm->IsMatchRunning());
    gm->SetBattingTeam(0);
    gm->SetFieldingTeam(1);
    gm->StartMatch();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "GameManager on 'Match': the fielding side 'Team 1' has no players; no match"));
    EXPECT_FALSE(gm->IsMatchRunning());
    // A refused start leaves the controller usable: correcting the fielding side is enough for the
    // next StartMatch to succeed.
    gm->SetFieldingTeam(2);
    gm->StartMatch();
    EXPECT_TRUE(gm->IsMatchRunning());
    log.Clear();
    // A second start during a match draws a warning rather than an error.
    gm->StartGame();
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "GameManager on 'Match': StartGame ignored: a match is already running"));
}

TEST_F(MatchTest, WithoutAFrontEndThereIsNoTournamentAndQuickMatchesHaveNoTarget) {
    // Withdraws the context that SetUp installed, and does so before Build, so the controller
    // never sees a front end. The tournament is refused outright, while the quick match reports
    // the missing targets and sets the target to 0.
    MatchContext::Use(nullptr);
    Build();
    gm->SetBattingTeam(0);
    gm->SetFieldingTeam(1);
    gm->SetTournamentMode(true);
    gm->StartGame();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "GameManager on 'Match': StartGame: a tournament needs a TournamentManager in the scene; no match"));
    EXPECT_FALSE(gm->IsMatchRunning());
    gm->SetTournamentMode(false);
    gm->StartGame();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "GameManager on 'Match': there are no targets "
                                                 "(TournamentManager.runsRequiredProgression); the target is 0"));
    EXPECT_EQ(T(gm->uiInfo.requiredRuns), "0");
}

// A ball with nothing to deliver must still end and be counted, or the match would hang waiting
// for it. The error is logged once even though three balls meet the same problem.
TEST_F(MatchTest, WithoutDeliveriesEachBallEndsAtOnceWithOneError) {
    Build({.deliveries = {}});
    StartQuickMatch();
    for (int ball = 1; ball <= 3; ++ball) {
        EXPECT_TRUE(RunUntil([&] { return Shown(gm->uiInfo.batOrderDisplayControl); }));
        Run(0.25f);
        Tap();
        EXPECT_TRUE(RunUntil([&] { return gm->currentPitchInOver() == ball; }, 3.0f));
    }
    auto texts = log.Texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("there are no deliveries") != std::string::npos; }),
              1);
}

// The other tests drive release and contact through the fixture's helpers; here the messages in
// the animation frames have to do it, so the figures, the static calls and the delivery are tested
// as one chain.
TEST_F(MatchTest, TheFiguresAnimationMessagesReleaseTheBallAndMakeContact) {
    Build();
    sheet->animations = {Animation("Pitch", "PitchNow"), Animation("SwingLeft", "HitNow"), Animation("SwingRight", "HitNow")};
    StartQuickMatch();
    EXPECT_TRUE(RunUntil([&] { return Shown(gm->uiInfo.batOrderDisplayControl); }));
    Run(0.25f);
    Tap();
    EXPECT_TRUE(RunUntil([&] { return gm->ball->Owner().ActiveSelf(); }, 3.0f)) << "released by the bowler's frame";
    // Without the Release helper the start time is read from the delivery itself, since the
    // bowler's frame decides when that is.
    const double release = gm->currentPitch()->PitchStartTime();
    // Contact comes two frames (2/18 s) into the swing: swing 0.55 s after release.
    RunTo(release, 0.55);
    // Contact falls at about 0.55 + 0.11 = 0.66 s, inside the window from 0.6 to 0.8 that gives a
    // six to either side. The time of the swing itself would miss it.
    gm->SwingLeft();
    EXPECT_TRUE(RunUntil([&] { return T(Row(0).tSixes) == "1"; }, 0.5f));
    FinishBall();
    EXPECT_NEAR(Now() - release, 3.0, 0.02);
    Run(0.1f);
    EXPECT_EQ(gm->currentRuns(), 6);
}

// A controller with no rows, widgets, ball or figures has to report the gaps and still count its
// balls. Two balls are played so that the same problems come up twice.
TEST_F(MatchTest, AHalfBuiltSceneReportsWhatIsMissingOnceAndPlaysOn) {
    Build();
    auto& object = SceneObject::Create("Bare");
    auto& bare = object.AddComponent<GameManager>();
    bare.SetBattingTeam(0);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "GameManager on 'Bare': there is no scoreboard row for batter 0 of 'Team 0' (0 rows)"));
    // The deliveries are borrowed from the complete scene, so that each ball reaches its launch
    // instead of ending at once for lack of a delivery.
    bare.pitchData = gm->pitchData;
    bare.swingLeftAnimation = "SwingLeft";
    bare.SetFieldingTeam(1);
    Step();  // its first frame: no rows, no widgets
    // Messages from choosing sides and from the first frame are dropped, leaving those of the
    // match itself for the count below.
    log.Clear();
    bare.StartGame();
    ASSERT_TRUE(bare.IsMatchRunning());
    for (int ball = 1; ball <= 2; ++ball) {
        Run(0.3f);
        Tap();
        EXPECT_TRUE(RunUntil([&] { return bare.ballsThrown == ball; }, 3.0f));
        // A static call with no argument, so the loop depends on it reaching the bare controller
        // and not the complete one built first.
        GameManager::PitchNow();  // no ball to launch: the delivery still ends
        bare.SwingLeft();         // no batter figure
        EXPECT_TRUE(RunUntil([&] { return bare.currentPitchInOver() == ball; }, 3.5f));
    }
    auto texts = log.Texts();
    std::set<std::string> distinct(texts.begin(), texts.end());
    // A message logged twice would appear once in the set but twice in the list, and the sizes
    // would differ.
    EXPECT_EQ(distinct.size(), texts.size()) << "each problem once per match";
    for (const char* problem : {"there is no ball to bowl", "there is no figure to play 'Pitch'",
                                "there is no figure to play 'SwingLeft'", "there is no ball cell 0"})
        EXPECT_TRUE(log.Contains(problem)) << problem;
}

}  // namespace
}  // namespace cricket
