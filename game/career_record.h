#pragma once
// The player's career: what every match and tournament run batted so far adds up to, overall
// and for each team batted for, and the last ten matches for the records chart. Plain data
// and the rules that add a match or a run's progress to it; CareerStore keeps it in the
// preference store.
//
// A match counts once it has ended (its result decided), whoever batted: a bot's match is the
// player's. The best strike rate is that of a match of at least kStrikeRateBalls balls, kept as
// the runs and balls of that match so that it compares and shows exactly.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/match_context.h"

namespace cricket {

// One match as it ended: the figures of its scoreboard.
struct CareerMatch {
    std::string team;  // the batting side's name
    int32_t runs = 0;
    int32_t balls = 0;  // balls the side faced
    int32_t sixes = 0;
    int32_t fours = 0;
    int32_t target = 0;  // above it wins
    bool won = false;
};

// The figures of a career, overall or for one team.
struct CareerFigures {
    int32_t matchesPlayed = 0;
    int32_t matchesWon = 0;
    int32_t runs = 0;
    int32_t ballsFaced = 0;
    int32_t sixes = 0;
    int32_t fours = 0;
    int32_t highestScore = 0;
    // The match of the best strike rate (runs per 100 balls); bestRateBalls 0 while there is none.
    int32_t bestRateRuns = 0;
    int32_t bestRateBalls = 0;
    int32_t tournamentsEntered = 0;
    int32_t tournamentsWon = 0;
    TournamentRound furthestRound = TournamentRound::None;

    bool HasBestRate() const { return bestRateBalls > 0; }
    bool operator==(const CareerFigures&) const = default;
};

// One team's figures, under the team's name.
struct TeamCareer {
    std::string team;
    CareerFigures figures;
    bool operator==(const TeamCareer&) const = default;
};

// One of the last matches, for the chart.
struct RecentMatch {
    int32_t runs = 0;
    int32_t target = 0;
    bool won = false;
    bool operator==(const RecentMatch&) const = default;
};

struct CareerRecord {
    // The balls a match needs for its strike rate to count towards the best.
    static constexpr int32_t kStrikeRateBalls = 6;
    // How many of the last matches the chart keeps.
    static constexpr size_t kRecentMatches = 10;

    CareerFigures overall;
    std::vector<TeamCareer> teams;     // in the order first batted for
    std::vector<RecentMatch> recent;   // oldest first, at most kRecentMatches

    // Adds an ended match, overall and to its team.
    void AddMatch(const CareerMatch& match);
    // A tournament run began for `team`.
    void EnterTournament(const std::string& team);
    // A run of `team` has come to `round` (the furthest round only grows).
    void ReachRound(const std::string& team, TournamentRound round);
    // A run of `team` won the tournament.
    void WinTournament(const std::string& team);

    // The figures of `team`; null when it was never batted for.
    const CareerFigures* FiguresOf(const std::string& team) const;
    // Why these values cannot be a career (a negative count, more wins than matches, a round
    // outside the rounds, a team without a name or twice, too many recent matches), naming
    // the field; nothing when they can.
    std::optional<std::string> Fault() const;

    bool operator==(const CareerRecord&) const = default;

private:
    CareerFigures& FiguresFor(const std::string& team);
};

// The round's name as the records show it: "POOL STAGE", ..., "FINAL"; "-" for None.
const char* RoundName(TournamentRound round);

void RegisterCareerRecordTypes();

}  // namespace cricket
