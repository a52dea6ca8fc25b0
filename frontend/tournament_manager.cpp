/*
 * Runs a knock-out tournament as a state machine that moves on one match at a time. Restart checks
 * the scene, shuffles the pool opponents and draws the qualifiers; FindFirstOpponent must follow
 * it, and FindNextOpponent is then called once per result. That method first empties
 * poolCombatOrder, then fills quarterFinals, semiFinals and finals in turn, so which of these are
 * still empty tells it the stage. Teams are handled as indices into TeamData's roster, and -1
 * stands for no opponent.
 */
#include "frontend/tournament_manager.h"

#include <algorithm>
#include <string>

#include "core/extensions/collections.h"
#include "core/serialization_attributes.h"
#include "engine/base/log.h"
#include "engine/core/random.h"
#include "game/team_data.h"

namespace cricket {

namespace UE = velmora::UtilityExtensions;

namespace {

// Null when there is no team data or the index lies outside the roster; the helpers below rely on
// this instead of checking again.
const Team* TeamAt(int32_t index) {
    TeamData* data = TeamData::single.Get();
    if (!data || index < 0 || static_cast<size_t>(index) >= data->teams.size()) return nullptr;
    return &data->teams[static_cast<size_t>(index)];
}

int32_t SkillOf(int32_t team) {
    const Team* t = TeamAt(team);
    // An unknown team counts as skill 0, which can never win a draw.
    return t ? t->skill : 0;
}

std::string TeamLabel(int32_t team) {
    const Team* t = TeamAt(team);
    return t ? "\"" + t->name + "\" (" + std::to_string(team) + ")" : std::to_string(team);
}

// Remove the first occurrence of `value`.
template <class Seq>
void RemoveFirst(Seq& seq, int32_t value) {
    if (auto it = std::find(seq.begin(), seq.end(), value); it != seq.end()) seq.erase(it);
}

// Counts the teams able to pass the roll in DrawQualifiers, where a skill of 0 or less always
// fails.
size_t Drawable(const std::vector<int32_t>& teams) {
    return static_cast<size_t>(std::count_if(teams.begin(), teams.end(), [](int32_t t) { return SkillOf(t) > 0; }));
}

bool Contains(const engine::List<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

TournamentManager::Bracket::Bracket(const BracketUI& ui, int32_t first, int32_t second,
                                    const engine::Color& playerColor)
    : team1(first), team2(second), myUI(ui) {
    // playerTeam must be set before a bracket is built, since it decides which name is
    // highlighted. An unset text is skipped, and an unknown team shows an empty name.
    auto name = [&](engine::Text* shown, int32_t team) {
        if (!shown) return;
        const Team* t = TeamAt(team);
        shown->text = t ? t->name : "";
        if (team != playerTeam) return;
        shown->color = playerColor;
        shown->fontStyle = engine::FontStyle::Bold;
    };
    name(myUI.teamName1.Get(), first);
    name(myUI.teamName2.Get(), second);
}

void TournamentManager::OnCreate() { single = this; }

bool TournamentManager::CheckScene(int32_t team) {
    const std::string who = "TournamentManager on '" + Owner().Name() + "': ";
    if (!TeamData::single) {
        engine::Log::Error(who + "there is no team data in the scene");
        return false;
    }
    // Finding the pool is also a result of this check: Restart and FindNextOpponent index `pools`
    // with playerPool afterwards.
    playerPool = -1;
    for (size_t i = 0; i < pools.size(); ++i)
        if (std::find(pools[i].teams.begin(), pools[i].teams.end(), team) != pools[i].teams.end()) {
            playerPool = static_cast<int32_t>(i);
            break;
        }
    if (playerPool < 0) {
        engine::Log::Error(who + "team " + TeamLabel(team) + " is in no pool");
        return false;
    }
    if (pools.size() < 2) {
        engine::Log::Error(who + "a tournament needs two pools, the scene has " + std::to_string(pools.size()));
        return false;
    }
    for (size_t i = 0; i < pools.size(); ++i)
        for (int32_t t : pools[i].teams)
            if (!TeamAt(t)) {
                engine::Log::Error(who + "pool " + std::to_string(i) + " names team " + std::to_string(t) +
                                   ", which is not in the roster");
                return false;
            }
    size_t other = playerPool == 0 ? 1 : 0;
    // The player's team is left out because it takes no part in the draw; it gets its place among
    // the seeds when the quarter-finals are built.
    size_t own = Drawable(UE::Without(pools[static_cast<size_t>(playerPool)].teams, {team}));
    size_t theirs = Drawable(pools[other].teams);
    // Each pool must supply four teams with a skill above 0, or DrawQualifiers would stop short of
    // four.
    for (auto [index, count] : {std::pair{static_cast<size_t>(playerPool), own}, std::pair{other, theirs}})
        if (count < 4) {
            engine::Log::Error(who + "pool " + std::to_string(index) + " has " + std::to_string(count) +
                               " teams that can qualify besides the player's; four are needed");
            return false;
        }
    return true;
}

// Takes its candidates by value, so removing the drawn ones leaves the pool's own team list
// intact.
engine::List<int32_t> TournamentManager::DrawQualifiers(std::vector<int32_t> candidates) {
    engine::List<int32_t> winners;
    // CheckScene made sure four candidates can win a draw, so this ends.
    while (winners.size() < 4 && Drawable(candidates) > 0) {
        int32_t pick = UE::RandomElement(candidates);
        // The pick is even, the roll favours strength: a skill of 70 passes on rolls below 70. A
        // team that fails stays among the candidates and may be picked again, while one that
        // passes is removed and cannot qualify twice.
        if (engine::Random::Range(0, 100) < SkillOf(pick)) {
            RemoveFirst(candidates, pick);
            winners.push_back(pick);
        }
    }
    return winners;
}

void TournamentManager::Restart(int32_t playerUsingTeam) {
    losses = 0;
    wins = 0;
    inFinals_ = false;
    playerTeam = playerUsingTeam;
    currentGameInSeries = 0;
    playerPlaceInBrackets = 0;
    wonTourney_ = false;
    gotSecond_ = false;
    poolCombatOrder.clear();
    // An unusable scene stops here with the counters reset; runUsable_ then makes FindNextOpponent
    // return -1.
    runUsable_ = CheckScene(playerUsingTeam);
    if (!runUsable_) return;

    Pool& mine = pools[static_cast<size_t>(playerPool)];
    std::vector<int32_t> order = UE::Without(mine.teams, {playerTeam});
    // Shuffles by moving random teams from one list to the other until none is left, so the pool
    // matches follow no fixed order.
    while (!order.empty()) {
        int32_t next = UE::RandomElement(order);
        RemoveFirst(order, next);
        poolCombatOrder.push_back(next);
    }
    mine.winners = DrawQualifiers(UE::Without(mine.teams, {playerTeam}));
    // Only the player's pool is turned round: a draw of 5, 2, 7, 1 is stored as 1, 7, 2, 5, while
    // the other pool keeps its draw order.
    std::reverse(mine.winners.begin(), mine.winners.end());
    Pool& other = pools[playerPool == 0 ? 1 : 0];
    other.winners = DrawQualifiers(other.teams);
}

int32_t TournamentManager::FindFirstOpponent() {
    // FindNextOpponent(true) counts a win and a match before choosing, so both counters are
    // lowered first: after Restart they go 0, -1, 0.
    --wins;
    --currentGameInSeries;
    return FindNextOpponent(true);
}

const TournamentManager::BracketUI& TournamentManager::Display(const std::vector<BracketUI>& displays, size_t index,
                                                                const char* stage) {
    // Static, because a reference to it is returned. Its widgets are all unset, so a bracket
    // without a display still plays on and simply shows nothing.
    static const BracketUI none;
    if (index < displays.size()) return displays[index];
    engine::Log::Error("TournamentManager on '" + Owner().Name() + "': no display for " + stage + " " +
                       std::to_string(index));
    return none;
}

int32_t TournamentManager::FindNextOpponent(bool playerWon) {
    if (playerWon) {
        ++wins;
    } else {
        ++losses;
        // Each loss moves the player one seed down; the fourth loss ends the run at once, whatever
        // the stage.
        ++playerPlaceInBrackets;
        if (losses > 3) return -1;
    }
    // Returns before the match counter is raised, so after FindFirstOpponent on an unusable run it
    // stays at -1 and RequiredRuns gives the unreachable target.
    if (!runUsable_) return -1;
    ++currentGameInSeries;

    if (!poolCombatOrder.empty()) {
        inFinals_ = false;
        int32_t next = poolCombatOrder.front();
        poolCombatOrder.erase(poolCombatOrder.begin());
        return next;
    }
    inFinals_ = true;

    if (quarterFinals.empty()) {
        auto& seeds = pools[static_cast<size_t>(playerPool)].winners;
        // The number of losses is the player's seed index: one loss makes the seeds a, P, b, c, d,
        // where P is the player. Only the first four play, so d drops out. Three losses still
        // leave index 3, the last place that counts.
        size_t at = std::min(static_cast<size_t>(playerPlaceInBrackets), seeds.size());
        seeds.insert(seeds.begin() + static_cast<std::ptrdiff_t>(at), playerTeam);
        const auto& first = pools[0].winners;
        const auto& second = pools[1].winners;
        if (first.size() < 4 || second.size() < 4) {
            engine::Log::Error("TournamentManager on '" + Owner().Name() + "': the pools have too few qualifiers");
            return -1;
        }
        // Pairs the top seed of one pool with the fourth of the other: 0 meets 3, 1 meets 2, 2
        // meets 1 and 3 meets 0. The order matters later, as neighbouring quarter-finals feed the
        // same semi-final.
        for (size_t k = 0; k < 4; ++k)
            quarterFinals.emplace_back(Display(uiStuff.quarterFinalBrackets, k, "quarter-final"), first[k], second[3 - k],
                                       uiStuff.playerTeamColor);
        for (const Bracket& b : quarterFinals) {
            if (b.team1 == playerTeam) return b.team2;
            if (b.team2 == playerTeam) return b.team1;
        }
        return -1;
    }
    if (semiFinals.empty()) {
        // Winners come back in bracket order, so w[0] and w[1] are from the first two
        // quarter-finals.
        engine::List<int32_t> w = BracketWinners(quarterFinals, playerWon);
        semiFinals.emplace_back(Display(uiStuff.semiFinalBrackets, 0, "semi-final"), w[0], w[1], uiStuff.playerTeamColor);
        semiFinals.emplace_back(Display(uiStuff.semiFinalBrackets, 1, "semi-final"), w[2], w[3], uiStuff.playerTeamColor);
        auto it = std::find(w.begin(), w.end(), playerTeam);
        // A player who lost is not among the winners; the semi-finals are drawn before this exit,
        // so their names are shown all the same.
        if (it == w.end()) return -1;
        size_t i = static_cast<size_t>(it - w.begin());
        // Semi-finalists sit in pairs 0-1 and 2-3, so an odd index faces the one before and an
        // even one the one after: 2 meets 3.
        return i % 2 == 1 ? w[i - 1] : w[i + 1];
    }
    if (!finals) {
        engine::List<int32_t> w = BracketWinners(semiFinals, playerWon);
        finals.emplace(uiStuff.finalBracket, w[0], w[1], uiStuff.playerTeamColor);
        if (!Contains(w, playerTeam)) return -1;
        return w[0] != playerTeam ? w[0] : w[1];
    }
    // Reached when the final was already drawn, so playerWon is the final's own result.
    if (playerWon)
        wonTourney_ = true;
    else
        gotSecond_ = true;
    return -1;
}

// Settles a whole round and returns one winner per bracket, in the same order, which the pairing
// of the next round depends on.
engine::List<int32_t> TournamentManager::BracketWinners(std::vector<Bracket>& brackets, bool playerWon) {
    engine::List<int32_t> winners;
    for (Bracket& b : brackets) {
        // The player's match follows the reported result, turned round when the player is team2;
        // the others are an even coin toss in which skill plays no part.
        bool firstWon;
        if (b.team1 == playerTeam)
            firstWon = playerWon;
        else if (b.team2 == playerTeam)
            firstWon = !playerWon;
        else
            firstWon = engine::Random::Value() < 0.5f;
        winners.push_back(firstWon ? b.team1 : b.team2);
        auto show = [](const engine::Ref<engine::SceneObject>& object) {
            if (object) object->SetActive(true);
        };
        // One object is shown for the winner and one for the loser, so a win of team1 pairs
        // enableOnWin1 with enableOnLoss2.
        if (firstWon) {
            show(b.myUI.enableOnWin1);
            show(b.myUI.enableOnLoss2);
        } else {
            show(b.myUI.enableOnWin2);
            show(b.myUI.enableOnLoss1);
        }
    }
    return winners;
}

int32_t TournamentManager::RequiredRuns() {
    TournamentManager* t = single.Get();
    // The match number is the index into the progression: with the default list match 0 gives 8
    // and match 3 gives 14. Past its ten entries no score is enough.
    if (!t || currentGameInSeries < 0 || static_cast<size_t>(currentGameInSeries) >= t->runsRequiredProgression.size())
        return kUnreachableTarget;
    return t->runsRequiredProgression[static_cast<size_t>(currentGameInSeries)];
}

TournamentRound TournamentManager::CurrentRound() const {
    if (!runUsable_) return TournamentRound::None;
    if (!inFinals_) return TournamentRound::PoolStage;
    // The final is tested before the semi-finals because earlier rounds stay filled once the next
    // is drawn.
    if (finals) return TournamentRound::Final;
    return semiFinals.empty() ? TournamentRound::QuarterFinal : TournamentRound::SemiFinal;
}

// Reads the front without removing it. FindNextOpponent has already taken off the opponent it
// returned, so this is the one after.
int32_t TournamentManager::GetCurrentOpponent() { return poolCombatOrder.empty() ? -1 : poolCombatOrder.front(); }

void RegisterTournamentTypes() {
    using T = TournamentManager;
    engine::Reflect<T::BracketUI>("BracketUI")
        .TypeAnnotate(velmora::SerializableAttribute{})
        .Field("teamName1", &T::BracketUI::teamName1)
        .Field("teamName2", &T::BracketUI::teamName2)
        .Field("enableOnLoss1", &T::BracketUI::enableOnLoss1)
        .Field("enableOnWin1", &T::BracketUI::enableOnWin1)
        .Field("enableOnLoss2", &T::BracketUI::enableOnLoss2)
        .Field("enableOnWin2", &T::BracketUI::enableOnWin2);
    engine::Reflect<T::UIStuff>("UIStuff")
        .TypeAnnotate(velmora::SerializableAttribute{})
        .Field("playerTeamColor", &T::UIStuff::playerTeamColor)
        .Field("finalBracket", &T::UIStuff::finalBracket)
        .Field("semiFinalBrackets", &T::UIStuff::semiFinalBrackets)
        .Field("quarterFinalBrackets", &T::UIStuff::quarterFinalBrackets);
    engine::Reflect<T::Pool>("Pool")
        .TypeAnnotate(velmora::SerializableAttribute{}).Field("teams", &T::Pool::teams).Field("winners", &T::Pool::winners);
    // Of the class-wide state, only wins and losses are registered.
    engine::ReflectComponent<T>("TournamentManager")
        .Base<engine::Script>()
        .Field("runsRequiredProgression", &T::runsRequiredProgression)
        .Field("uiStuff", &T::uiStuff)
        .Field("pools", &T::pools)
        .StaticField("wins", &T::wins)
        .StaticField("losses", &T::losses);
}

}  // namespace cricket
