// What a match adds to the player's career record: the scoreboard's figures when it has
// ended and its last shots are counted, and the tournament run's entry, rounds and title
// (the calls are in the match routine).

#include <functional>
#include <string>

#include "game/career_store.h"
#include "game/game_manager.h"
#include "game/match_context.h"

namespace cricket {

namespace {

// Applies `change` to the stored record for the batting side `team`; nothing without one.
void Record(const Team* team, const std::function<void(CareerRecord&, const std::string&)>& change) {
    if (!team) return;
    const std::string name = team->name;
    CareerStore::Update([&](CareerRecord& record) { change(record, name); });
}

}  // namespace

CareerMatch GameManager::ScoreboardSummary() const {
    CareerMatch match;
    if (const Team* team = playerTeam()) match.team = team->name;
    match.runs = currentRuns_;
    match.balls = ballsThrown;
    for (const auto& r : uiInfo.batterPanels)
        if (const BatterPanel* row = r.Get()) {
            match.sixes += row->Sixes();
            match.fours += row->Fours();
        }
    match.target = Target();
    match.won = won;
    return match;
}

void GameManager::CareerTournamentEntered() const {
    Record(playerTeam(), [](CareerRecord& r, const std::string& team) { r.EnterTournament(team); });
}

void GameManager::CareerRoundReached() const {
    const TournamentRound round = MatchContext::Current().CurrentRound();
    Record(playerTeam(), [round](CareerRecord& r, const std::string& team) { r.ReachRound(team, round); });
}

void GameManager::CareerMatchEnded() {
    careerMatch_ = ScoreboardSummary();
    CareerMatchSettled();
}

void GameManager::CareerMatchSettled(bool now) {
    if (!careerMatch_ || (shotsCounting_ > 0 && !now)) return;
    CareerMatch ended = *careerMatch_;
    careerMatch_.reset();
    // The late shots' runs (and the result they may bring); the rows may be gone already.
    ended.runs = currentRuns_;
    ended.won = won;
    if (ended.team.empty()) return;
    CareerStore::Update([&ended](CareerRecord& r) { r.AddMatch(ended); });
}

engine::Routine GameManager::CountedShot() {
    ++shotsCounting_;
    co_await AttemptHit();
    --shotsCounting_;
    CareerMatchSettled();
}

void GameManager::CareerTournamentWon() const {
    Record(playerTeam(), [](CareerRecord& r, const std::string& team) { r.WinTournament(team); });
}

}  // namespace cricket
