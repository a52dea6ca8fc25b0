/*
 * Plays tournament runs through TournamentManager and checks opponents, targets, seeding and
 * bracket displays. A run starts with Restart(player), takes its first match from
 * FindFirstOpponent, then reports each result to FindNextOpponent, which answers the next opponent
 * or -1 once the run is over. Wins, losses and the finals state are read through the class, not an
 * object, and Restart must clear them between runs. PlayPool carries a run through the pool stage
 * and leaves the quarter-final opponent in quarterOpponent, from where the knock-out tests go on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "frontend/frontend_types.h"
#include "frontend/tournament_manager.h"
#include "game/game_types.h"
#include "game/team_data.h"
#include "support/engine_fixture.h"

namespace cricket {
namespace {

using engine::SceneObject;
using TM = TournamentManager;

class Tournament : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override {
        RegisterGameTypes();
        RegisterFrontendTypes();
    }

    // Sixteen teams; pool 0 holds teams 0-6 (seven), pool 1 teams 7-15. The skill of
    // every team is 100 unless a test changes it.
    void SetUp() override {
        EngineTest::SetUp();
        auto& teamsObject = SceneObject::Create("Teams");
        teams = &teamsObject.AddComponent<TeamData>();
        for (int i = 0; i < 16; ++i) {
            Team t;
            t.name = "Team " + std::to_string(i);
            t.skill = 100;
            teams->teams.push_back(t);
        }
        auto& object = SceneObject::Create("Tournament");
        tm = &object.AddComponent<TM>();
        // The pool sizes differ on purpose of the numbers only: team 0 has six pool opponents, so
        // its full run is six pool matches and three knock-outs.
        tm->pools.resize(2);
        tm->pools[0].teams = {0, 1, 2, 3, 4, 5, 6};
        tm->pools[1].teams = {7, 8, 9, 10, 11, 12, 13, 14, 15};
        auto display = [&](const std::string& name) {
            TM::BracketUI ui;
            // The win and loss markers start inactive, so an active one was switched on by the
            // manager.
            auto make = [&](const std::string& suffix) {
                auto& g = SceneObject::Create(name + suffix);
                g.SetActive(false);
                return engine::Ref<SceneObject>(&g);
            };
            ui.teamName1 = &SceneObject::Create(name + " name1", true).AddComponent<engine::Text>();
            ui.teamName2 = &SceneObject::Create(name + " name2", true).AddComponent<engine::Text>();
            ui.enableOnLoss1 = make(" loss1");
            ui.enableOnWin1 = make(" win1");
            ui.enableOnLoss2 = make(" loss2");
            ui.enableOnWin2 = make(" win2");
            return ui;
        };
        // The position in the list is the bracket's number: an unbeaten player of pool 0 appears
        // in quarter-final 0, one of pool 1 in quarter-final 3.
        for (int k = 0; k < 4; ++k) tm->uiStuff.quarterFinalBrackets.push_back(display("QF" + std::to_string(k)));
        for (int k = 0; k < 2; ++k) tm->uiStuff.semiFinalBrackets.push_back(display("SF" + std::to_string(k)));
        tm->uiStuff.finalBracket = display("F");
    }

    // Plays the pool stage, winning each match unless its number is in `lose`;
    // answers the opponents met.
    std::vector<int> PlayPool(int player, std::set<int> lose = {}) {
        // Matches count from 0, so lose = {1, 3} loses the second and the fourth. The loop ends
        // only when the finals begin, so `lose` must leave the player qualified; a fourth loss
        // ends the run in the pool.
        tm->Restart(player);
        std::vector<int> met{tm->FindFirstOpponent()};
        for (int match = 0; !TM::InFinals(); ++match) {
            EXPECT_EQ(TM::InFinals(), false);
            int next = tm->FindNextOpponent(!lose.count(match));
            // The answer that comes with the change to the finals is the quarter-final opponent,
            // so it is kept apart from the pool opponents in `met`.
            if (TM::InFinals()) {
                quarterOpponent = next;
                break;
            }
            met.push_back(next);
        }
        return met;
    }

    TeamData* teams = nullptr;
    TM* tm = nullptr;
    // -2 is neither a team number nor the -1 that ends a run, so a value never set stands out.
    int quarterOpponent = -2;
};

TEST_F(Tournament, StartOfARun) {
    tm->Restart(3);
    int first = tm->FindFirstOpponent();
    EXPECT_EQ(TM::wins, 0);
    EXPECT_EQ(TM::losses, 0);
    EXPECT_FALSE(TM::InFinals());
    EXPECT_EQ(TM::RequiredRuns(), 8);
    // The first opponent comes from the player's own pool, teams 0 to 6, and is not the player.
    EXPECT_NE(first, 3);
    EXPECT_GE(first, 0);
    EXPECT_LE(first, 6);
}

TEST_F(Tournament, PoolOfSevenThenKnockOutsWithRisingTargets) {
    tm->Restart(0);
    std::vector<int> targets;
    std::vector<int> met{tm->FindFirstOpponent()};
    targets.push_back(TM::RequiredRuns());
    int next = 0;
    while (true) {
        next = tm->FindNextOpponent(true);
        if (next < 0) break;
        targets.push_back(TM::RequiredRuns());
        met.push_back(next);
    }
    // The step between targets grows by one each match: 8 + 1 = 9, 9 + 2 = 11, and so on to 36 + 8
    // = 44 for the final.
    EXPECT_EQ(targets, (std::vector<int>{8, 9, 11, 14, 18, 23, 29, 36, 44}));
    // The first six entries are the pool matches. They are sorted because only the set of
    // opponents is fixed, not their order.
    std::vector<int> pool(met.begin(), met.begin() + 6);
    std::sort(pool.begin(), pool.end());
    EXPECT_EQ(pool, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "every pool opponent once";
    EXPECT_TRUE(TM::WonTourney());
    EXPECT_FALSE(TM::GotSecond());
    EXPECT_EQ(TM::wins, 9);
    // Winning the final still advances the match number, so the target read afterwards is the
    // tenth, 44 + 9 = 53.
    EXPECT_EQ(TM::RequiredRuns(), 53);
}

TEST_F(Tournament, EachMatchOfARunIsInItsRound) {
    using R = TournamentRound;
    tm->Restart(0);
    tm->FindFirstOpponent();
    // The round is read after each opponent is found, so every entry belongs to the match about to
    // be played. The -1 after the final adds none.
    std::vector<R> rounds{tm->CurrentRound()};
    while (tm->FindNextOpponent(true) >= 0) rounds.push_back(tm->CurrentRound());
    EXPECT_EQ(rounds, (std::vector<R>{R::PoolStage, R::PoolStage, R::PoolStage, R::PoolStage, R::PoolStage,
                                      R::PoolStage, R::QuarterFinal, R::SemiFinal, R::Final}));
    tm->pools[0].teams = {0, 1, 2};  // too few to qualify: no run
    tm->Restart(0);
    EXPECT_EQ(tm->CurrentRound(), R::None);
}

// The entries of `winners` are seeds, counted from 0. Seed 0 meets seed 3 of the other pool.
TEST_F(Tournament, UnbeatenPlayerIsFirstSeedAndMeetsTheOtherPoolsFourth) {
    PlayPool(0);
    EXPECT_EQ(quarterOpponent, tm->pools[1].winners[3]);
    EXPECT_EQ(tm->pools[0].winners[0], 0);
    EXPECT_EQ(tm->uiStuff.quarterFinalBrackets[0].teamName1->text, "Team 0");
    EXPECT_EQ(tm->uiStuff.quarterFinalBrackets[0].teamName2->text, "Team " + std::to_string(quarterOpponent));
}

TEST_F(Tournament, PlayerOfTheSecondPoolMeetsTheFirstPoolsFourthInQuarterFinalThree) {
    PlayPool(9);
    EXPECT_EQ(quarterOpponent, tm->pools[0].winners[3]);
    EXPECT_EQ(tm->pools[1].winners[0], 9);
    EXPECT_EQ(tm->uiStuff.quarterFinalBrackets[3].teamName2->text, "Team 9");
}

// Restart draws four teams besides the player. Once the pool is over the player stands at the
// index equal to its losses: with two, entries 0 and 1 stay ahead, the player is at 2, and the
// last team drawn slips to entry 4, outside the four that go on.
TEST_F(Tournament, TwoPoolLossesMakeSeedTwoAndDropTheFourth) {
    PlayPool(0, {1, 3});
    std::vector<int> drawn(tm->pools[0].winners.begin(), tm->pools[0].winners.end());
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[2], 0) << "two losses: seed 2";
    EXPECT_EQ(TM::losses, 2);
    int dropped = drawn[4];
    for (int k = 0; k < 4; ++k) {
        EXPECT_NE(tm->pools[0].winners[k], dropped);
    }
    EXPECT_EQ(quarterOpponent, tm->pools[1].winners[1]) << "seed 2 of pool 0 meets seed 1 of pool 1";
}

// Three losses still bring a next opponent; the fourth ends the run although two of the six pool
// matches are unplayed. The target stays at 14, that of the fourth match (8, 9, 11, 14).
TEST_F(Tournament, FourthLossEndsTheRunWithoutAdvancing) {
    tm->Restart(0);
    tm->FindFirstOpponent();
    EXPECT_GE(tm->FindNextOpponent(false), 0);
    EXPECT_GE(tm->FindNextOpponent(false), 0);
    EXPECT_GE(tm->FindNextOpponent(false), 0);
    EXPECT_EQ(TM::RequiredRuns(), 14);
    EXPECT_EQ(tm->FindNextOpponent(false), -1);
    EXPECT_EQ(TM::losses, 4);
    EXPECT_EQ(TM::RequiredRuns(), 14) << "the match number did not advance";
}

TEST_F(Tournament, LosingTheFinalAndASecondRun) {
    PlayPool(0);
    ASSERT_GE(quarterOpponent, 0);
    int semiOpponent = tm->FindNextOpponent(true);
    ASSERT_GE(semiOpponent, 0);
    int finalOpponent = tm->FindNextOpponent(true);
    ASSERT_GE(finalOpponent, 0);
    // The semi-final opponent has just been beaten, so it cannot come back in the final.
    EXPECT_NE(finalOpponent, semiOpponent);
    EXPECT_EQ(tm->uiStuff.finalBracket.teamName1->text.empty(), false);
    EXPECT_EQ(tm->FindNextOpponent(false), -1);
    EXPECT_TRUE(TM::GotSecond());
    EXPECT_FALSE(TM::WonTourney());

    // The second run uses the same manager, so the runner-up flag, the losses and the target of
    // the first must all be gone.
    tm->Restart(2);
    EXPECT_FALSE(TM::GotSecond());
    EXPECT_FALSE(TM::WonTourney());
    EXPECT_EQ(TM::losses, 0);
    tm->FindFirstOpponent();
    EXPECT_EQ(TM::RequiredRuns(), 8);
}

TEST_F(Tournament, BracketDisplaysShowEveryResult) {
    PlayPool(0);
    tm->FindNextOpponent(true);  // the player won its quarter-final: all four resolved
    for (auto& ui : tm->uiStuff.quarterFinalBrackets) {
        // The other matches may go either way, so the test only asks that each display agrees with
        // itself: one team's win marker is on together with the other team's loss marker, and the
        // opposite pair is off.
        bool first = ui.enableOnWin1->ActiveSelf();
        EXPECT_EQ(ui.enableOnLoss2->ActiveSelf(), first);
        EXPECT_EQ(ui.enableOnWin2->ActiveSelf(), !first);
        EXPECT_EQ(ui.enableOnLoss1->ActiveSelf(), !first);
    }
    EXPECT_TRUE(tm->uiStuff.quarterFinalBrackets[0].enableOnWin1->ActiveSelf()) << "the player is team 1 of QF0";
}

// Plays `player`'s run to the final, winning; every name in the brackets is bold in the
// player's colour when it is the player's team and as the scene drew it otherwise.
void ExpectOnlyThePlayersTeamMarked(TM& tm, int player, const std::function<std::vector<int>(int)>& playPool) {
    const engine::Color marked{0.9f, 0.7f, 0.1f, 1.0f};
    // Set before the run, since the brackets are filled in while it is played.
    tm.uiStuff.playerTeamColor = marked;
    playPool(player);
    ASSERT_GE(tm.FindNextOpponent(true), 0) << "on to the semi-finals";
    ASSERT_GE(tm.FindNextOpponent(true), 0) << "on to the final";
    // The copied entries still refer to the same text widgets. Four quarter-finals, two
    // semi-finals and the final give fourteen names, of which three must be marked.
    std::vector<TM::BracketUI> shown = tm.uiStuff.quarterFinalBrackets;
    shown.insert(shown.end(), tm.uiStuff.semiFinalBrackets.begin(), tm.uiStuff.semiFinalBrackets.end());
    shown.push_back(tm.uiStuff.finalBracket);
    int marks = 0;
    for (const TM::BracketUI& ui : shown)
        for (const engine::Text* name : {ui.teamName1.Get(), ui.teamName2.Get()}) {
            SCOPED_TRACE(name->text);
            // The whole name is compared, so "Team 1" would not match "Team 15".
            const bool mine = name->text == "Team " + std::to_string(player);
            marks += mine;
            EXPECT_EQ(name->fontStyle, mine ? engine::FontStyle::Bold : engine::FontStyle::Normal);
            EXPECT_EQ(name->color, mine ? marked : engine::Text().color);
        }
    EXPECT_EQ(marks, 3) << "a quarter-final, a semi-final and the final";
}

TEST_F(Tournament, BracketsMarkThePlayersTeamAsTheFirstTeamOfItsMatch) {
    ExpectOnlyThePlayersTeamMarked(*tm, 0, [&](int p) { return PlayPool(p); });
}

// An unbeaten team 9 is the second name of quarter-final 3, which exercises the other name widget.
TEST_F(Tournament, BracketsMarkThePlayersTeamAsTheSecondTeamOfItsMatch) {
    ExpectOnlyThePlayersTeamMarked(*tm, 9, [&](int p) { return PlayPool(p); });
}

TEST_F(Tournament, LostQuarterFinalEndsTheRun) {
    PlayPool(0);
    EXPECT_EQ(tm->FindNextOpponent(false), -1);
    EXPECT_TRUE(tm->uiStuff.quarterFinalBrackets[0].enableOnLoss1->ActiveSelf());
}

TEST_F(Tournament, QualifiersAreDrawnByStrength) {
    // Only teams 1, 2, 3 and 5 can win a draw in pool 0.
    for (int t : {4, 6}) teams->teams[t].skill = 0;
    // Team 0 plays and teams 4 and 6 have no strength, so exactly four candidates remain and each
    // draw must take them all. Repeating Restart also shows that winners of an earlier draw do not
    // pile up.
    for (int run = 0; run < 20; ++run) {
        tm->Restart(0);
        std::vector<int> w(tm->pools[0].winners.begin(), tm->pools[0].winners.end());
        std::sort(w.begin(), w.end());
        EXPECT_EQ(w, (std::vector<int>{1, 2, 3, 5}));
    }
}

// Two wins lead to the third match, which has no entry in a list of two. The target is then the
// largest 32-bit int.
TEST_F(Tournament, TargetBeyondTheListCannotBeReached) {
    tm->runsRequiredProgression = {8, 9};
    tm->Restart(0);
    tm->FindFirstOpponent();
    tm->FindNextOpponent(true);
    tm->FindNextOpponent(true);
    EXPECT_EQ(TM::RequiredRuns(), 2147483647);
}

TEST_F(Tournament, SceneDataThatCannotHoldARunIsReported) {
    struct Case {
        const char* what;
        std::function<void(TM&, TeamData&)> spoil;
        const char* message;
    };
    // Pool 0 cut to four teams leaves three besides the player, one too few. The skill case spoils
    // pool 1 while the player is in pool 0, so both pools must be able to supply four.
    std::vector<Case> cases{
        {"team in no pool", [](TM&, TeamData&) {}, "is in no pool"},
        {"too few drawable", [](TM& t, TeamData&) { t.pools[0].teams = {0, 1, 2, 3}; }, "four are needed"},
        {"skill zero", [](TM&, TeamData& d) { for (int i = 7; i < 16; ++i) d.teams[i].skill = 0; }, "four are needed"},
        {"one pool", [](TM& t, TeamData&) { t.pools.resize(1); }, "needs two pools"},
    };
    for (auto& c : cases) {
        // Two cases expect the same message, so a line left from the first would let the second
        // pass.
        log.Clear();
        // Each case spoils the same two objects, so the pools and skills are restored first. The
        // list is resized before pools[1] is touched, as a case may have shortened it.
        tm->pools[0].teams = {0, 1, 2, 3, 4, 5, 6};
        tm->pools.resize(2);
        tm->pools[1].teams = {7, 8, 9, 10, 11, 12, 13, 14, 15};
        for (auto& t : teams->teams) t.skill = 100;
        c.spoil(*tm, *teams);
        tm->Restart(std::string(c.what) == "team in no pool" ? 42 : 0);
        EXPECT_TRUE(log.Contains(c.message)) << c.what;
        // After a refused Restart both calls answer -1, so a caller that ignores the log still
        // gets no opponent.
        EXPECT_EQ(tm->FindFirstOpponent(), -1) << c.what;
        EXPECT_EQ(tm->FindNextOpponent(true), -1) << c.what;
    }
}

TEST_F(Tournament, MissingDisplaysAreReportedNotFatal) {
    tm->uiStuff.quarterFinalBrackets.resize(2);
    PlayPool(0);
    EXPECT_TRUE(log.Contains("no display for quarter-final 2"));
    // The run does not depend on the displays: with two of the four missing, a win still leads to
    // a semi-final opponent.
    EXPECT_GE(tm->FindNextOpponent(true), 0);
}

}  // namespace
}  // namespace cricket
