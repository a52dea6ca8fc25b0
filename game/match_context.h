#pragma once
// What a match asks of the front end that starts it: the tournament it belongs to (the
// first opponent, the targets, the stage, the results) and the adverts shown at fixed
// moments of play. The front end stands above the match and installs its answers once
// (RegisterFrontendTypes); the match knows nothing of the front end's types.
//
// The answers of this base are those of a match on its own: no tournament, no target a
// quick match can be given, no adverts.

#include <cstdint>
#include <optional>
#include <vector>

namespace cricket {

// The advertising controller's operations a match asks for, by their names there.
enum class MatchAdvert { HideBanner, ShowBanner, VideoAds, Levelfaild, LevelPauseCompletePanel };

// The rounds of a tournament run, in the order they are reached.
enum class TournamentRound : int32_t { None, PoolStage, QuarterFinal, SemiFinal, Final };

// Where a tournament run stands after a result.
struct TournamentStanding {
    int32_t nextOpponent = -1;  // -1: the run is over
    int32_t wins = 0;
    int32_t losses = 0;
    bool wonTournament = false;
};

class MatchContext {
public:
    virtual ~MatchContext() = default;

    // Starts a tournament run for the batting side; its first opponent. Nothing, and no
    // run, when there is no tournament.
    virtual std::optional<int32_t> StartTournament(int32_t battingTeam);
    // The target of the tournament's current match: above it wins.
    virtual int32_t TournamentTarget() const;
    // Whether the run has reached the knock-out matches.
    virtual bool InFinals() const;
    // The round of the tournament's current match; None when there is no tournament.
    virtual TournamentRound CurrentRound() const;
    // Records the result of the tournament match just played; nothing when there is no
    // tournament.
    virtual std::optional<TournamentStanding> ReportResult(bool playerWon);
    // The targets a quick match draws from; null when there are none to be had.
    virtual const std::vector<int32_t>* QuickMatchTargets() const;
    // Asks for an advert.
    virtual void RequestAdvert(MatchAdvert advert);
    // A ball is bowled (true) or is dead (false): no advert may start over a ball in play.
    virtual void BallInFlight(bool inFlight);

    // The context installed, else one of this base.
    static MatchContext& Current();
    // Installs `context` (null: none); it must outlive its use.
    static void Use(MatchContext* context);
};

}  // namespace cricket
