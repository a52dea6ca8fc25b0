/*
 * The answers a match gets when nothing has been installed with Use: each question returns its
 * empty result and each request does nothing, so callers of Current have no null to check for.
 */
#include "game/match_context.h"

#include <climits>

namespace cricket {

namespace {
MatchContext* installed = nullptr;
}  // namespace

std::optional<int32_t> MatchContext::StartTournament(int32_t) { return std::nullopt; }

// No score exceeds it.
int32_t MatchContext::TournamentTarget() const { return INT32_MAX; }

bool MatchContext::InFinals() const { return false; }

TournamentRound MatchContext::CurrentRound() const { return TournamentRound::None; }

std::optional<TournamentStanding> MatchContext::ReportResult(bool) { return std::nullopt; }

const std::vector<int32_t>* MatchContext::QuickMatchTargets() const { return nullptr; }

void MatchContext::RequestAdvert(MatchAdvert) {}

void MatchContext::BallInFlight(bool) {}

MatchContext& MatchContext::Current() {
    // Built on the first call to Current, even when another context is installed; it holds no
    // state.
    static MatchContext alone;
    return installed ? *installed : alone;
}

void MatchContext::Use(MatchContext* context) { installed = context; }

}  // namespace cricket
