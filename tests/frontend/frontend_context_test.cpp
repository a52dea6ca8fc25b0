// The match controller in the small scene built in code (support/match_fixture.h) with
// the front end around it: the adverts the match asks for at fixed moments, the quick
// match's targets drawn from the tournament's progression, and the matches of a
// tournament run.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "frontend/frontend_types.h"
#include "frontend/tournament_manager.h"
#include "game/game_manager.h"
#include "support/match_fixture.h"

namespace cricket {
namespace {

using engine::SceneObject;
using testing::StandardDelivery;

// Adds a TournamentManager to the match scene and keeps a pointer to it, so that tests can read or
// replace the progression and the pools before a match starts.
class MatchTest : public testing::MatchFixture {
protected:
    // The match's own types are registered through the base call; an override without it would
    // register the front end's types alone.
    void RegisterTypes() override {
        MatchFixture::RegisterTypes();
        RegisterFrontendTypes();
    }
    void AddTournament() override { tm = &SceneObject::Create("Tournament").AddComponent<TournamentManager>(); }

    TournamentManager* tm = nullptr;
};

// --- adverts ------------------------------------------------------------------------------------

TEST_F(MatchTest, TheLastBallOfTheLastOverEndsTheGameBeforeTheCounterResets) {
    // Team 1, which fields, has a single player, so the bowler for any over can only be index 0.
    // That is what makes the bowler checks at the end exact.
    Build({.squads = {11, 1, 3}});
    gm->SetBattingTeam(0);
    gm->SetFieldingTeam(1);
    Run(0.05f);  // the advertising controller starts its services in its first frame
    // Overs and pitches count from zero: pitch 5 is the sixth ball of over 4. The status is then
    // expected to read "4.0", the over just bowled, and not a later one.
    gm->currentOver = 4;
    gm->currentPitchInOver(5);
    // Cleared by hand so that the check after EndBowl proves that EndBowl itself sets the flag.
    gm->bowlIsOver = false;
    const long videos = Adverts("video shown");
    GameManager::EndBowl();
    EXPECT_TRUE(gm->gameIsOver);
    EXPECT_TRUE(gm->bowlIsOver);
    EXPECT_EQ(Adverts("video shown"), videos + 1) << "the end of the game asks for a video advert";
    EXPECT_EQ(T(gm->uiInfo.overStatus), "4.0");
    EXPECT_EQ(gm->currentBowlerIndex, 0) << "one fielder bowls every over";
    EXPECT_EQ(T(gm->uiInfo.bowler), "P1.0");
}

TEST_F(MatchTest, AMissedDeliveryThatHitsTheStumpsIsAWicketHit) {
    // The ball reaches the stumps 1.0 second after release. The checks at 0.99 and 1.01 seconds
    // bracket that moment, so the wicket picture must change neither early nor late.
    Pitch straight = StandardDelivery();
    straight.hitsWicket = true;
    straight.hitsWicketAtTime = 1.0f;
    Build({.deliveries = {straight}});
    StartQuickMatch();
    double r = Release();
    EXPECT_EQ(gm->uiInfo.wicketImage->sprite.Get(), gm->uiInfo.wicketNormal.Get());
    RunTo(r, 0.5);
    Contact(true);  // a miss
    RunTo(r, 0.99);
    EXPECT_EQ(gm->uiInfo.wicketImage->sprite.Get(), gm->uiInfo.wicketNormal.Get());
    // The counts are taken just before the hit, so each later check measures only the adverts that
    // the wicket itself brings.
    const long videos = Adverts("video shown"), interstitials = Adverts("interstitial loaded");
    RunTo(r, 1.01);
    EXPECT_EQ(gm->uiInfo.wicketImage->sprite.Get(), gm->uiInfo.wicketHit.Get());
    EXPECT_EQ(Adverts("video shown"), videos) << "no advert starts while the ball is in play";
    // At 2.75 seconds the dismissal is already recorded but the video has not started. It has to
    // come between here and 3.05 seconds.
    RunTo(r, 2.75);
    EXPECT_EQ(T(Row(0).tOutReason), "Wicket hit by " + gm->currentBowler()->name);
    EXPECT_TRUE(teamData->teams[0].players[0].isOut);
    EXPECT_EQ(Adverts("video shown"), videos);
    RunTo(r, 3.05);
    EXPECT_EQ(Adverts("video shown"), videos + 1) << "the wicket hit shows the ready video once the ball is dead";
    EXPECT_EQ(Adverts("interstitial loaded"), interstitials) << "and asks for no new interstitial";
}

TEST_F(MatchTest, ReachingExactlyTheTargetDoesNotWinOneMoreRunDoes) {
    Build();
    StartQuickMatch();
    // The target is fixed once the match has started, because starting a quick match draws one of
    // its own. The score then goes 6, 8, 9: 8 equals the target and play goes on, 9 wins.
    gm->nonTourneyRR = 8;
    gm->StartRoutine(gm->AddRuns(6));
    // Each AddRuns routine gets 2.05 seconds to play out before the total is read or the next
    // routine starts.
    Run(2.05f);
    gm->StartRoutine(gm->AddRuns(2));
    Run(2.05f);
    EXPECT_EQ(gm->currentRuns(), 8);
    EXPECT_FALSE(gm->won);
    EXPECT_FALSE(gm->gameIsOver);
    const long videos = Adverts("video shown");
    gm->StartRoutine(gm->AddRuns(1));
    Run(2.05f);
    EXPECT_TRUE(gm->won);
    EXPECT_TRUE(gm->gameIsOver);
    EXPECT_EQ(Adverts("video shown"), videos) << "a quick match asks for no video when won";
}

// --- the quick match's targets -------------------------------------------------------------------

TEST_F(MatchTest, AQuickMatchDrawsAnotherOfTheFirstFourteenTeamsAndATargetFromTheProgression) {
    // Sixteen teams, two more than the draw may use, so an opponent of index 14 or 15 would show
    // up as a failure.
    Build({.squads = std::vector<int>(16, 2)});
    const std::vector<int32_t> progression = tm->runsRequiredProgression;
    std::set<int> opponents;
    std::set<int> targets;
    for (int seed = 1; seed <= 60; ++seed) {
        // Fixed seeds make the sixty draws repeatable. Teams 0 to 13 without team 5 leave thirteen
        // possible opponents, of which at least ten must turn up.
        engine::Random::Seed(static_cast<uint64_t>(seed));
        auto& object = SceneObject::Create("Quick");
        auto& quick = object.AddComponent<GameManager>();
        quick.SetBattingTeam(5);
        quick.StartGame();
        ASSERT_NE(quick.fieldTeam(), nullptr);
        // Subtracting the start of the team array turns the pointer into a team index. This holds
        // only because fieldTeam() points into that same array.
        opponents.insert(static_cast<int>(quick.fieldTeam() - teamData->teams.data()));
        targets.insert(quick.nonTourneyRR);
        engine::Destroy(object);
        // A frame passes between the destruction of one GameManager and the creation of the next.
        Step();
    }
    EXPECT_FALSE(opponents.count(5)) << "never the player's own team";
    EXPECT_LE(*opponents.rbegin(), 13);
    EXPECT_GE(opponents.size(), 10u);
    for (int t : targets) EXPECT_TRUE(std::count(progression.begin(), progression.end(), t)) << t;
    // A side chosen beforehand stays.
    auto& object = SceneObject::Create("Chosen");
    auto& chosen = object.AddComponent<GameManager>();
    chosen.SetBattingTeam(0);
    // Index 15 lies outside the range the draw uses, so finding it afterwards proves that
    // StartGame kept the chosen side and did not happen to draw it.
    chosen.SetFieldingTeam(15);
    chosen.StartGame();
    EXPECT_EQ(chosen.fieldTeam(), &teamData->teams[15]);
}

// --- the tournament ------------------------------------------------------------------------------

class TournamentMatchTest : public MatchTest {
protected:
    // Sets up team 0 in a pool of seven with a target of 1 for each match, so a single six passes
    // it. The pools and the progression must be in place before the match starts, since the
    // opponent and the target come from them.
    void BuildTournament() {
        Build({.squads = std::vector<int>(16, 3)});
        tm->pools.resize(2);
        tm->pools[0].teams = {0, 1, 2, 3, 4, 5, 6};
        tm->pools[1].teams = {7, 8, 9, 10, 11, 12, 13, 14, 15};
        tm->runsRequiredProgression = std::vector<int32_t>(10, 1);
        gm->SetBattingTeam(0);
        gm->SetTournamentMode(true);
    }
    // Wins the current match with a six and answers the result screen.
    void WinWithASix() {
        // The swing comes 0.7 seconds after release, which gives the six. The match must already
        // be past its waiting screen, so callers tap once before using this.
        double r = Release();
        RunTo(r, 0.7);
        Contact(true);
        FinishBall();
        EXPECT_TRUE(gm->won);
        Run(0.5f);
        Tap();
    }
};

TEST_F(TournamentMatchTest, APoolMatchWaitsForATapThenAWinLeadsToTheNextMatch) {
    BuildTournament();
    gm->StartGame();
    EXPECT_TRUE(gm->uiInfo.betweenPoolMatchesEnable->ActiveSelf());
    EXPECT_FALSE(gm->uiInfo.ingameScoreboardEnable->ActiveSelf());
    EXPECT_TRUE(menuCue->Enabled()) << "enabled while waiting for a tap";
    // Team 0 shares its pool with teams 1 to 6, hence the range of the first opponent.
    const int first = FieldIndex();
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 6);
    Run(0.3f);
    Tap();
    EXPECT_FALSE(gm->uiInfo.betweenPoolMatchesEnable->ActiveSelf());
    EXPECT_TRUE(gm->uiInfo.ingameScoreboardEnable->ActiveSelf());
    EXPECT_FALSE(menuCue->Enabled());
    EXPECT_EQ(T(gm->uiInfo.requiredRuns), "1");
    const long videos = Adverts("video shown"), interstitials = Adverts("interstitial shown");
    WinWithASix();
    // This text marks a won pool match in the log. The test of the final requires that it is
    // absent there.
    EXPECT_TRUE(log.Has("nnnnnnnnn"));
    EXPECT_GE(Adverts("video shown"), videos + 1) << "passing a tournament target asks for a video";
    EXPECT_EQ(Adverts("interstitial shown"), interstitials + 1) << "a won match shows the loaded interstitial";
    EXPECT_TRUE(GameManager::single) << "the run goes on in the same scene";
    EXPECT_EQ(T(gm->uiInfo.numberGameWins), "1");
    EXPECT_EQ(T(gm->uiInfo.numberGameLosses), "0");
    EXPECT_TRUE(gm->uiInfo.betweenPoolMatchesEnable->ActiveSelf());
    EXPECT_NE(FieldIndex(), first);
    EXPECT_EQ(gm->currentRuns(), 0) << "the next match starts afresh";
    EXPECT_EQ(T(Row(0).tRuns), "0");
    EXPECT_TRUE(gm->IsMatchRunning());
}

TEST_F(TournamentMatchTest, ALostMatchShowsTheLossAndReloads) {
    BuildTournament();
    gm->oversPerGame = 1;
    gm->StartGame();
    Run(0.3f);
    Tap();
    // Six balls, the whole of the single over, are released without a swing. The score stays short
    // of the target of 1, so the match is lost.
    for (int ball = 0; ball < 6; ++ball) {
        Release();
        FinishBall();
    }
    EXPECT_TRUE(RunUntil([&] { return gm->uiInfo.enableToShowLoss->ActiveSelf(); }, 2.0f));
    Run(0.3f);
    Tap();
    EXPECT_FALSE(GameManager::single) << "the run is over";
    // The count is static and so can be read after the reload, when the pointer tm may no longer
    // be valid.
    EXPECT_EQ(TournamentManager::losses, 1);
}

TEST_F(TournamentMatchTest, AWonFinalShowsCompleteVictoryThenReloads) {
    BuildTournament();
    tm->Restart(0);
    tm->FindFirstOpponent();
    int opponent = -1;
    // Walks the run to its last match without playing. The first opponent and five more make the
    // six pool matches, and the other three calls give the quarter-final, the semi-final and the
    // final: 5 + 3 = 8.
    for (int match = 0; match < 8; ++match) opponent = tm->FindNextOpponent(true);
    ASSERT_GE(opponent, 0);
    gm->SetFieldingTeam(opponent);
    // The opponent has been picked by hand, so the match is started directly with StartMatch.
    gm->StartMatch();
    EXPECT_TRUE(gm->uiInfo.betweenFinalsMatchesEnable->ActiveSelf());
    EXPECT_FALSE(gm->uiInfo.betweenPoolMatchesEnable->ActiveSelf());
    Run(0.3f);
    Tap();
    WinWithASix();
    EXPECT_TRUE(TournamentManager::WonTourney());
    EXPECT_TRUE(gm->uiInfo.enableToShowCompleteVictory->ActiveSelf());
    EXPECT_FALSE(log.Has("nnnnnnnnn"));
    Run(0.3f);
    Tap();
    EXPECT_FALSE(GameManager::single);
}

}  // namespace
}  // namespace cricket
