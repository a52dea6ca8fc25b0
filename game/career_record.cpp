/*
 * Adds up a batting career and checks that stored values could be one. An ended match goes through
 * AddMatch, which updates the overall figures and those of the match's team with the same helper,
 * then trims the recent list. Tournament progress comes in through EnterTournament, ReachRound and
 * WinTournament, which also write both sets. Fault walks the same data read-only and returns the
 * first impossible value as text, and CareerStore refuses a loaded record on the strength of it.
 * The last function registers the types and their fields with the reflection registry.
 */
#include "game/career_record.h"

#include <algorithm>
#include <climits>
#include <set>

#include "core/serialization_attributes.h"
#include "engine/reflect/registry.h"

namespace cricket {

namespace {

// Counts stop at the largest int rather than wrap.
void Add(int32_t& count, int32_t more) {
    // The room left is computed as INT32_MAX - more, because testing count + more directly would
    // already overflow. A negative more adds nothing, so a count never goes down here.
    count = more > 0 && count > INT32_MAX - more ? INT32_MAX : count + std::max(more, 0);
}

// Whether runs off balls is a better strike rate than best runs off best balls (none yet: any).
bool BetterRate(int32_t runs, int32_t balls, int32_t bestRuns, int32_t bestBalls) {
    // Without a best match there is no rate to compare with, and zero best balls would make the
    // product below meaningless.
    if (bestBalls <= 0) return true;
    // Cross-multiplying avoids division and rounding, and the 64-bit products cannot overflow. 20
    // off 8 against a best of 15 off 6 compares 20 * 6 = 120 with 15 * 8 = 120, so an equal rate
    // leaves the earlier match in place.
    return static_cast<int64_t>(runs) * bestBalls > static_cast<int64_t>(bestRuns) * balls;
}

// Applied once to the overall figures and once to the team's, so both follow the same rules.
void AddMatchTo(CareerFigures& f, const CareerMatch& match) {
    Add(f.matchesPlayed, 1);
    if (match.won) Add(f.matchesWon, 1);
    Add(f.runs, match.runs);
    Add(f.ballsFaced, match.balls);
    Add(f.sixes, match.sixes);
    Add(f.fours, match.fours);
    f.highestScore = std::max(f.highestScore, match.runs);
    // The ball minimum is tested first, so 12 off 2 never becomes the best however high its rate.
    // Runs and balls are replaced together, since the pair describes one match.
    if (match.balls >= CareerRecord::kStrikeRateBalls &&
        BetterRate(match.runs, match.balls, f.bestRateRuns, f.bestRateBalls)) {
        f.bestRateRuns = match.runs;
        f.bestRateBalls = match.balls;
    }
}

// Returns the first fault found, with `where` put before the field name, as in "teams[2].runs is
// negative (-5)". The negative check comes first, so the comparisons after it work on counts of
// zero or more.
std::optional<std::string> FiguresFault(const CareerFigures& f, const std::string& where) {
    const std::pair<const char*, int32_t> counts[] = {
        {"matchesPlayed", f.matchesPlayed}, {"matchesWon", f.matchesWon},
        {"runs", f.runs},                   {"ballsFaced", f.ballsFaced},
        {"sixes", f.sixes},                 {"fours", f.fours},
        {"highestScore", f.highestScore},   {"bestRateRuns", f.bestRateRuns},
        {"bestRateBalls", f.bestRateBalls}, {"tournamentsEntered", f.tournamentsEntered},
        {"tournamentsWon", f.tournamentsWon}};
    for (const auto& [name, value] : counts)
        if (value < 0) return where + "." + name + " is negative (" + std::to_string(value) + ")";
    if (f.matchesWon > f.matchesPlayed)
        return where + ".matchesWon (" + std::to_string(f.matchesWon) + ") is more than matchesPlayed (" +
               std::to_string(f.matchesPlayed) + ")";
    if (f.tournamentsWon > f.tournamentsEntered)
        return where + ".tournamentsWon (" + std::to_string(f.tournamentsWon) + ") is more than tournamentsEntered (" +
               std::to_string(f.tournamentsEntered) + ")";
    // Compared as a number because a value read from storage need not be one of the enumerators.
    // The test relies on None and Final being the lowest and highest values of the enum.
    const auto round = static_cast<int32_t>(f.furthestRound);
    if (round < static_cast<int32_t>(TournamentRound::None) || round > static_cast<int32_t>(TournamentRound::Final))
        return where + ".furthestRound is " + std::to_string(round) + ", not a round";
    return std::nullopt;
}

}  // namespace

// Finds the team by exact name, or appends it with zeroed figures, which keeps the order first
// batted for. The reference points into the vector, so a later call that adds another team may
// invalidate it.
CareerFigures& CareerRecord::FiguresFor(const std::string& team) {
    for (TeamCareer& t : teams)
        if (t.team == team) return t.figures;
    teams.push_back(TeamCareer{team, {}});
    return teams.back().figures;
}

// Unlike FiguresFor, a lookup here leaves the record unchanged. The pointer is good only until
// teams is next changed.
const CareerFigures* CareerRecord::FiguresOf(const std::string& team) const {
    for (const TeamCareer& t : teams)
        if (t.team == team) return &t.figures;
    return nullptr;
}

void CareerRecord::AddMatch(const CareerMatch& match) {
    AddMatchTo(overall, match);
    AddMatchTo(FiguresFor(match.team), match);
    recent.push_back(RecentMatch{match.runs, match.target, match.won});
    // Drops from the front, where the oldest match is: with 11 entries the first one goes. The
    // size test also keeps end() - kRecentMatches inside the vector.
    if (recent.size() > kRecentMatches) recent.erase(recent.begin(), recent.end() - kRecentMatches);
}

void CareerRecord::EnterTournament(const std::string& team) {
    Add(overall.tournamentsEntered, 1);
    Add(FiguresFor(team).tournamentsEntered, 1);
}

// A run that ends earlier than a former one changes nothing: after a Final, reaching SemiFinal
// leaves Final. This depends on the enumerators being declared in playing order.
void CareerRecord::ReachRound(const std::string& team, TournamentRound round) {
    overall.furthestRound = std::max(overall.furthestRound, round);
    CareerFigures& f = FiguresFor(team);
    f.furthestRound = std::max(f.furthestRound, round);
}

// Does not count an entry itself. EnterTournament has to have been called for the run, or Fault
// would find more tournaments won than entered and the record would be refused at the next load.
void CareerRecord::WinTournament(const std::string& team) {
    Add(overall.tournamentsWon, 1);
    Add(FiguresFor(team).tournamentsWon, 1);
}

std::optional<std::string> CareerRecord::Fault() const {
    if (auto fault = FiguresFault(overall, "overall")) return fault;
    std::set<std::string> names;
    for (size_t i = 0; i < teams.size(); ++i) {
        const std::string where = "teams[" + std::to_string(i) + "]";
        if (teams[i].team.empty()) return where + " has no team name";
        // The insert reports false in `second` when the name is already in the set, so the later
        // of two equal names is the one reported.
        if (!names.insert(teams[i].team).second) return where + " names \"" + teams[i].team + "\" a second time";
        if (auto fault = FiguresFault(teams[i].figures, where)) return fault;
    }
    if (recent.size() > kRecentMatches)
        return "recent holds " + std::to_string(recent.size()) + " matches, more than " +
               std::to_string(kRecentMatches);
    for (size_t i = 0; i < recent.size(); ++i)
        if (recent[i].runs < 0) return "recent[" + std::to_string(i) + "].runs is negative";
    return std::nullopt;
}

// None and values outside the enumerators both leave the switch and end at "-", so a caller always
// gets a string to show.
const char* RoundName(TournamentRound round) {
    switch (round) {
        case TournamentRound::PoolStage: return "POOL STAGE";
        case TournamentRound::QuarterFinal: return "QUARTER-FINAL";
        case TournamentRound::SemiFinal: return "SEMI-FINAL";
        case TournamentRound::Final: return "FINAL";
        case TournamentRound::None: break;
    }
    return "-";
}

// The registered names are string literals, separate from the member names: renaming a member in
// C++ leaves its registered name as it was until the text here is changed too.
void RegisterCareerRecordTypes() {
    using velmora::ScrambleWhenSerializingToPlayerPrefsAttribute;
    using velmora::SerializableAttribute;
    engine::ReflectEnum<TournamentRound>("TournamentRound")
        .Value("None", TournamentRound::None)
        .Value("PoolStage", TournamentRound::PoolStage)
        .Value("QuarterFinal", TournamentRound::QuarterFinal)
        .Value("SemiFinal", TournamentRound::SemiFinal)
        .Value("Final", TournamentRound::Final);
    using F = CareerFigures;
    engine::Reflect<F>("CareerFigures")
        .TypeAnnotate(SerializableAttribute{})
        .Field("matchesPlayed", &F::matchesPlayed)
        .Field("matchesWon", &F::matchesWon)
        .Field("runs", &F::runs)
        .Field("ballsFaced", &F::ballsFaced)
        .Field("sixes", &F::sixes)
        .Field("fours", &F::fours)
        .Field("highestScore", &F::highestScore)
        .Field("bestRateRuns", &F::bestRateRuns)
        .Field("bestRateBalls", &F::bestRateBalls)
        .Field("tournamentsEntered", &F::tournamentsEntered)
        .Field("tournamentsWon", &F::tournamentsWon)
        .Field("furthestRound", &F::furthestRound);
    engine::Reflect<TeamCareer>("TeamCareer")
        .TypeAnnotate(SerializableAttribute{})
        .Field("team", &TeamCareer::team)
        .Field("figures", &TeamCareer::figures);
    engine::Reflect<RecentMatch>("RecentMatch")
        .TypeAnnotate(SerializableAttribute{})
        .Field("runs", &RecentMatch::runs)
        .Field("target", &RecentMatch::target)
        .Field("won", &RecentMatch::won);
    // Stored whole, as one text entry under its key.
    engine::Reflect<CareerRecord>("CareerRecord")
        .TypeAnnotate(SerializableAttribute{})
        .TypeAnnotate(ScrambleWhenSerializingToPlayerPrefsAttribute{})
        .Field("overall", &CareerRecord::overall)
        .Field("teams", &CareerRecord::teams)
        .Field("recent", &CareerRecord::recent);
}

}  // namespace cricket
