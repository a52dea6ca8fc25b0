#pragma once
// The front end's answers to the match: the scene's tournament manager for the
// tournament, the advertising controller for the adverts.

#include "game/match_context.h"

namespace cricket {

class FrontendContext final : public MatchContext {
public:
    // A run with the scene's tournament manager; nothing without one.
    std::optional<int32_t> StartTournament(int32_t battingTeam) override;
    int32_t TournamentTarget() const override;
    bool InFinals() const override;
    // The scene's tournament manager's round; None without one.
    TournamentRound CurrentRound() const override;
    std::optional<TournamentStanding> ReportResult(bool playerWon) override;
    // The tournament manager's target progression; null without one.
    const std::vector<int32_t>* QuickMatchTargets() const override;
    // The advertising controller's operation of that name (the controller found or made
    // afresh for each request).
    void RequestAdvert(MatchAdvert advert) override;
    // Tells the advertising controller, which holds full-screen adverts back meanwhile.
    void BallInFlight(bool inFlight) override;
};

}  // namespace cricket
