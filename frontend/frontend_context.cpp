/*
 * Answers the match's questions by forwarding them to the tournament manager and the advertising
 * controller, and keeps no state of its own. The manager is looked up again in each call that
 * needs the object, so no pointer to it is held between calls. Answers read from the manager's
 * static members skip that lookup.
 */
#include "frontend/frontend_context.h"

#include "frontend/ads_controller.h"
#include "frontend/tournament_manager.h"

namespace cricket {

std::optional<int32_t> FrontendContext::StartTournament(int32_t battingTeam) {
    TournamentManager* tm = TournamentManager::single.Get();
    if (!tm) return std::nullopt;
    // Restart comes first, so the opponent is picked from the restarted tournament.
    tm->Restart(battingTeam);
    return tm->FindFirstOpponent();
}

int32_t FrontendContext::TournamentTarget() const { return TournamentManager::RequiredRuns(); }

bool FrontendContext::InFinals() const { return TournamentManager::InFinals(); }

TournamentRound FrontendContext::CurrentRound() const {
    const TournamentManager* tm = TournamentManager::single.Get();
    return tm ? tm->CurrentRound() : TournamentRound::None;
}

std::optional<TournamentStanding> FrontendContext::ReportResult(bool playerWon) {
    TournamentManager* tm = TournamentManager::single.Get();
    if (!tm) return std::nullopt;
    TournamentStanding standing;
    // The opponent is asked for before the counts are read, so wins, losses and wonTournament show
    // the state after that call.
    standing.nextOpponent = tm->FindNextOpponent(playerWon);
    standing.wins = TournamentManager::wins;
    standing.losses = TournamentManager::losses;
    standing.wonTournament = TournamentManager::WonTourney();
    return standing;
}

const std::vector<int32_t>* FrontendContext::QuickMatchTargets() const {
    TournamentManager* tm = TournamentManager::single.Get();
    // Points at the manager's own vector, not at a copy, so the caller only borrows it.
    return tm ? &tm->runsRequiredProgression : nullptr;
}

void FrontendContext::RequestAdvert(MatchAdvert advert) {
    AdsController* ads = AdsController::Instance();
    if (!ads) return;
    switch (advert) {
        case MatchAdvert::HideBanner: ads->HideBanner(); break;
        case MatchAdvert::ShowBanner: ads->ShowBanner(); break;
        case MatchAdvert::VideoAds: ads->VideoAds(); break;
        case MatchAdvert::Levelfaild: ads->Levelfaild(); break;
        case MatchAdvert::LevelPauseCompletePanel: ads->LevelPauseCompletePanel(); break;
    }
}

void FrontendContext::BallInFlight(bool inFlight) {
    // Only a live controller can have adverts to hold back; none is made for this.
    if (AdsController* ads = AdsController::Live()) ads->SetBallInFlight(inFlight);
}

}  // namespace cricket
