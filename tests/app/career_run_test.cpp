// The career record after whole matches that the bot plays headless, each run with a data
// folder of its own: a quick match and tournament runs count exactly what the match's own
// log says (the human bot logs every contact's outcome, and the bot every ball and result).

// GCC 12 warns, wrongly, of an uninitialised std::function inside <regex> when it inlines
// the matcher at -O2; the warning is off for this file, before any header is read.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/runner.h"
#include "game/career_store.h"
#include "support/temp_path.h"

namespace cricket {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

Options BotRun(MatchMode mode, int spreadMs, uint32_t seed, const std::string& name) {
    Options o;
    o.headless = true;
    o.fast = true;
    o.autoplay = true;
    o.spreadMs = spreadMs;
    o.mode = mode;
    o.team = 2;
    o.seed = seed;
    o.scene = kMatchScene;
    o.frames = 100'000;
    o.ads = "none";
    o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
    o.dataDir = engine::testing::UniqueTempPath("cricket-career-" + name).string();
    return o;
}

// What the log says the bot's play came to. The runs are those of the contacts the human
// bot logs, match by match (a match's ball numbers start again at 1): the result line of a
// match is written as its result shows, and a shot of the ball bowled as the winning runs
// came may still score after it, as the final scoreboard does.
struct Logged {
    int balls = 0;  // "Autoplay: ball N (...): swing ..." lines, one for each ball bowled
    int sixes = 0;  // contacts "met ...: <shot> (SIX)"
    int fours = 0;
    std::vector<RecentMatch> matches;  // in order: the contacts' runs, the result's target and outcome
    std::vector<std::string> stages;   // each match's stage ("pool stage", ..., "quick match")
};

Logged Read(const std::string& log) {
    Logged l;
    const std::regex swing(R"(\[Info\] Autoplay: ball \d+ \(.*\): swing )");
    const std::regex contact(R"(\[Info\] Autoplay: ball (\d+) \(.*\): met .* \((\w+)\)$)");
    const std::regex result(
        R"(\[Info\] Autoplay: (?:match \d+ \((.+)\)|(quick match) over): (won|lost) \d+/\d+ against .*, target (\d+)$)");
    const std::map<std::string, int> runsOf = {{"SIX", 6}, {"FOUR", 4}, {"THREE", 3}, {"TWO", 2}};
    std::vector<int> runs;  // each match's, from its contacts
    int lastBall = 0;
    std::istringstream lines(log);
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, swing)) ++l.balls;
        if (std::regex_search(line, m, contact)) {
            const int ball = std::stoi(m[1]);
            if (runs.empty() || ball <= lastBall) runs.push_back(0);
            lastBall = ball;
            runs.back() += runsOf.count(m[2]) ? runsOf.at(m[2]) : 0;
            l.sixes += m[2] == "SIX";
            l.fours += m[2] == "FOUR";
        }
        if (std::regex_search(line, m, result)) {
            l.stages.push_back(m[1].matched ? m[1].str() : m[2].str());
            l.matches.push_back({0, std::stoi(m[4]), m[3] == "won"});
        }
    }
    EXPECT_EQ(runs.size(), l.matches.size()) << "a match without contacts, or contacts without a result";
    for (size_t i = 0; i < l.matches.size() && i < runs.size(); ++i) l.matches[i].runs = runs[i];
    return l;
}

TournamentRound RoundOf(const std::string& stage) {
    if (stage == "pool stage") return TournamentRound::PoolStage;
    if (stage == "quarter-final") return TournamentRound::QuarterFinal;
    if (stage == "semi-final") return TournamentRound::SemiFinal;
    if (stage == "final") return TournamentRound::Final;
    return TournamentRound::None;
}

// The run's log; `record` is what it left in its data folder, which is removed then.
std::string Play(const Options& o, CareerRecord& record) {
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(o, out), 0);
    const std::string log = out.str();
    EXPECT_THAT(log, Not(HasSubstr("[Error]")));
    record = CareerStore::Load();
    std::filesystem::remove_all(o.dataDir);
    return log;
}

// The figures the logged matches add up to, the tournament's counts aside.
void ExpectMatchFigures(const CareerFigures& f, const Logged& l) {
    int won = 0, runs = 0, highest = 0;
    for (const RecentMatch& m : l.matches) {
        won += m.won;
        runs += m.runs;
        highest = std::max(highest, m.runs);
    }
    EXPECT_EQ(f.matchesPlayed, static_cast<int>(l.matches.size()));
    EXPECT_EQ(f.matchesWon, won);
    EXPECT_EQ(f.runs, runs);
    EXPECT_EQ(f.ballsFaced, l.balls);
    EXPECT_EQ(f.sixes, l.sixes);
    EXPECT_EQ(f.fours, l.fours);
    EXPECT_EQ(f.highestScore, highest);
}

TEST(CareerRunTest, ABotQuickMatchCountsExactlyWhatItsLogSays) {
    CareerRecord record;
    const std::string log = Play(BotRun(MatchMode::Quick, 90, 7, "quick"), record);
    const Logged logged = Read(log);
    ASSERT_EQ(logged.stages, std::vector<std::string>{"quick match"}) << log;
    ASSERT_GT(logged.balls, 0);
    EXPECT_GT(logged.sixes + logged.fours, 0) << "a match that shows the shots' counts";
    ExpectMatchFigures(record.overall, logged);
    EXPECT_EQ(record.recent, logged.matches);
    EXPECT_EQ(record.overall.tournamentsEntered, 0);
    EXPECT_EQ(record.overall.furthestRound, TournamentRound::None);
    if (logged.balls >= CareerRecord::kStrikeRateBalls) {
        EXPECT_EQ(record.overall.bestRateRuns, logged.matches[0].runs);
        EXPECT_EQ(record.overall.bestRateBalls, logged.balls);
    }
    ASSERT_EQ(record.teams.size(), 1u);
    EXPECT_EQ(record.teams[0].team, "Copperfield Kestrels") << "team 2 of the roster";
    EXPECT_EQ(record.teams[0].figures, record.overall);
}

TEST(CareerRunTest, ABotTournamentRunCountsItsMatchesItsFurthestRoundAndItsTitle) {
    struct Case {
        const char* what;
        int spreadMs;
        uint32_t seed;
        const char* verdict;
    };
    const Case cases[] = {
        {"champions", 150, 1, "tournament over: champions, 10 matches won"},
        {"knocked out in the final", 150, 2, "tournament over: knocked out in the final"},
        {"knocked out in the pool stage", 400, 1, "tournament over: knocked out in the pool stage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CareerRecord record;
        const std::string log = Play(BotRun(MatchMode::Tournament, c.spreadMs, c.seed, c.what), record);
        ASSERT_THAT(log, HasSubstr(c.verdict));
        const bool champions = log.find("tournament over: champions") != std::string::npos;
        const Logged logged = Read(log);
        ASSERT_FALSE(logged.matches.empty()) << log;
        ExpectMatchFigures(record.overall, logged);
        const size_t kept = std::min(logged.matches.size(), CareerRecord::kRecentMatches);
        EXPECT_EQ(record.recent, std::vector<RecentMatch>(logged.matches.end() - kept, logged.matches.end()));
        EXPECT_EQ(record.overall.tournamentsEntered, 1);
        EXPECT_EQ(record.overall.tournamentsWon, champions ? 1 : 0);
        EXPECT_EQ(record.overall.furthestRound, RoundOf(logged.stages.back()));
        ASSERT_EQ(record.teams.size(), 1u);
        EXPECT_EQ(record.teams[0].figures, record.overall);
    }
}

}  // namespace
}  // namespace cricket
