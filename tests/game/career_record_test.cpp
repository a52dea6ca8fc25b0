// The player's career record: what a match and a tournament run add to it, overall and for
// the team batted for, the best strike rate and the chart's last ten matches; and its one
// entry in the preference store, read back after a restart, and set aside when damaged.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/base64.h"
#include "core/extensions/persistence.h"
#include "engine/os/preferences.h"
#include "game/career_record.h"
#include "game/career_store.h"
#include "game/game_types.h"
#include "support/engine_fixture.h"
#include "support/log_checks.h"

namespace cricket {
namespace {

namespace UE = velmora::UtilityExtensions;
using engine::Preferences;
using Round = TournamentRound;

// The argument order differs from the field order of CareerMatch: sixes and fours come last here
// so that they can be left out, but stand before target in the struct. All of them are int32_t, so
// the compiler would not notice a mix-up.
CareerMatch Match(const std::string& team, int32_t runs, int32_t balls, int32_t target, bool won, int32_t sixes = 0,
                  int32_t fours = 0) {
    return CareerMatch{team, runs, balls, sixes, fours, target, won};
}

// --- the record's rules ------------------------------------------------------------------------

TEST(CareerRecordTest, AMatchCountsOverallAndForTheTeamBattedFor) {
    // The overall figures add up all three matches: 30 + 12 + 41 = 83 runs and 8 + 10 + 9 = 27
    // balls. Blue Harbour gets the first and third alone: 71 runs from 17 balls. The highest score
    // is the largest single innings, 41, not a sum.
    CareerRecord r;
    r.AddMatch(Match("Blue Harbour", 30, 8, 20, true, 4, 1));
    r.AddMatch(Match("Redcliff Rovers", 12, 10, 18, false, 1, 1));
    r.AddMatch(Match("Blue Harbour", 41, 9, 36, true, 6, 1));

    EXPECT_EQ(r.overall.matchesPlayed, 3);
    EXPECT_EQ(r.overall.matchesWon, 2);
    EXPECT_EQ(r.overall.runs, 83);
    EXPECT_EQ(r.overall.ballsFaced, 27);
    EXPECT_EQ(r.overall.sixes, 11);
    EXPECT_EQ(r.overall.fours, 3);
    EXPECT_EQ(r.overall.highestScore, 41);
    ASSERT_EQ(r.teams.size(), 2u);
    EXPECT_EQ(r.teams[0].team, "Blue Harbour") << "in the order first batted for";
    EXPECT_EQ(r.teams[1].team, "Redcliff Rovers");
    const CareerFigures* blue = r.FiguresOf("Blue Harbour");
    // FiguresOf returns null for a team that has not batted, as the Northgate Wardens line below
    // expects, so the pointer is checked before use.
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->matchesPlayed, 2);
    EXPECT_EQ(blue->matchesWon, 2);
    EXPECT_EQ(blue->runs, 71);
    EXPECT_EQ(blue->ballsFaced, 17);
    EXPECT_EQ(blue->highestScore, 41);
    const CareerFigures* red = r.FiguresOf("Redcliff Rovers");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->matchesWon, 0);
    EXPECT_EQ(red->highestScore, 12);
    EXPECT_EQ(r.FiguresOf("Northgate Wardens"), nullptr);
    EXPECT_EQ(r.Fault(), std::nullopt);
}

TEST(CareerRecordTest, TheBestStrikeRateIsOfAMatchOfSixBallsOrMore) {
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> matches;  // runs, balls
        // The number of balls marks whether there is a best rate. Runs cannot do that, because 0
        // runs from 6 balls is a real rate and must count as one.
        int32_t bestRuns, bestBalls;                        // 0 balls: none
    };
    // Rates compare runs per ball: 30 from 10 is 3 and beats 12 from 6, which is 2. 18 from 9 is
    // also 2, so 12 from 6 does not displace it. 60 from 5 would be 12 per ball, but five balls do
    // not qualify, so 36 from 6 stays the best.
    const Case cases[] = {
        {"five balls are too few, however fast", {{30, 5}}, 0, 0},
        {"six balls count", {{12, 6}}, 12, 6},
        {"a faster match later wins", {{12, 6}, {30, 10}}, 30, 10},
        {"a slower match later does not", {{30, 10}, {12, 6}}, 30, 10},
        {"an equal rate keeps the first", {{18, 9}, {12, 6}}, 18, 9},
        {"no runs is still a rate", {{0, 6}}, 0, 6},
        {"a short fast match beside a long one", {{36, 6}, {60, 5}}, 36, 6},
    };
    for (const Case& c : cases) {
        CareerRecord r;
        // One team plays every match of a case, so the team's best rate must equal the overall
        // one.
        for (auto [runs, balls] : c.matches) r.AddMatch(Match("Blue Harbour", runs, balls, 10, runs > 10));
        EXPECT_EQ(r.overall.bestRateBalls, c.bestBalls) << c.what;
        EXPECT_EQ(r.overall.bestRateRuns, c.bestRuns) << c.what;
        EXPECT_EQ(r.overall.HasBestRate(), c.bestBalls > 0) << c.what;
        EXPECT_EQ(r.teams[0].figures.bestRateBalls, c.bestBalls) << c.what << ", for the team";
    }
}

TEST(CareerRecordTest, TheChartKeepsTheLastTenMatchesOldestFirst) {
    CareerRecord r;
    // The runs are the match number and the target is 20 more, so each chart entry shows which
    // match it came from.
    for (int32_t i = 1; i <= 12; ++i) r.AddMatch(Match(i % 2 ? "Blue Harbour" : "Redcliff Rovers", i, 6, 20 + i, i % 3 == 0));
    ASSERT_EQ(r.recent.size(), CareerRecord::kRecentMatches);
    for (size_t k = 0; k < r.recent.size(); ++k) {
        // Twelve matches into ten places drops the first two, so entry 0 is match 3, {3, 23, won},
        // and entry 9 is match 12, {12, 32, won}.
        const int32_t i = static_cast<int32_t>(k) + 3;
        EXPECT_EQ(r.recent[k], (RecentMatch{i, 20 + i, i % 3 == 0})) << "entry " << k;
    }
    EXPECT_EQ(r.overall.matchesPlayed, 12) << "the figures keep every match";
}

TEST(CareerRecordTest, ATournamentRunCountsItsEntryItsFurthestRoundAndItsTitle) {
    CareerRecord r;
    // EnterTournament alone raises the count of entries; ReachRound only moves the furthest round.
    // It also has to create the team's figures, since no match is added in this test and FiguresOf
    // is dereferenced below without a check.
    r.EnterTournament("Blue Harbour");
    r.ReachRound("Blue Harbour", Round::PoolStage);
    r.ReachRound("Blue Harbour", Round::QuarterFinal);
    r.EnterTournament("Blue Harbour");
    r.ReachRound("Blue Harbour", Round::PoolStage);  // a later run that went less far
    r.EnterTournament("Redcliff Rovers");
    r.ReachRound("Redcliff Rovers", Round::Final);
    r.WinTournament("Redcliff Rovers");

    EXPECT_EQ(r.overall.tournamentsEntered, 3);
    EXPECT_EQ(r.overall.tournamentsWon, 1);
    // The overall round is the furthest of any team: Redcliff Rovers reached the final, while Blue
    // Harbour stays at its quarter-final.
    EXPECT_EQ(r.overall.furthestRound, Round::Final);
    EXPECT_EQ(r.FiguresOf("Blue Harbour")->tournamentsEntered, 2);
    EXPECT_EQ(r.FiguresOf("Blue Harbour")->tournamentsWon, 0);
    EXPECT_EQ(r.FiguresOf("Blue Harbour")->furthestRound, Round::QuarterFinal) << "the furthest round only grows";
    EXPECT_EQ(r.FiguresOf("Redcliff Rovers")->furthestRound, Round::Final);
    EXPECT_EQ(r.overall.matchesPlayed, 0) << "matches count when they end, not here";
    EXPECT_STREQ(RoundName(Round::QuarterFinal), "QUARTER-FINAL");
    EXPECT_STREQ(RoundName(Round::None), "-");
}

TEST(CareerRecordTest, CountsStopAtTheLargestNumberRatherThanWrap) {
    CareerRecord r;
    // Adding 30 here would pass INT32_MAX by 25, and signed overflow is undefined in C++, so the
    // sum must be limited before it happens. The team's own runs are just 30, and Fault still
    // accepts the record: it does not demand that the overall figures match the sum of the teams.
    r.overall.runs = INT32_MAX - 5;
    r.AddMatch(Match("Blue Harbour", 30, 6, 10, true));
    EXPECT_EQ(r.overall.runs, INT32_MAX);
    EXPECT_EQ(r.Fault(), std::nullopt);
}

TEST(CareerRecordTest, ValuesNoCareerCanHaveAreAFaultNamingTheField) {
    struct Case {
        const char* what;
        std::function<void(CareerRecord&)> spoil;
        const char* fault;
    };
    // The expected texts follow from the record built in the loop: three matches with one win, and
    // Redcliff Rovers at teams[1] with one tournament entry. Changing that record means changing
    // the numbers here. The texts are compared whole, not as substrings.
    const Case cases[] = {
        {"negative runs", [](CareerRecord& r) { r.overall.runs = -1; }, "overall.runs is negative (-1)"},
        {"more wins than matches", [](CareerRecord& r) { r.overall.matchesWon = 4; },
         "overall.matchesWon (4) is more than matchesPlayed (3)"},
        {"more titles than entries", [](CareerRecord& r) { r.teams[1].figures.tournamentsWon = 2; },
         "teams[1].tournamentsWon (2) is more than tournamentsEntered (1)"},
        {"a round outside the rounds", [](CareerRecord& r) { r.overall.furthestRound = static_cast<Round>(9); },
         "overall.furthestRound is 9, not a round"},
        {"a team without a name", [](CareerRecord& r) { r.teams[0].team.clear(); }, "teams[0] has no team name"},
        {"a team twice", [](CareerRecord& r) { r.teams[1].team = r.teams[0].team; },
         "teams[1] names \"Blue Harbour\" a second time"},
        {"eleven recent matches", [](CareerRecord& r) { r.recent.resize(11); },
         "recent holds 11 matches, more than 10"},
        {"a recent match of negative runs", [](CareerRecord& r) { r.recent[2].runs = -4; },
         "recent[2].runs is negative"},
    };
    for (const Case& c : cases) {
        CareerRecord r;
        r.AddMatch(Match("Blue Harbour", 30, 8, 20, true));
        r.AddMatch(Match("Redcliff Rovers", 12, 10, 18, false));
        r.AddMatch(Match("Redcliff Rovers", 12, 10, 18, false));
        r.EnterTournament("Redcliff Rovers");
        // The record must be faultless before it is spoiled, otherwise the fault found could come
        // from the set-up and not from the case.
        ASSERT_EQ(r.Fault(), std::nullopt);
        c.spoil(r);
        // value_or turns a missed fault into readable text in the failure message, where reading
        // an empty optional would not be valid.
        EXPECT_EQ(r.Fault().value_or("no fault"), c.fault) << c.what;
    }
}

// --- the record in the preference store ---------------------------------------------------------

class CareerStoreTest : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override { RegisterGameTypes(); }

    // The record fills both lists, a round and a title, so that a field lost in storage shows up
    // as a difference. It has two matches, one of them won; the damage test below relies on that
    // count of two.
    static CareerRecord Played() {
        CareerRecord r;
        r.EnterTournament("Blue Harbour");
        r.ReachRound("Blue Harbour", Round::SemiFinal);
        r.AddMatch(Match("Blue Harbour", 30, 8, 20, true, 4, 1));
        r.AddMatch(Match("Redcliff Rovers", 12, 10, 18, false, 1, 1));
        r.WinTournament("Blue Harbour");
        return r;
    }
};

TEST_F(CareerStoreTest, TheRecordComesBackFromThePreferenceStoreAfterARestart) {
    EXPECT_EQ(CareerStore::Load(), CareerRecord{}) << "nothing stored: a fresh record";
    EXPECT_FALSE(Preferences::HasKey(CareerStore::kKey)) << "loading alone stores nothing";
    const CareerRecord played = Played();
    CareerStore::Save(played);
    // Reload stands in for a restart: what follows must come from the store as saved, not from
    // values still in memory.
    Preferences::Reload();
    EXPECT_EQ(CareerStore::Load(), played);
    // One text entry: the library's text form of the record, nothing field by field.
    const std::string text = Preferences::GetString(CareerStore::kKey);
    // Decoding the entry with the library alone, without CareerStore, fixes the stored format: a
    // wrapper or prefix added around the text would break this line.
    EXPECT_EQ(UE::DeserializeToObject<CareerRecord>(text), played);
    EXPECT_FALSE(Preferences::HasKey(std::string(CareerStore::kKey) + ".overall"));
    // Changes go on from what is stored.
    CareerStore::Update([](CareerRecord& r) { r.AddMatch(Match("Blue Harbour", 18, 6, 11, true)); });
    Preferences::Reload();
    const CareerRecord updated = CareerStore::Load();
    EXPECT_EQ(updated.overall.matchesPlayed, 3);
    // Update works on the stored record, not on a fresh one: 30 runs from Played plus 18 give 48,
    // and two matches become three.
    EXPECT_EQ(updated.FiguresOf("Blue Harbour")->runs, 48);
    EXPECT_EQ(updated.recent.back(), (RecentMatch{18, 11, true}));
    EXPECT_FALSE(engine::testing::AnyAtLeast(log, engine::LogLevel::Warning));
}

TEST_F(CareerStoreTest, ADamagedRecordIsSetAsideAndAFreshOneStarts) {
    // Seven wins in two matches can be written and decoded without trouble. Load therefore has to
    // check the record's rules after decoding, not just the decoding itself.
    CareerRecord impossible = Played();
    impossible.overall.matchesWon = 7;
    struct Case {
        const char* what;
        std::function<void()> store;
        const char* fault;
    };
    // The cases fail at different stages: the entry's type, the Base64 text, the object data, the
    // type stored in it, and last the record's rules. In the byte string, \xff ends before the g
    // because g is not a hex digit; a letter from a to f there would be taken into the escape.
    const Case cases[] = {
        {"not Base64", [] { Preferences::SetString(CareerStore::kKey, "not*base64"); }, "Invalid Base64 text"},
        {"Base64 of bytes that hold no record",
         [] { Preferences::SetString(CareerStore::kKey, velmora::Base64::Encode("\x83\x02\xffgarbage")); },
         "Damaged object data"},
        {"another type's text form",
         [] { Preferences::SetString(CareerStore::kKey, UE::SerializeToString(RecentMatch{4, 5, true})); },
         "RecentMatch"},
        {"a record no career can have",
         [&] { Preferences::SetString(CareerStore::kKey, UE::SerializeToString(impossible)); },
         "overall.matchesWon (7) is more than matchesPlayed (2)"},
        {"an empty text", [] { Preferences::SetString(CareerStore::kKey, ""); }, "it is empty"},
        {"an int entry", [] { Preferences::SetInt(CareerStore::kKey, 7); }, "it is not a text entry"},
        {"a float entry", [] { Preferences::SetFloat(CareerStore::kKey, 0.25f); }, "it is not a text entry"},
    };
    const std::string prefix = "career: the record under \"career.record\" is damaged (";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the record set aside by the previous case would still hold the damaged
        // key, and the next one would go under a numbered name.
        Preferences::DeleteAll();
        c.store();
        // The entry is read through all three getters, each with a fallback that no case stores.
        // Repeating the same reads on the damaged key further down compares the kind of entry as
        // well as its value, so an int 7 kept as text would fail.
        const std::string before = Preferences::GetString(CareerStore::kKey, "(not text)");
        const int32_t beforeInt = Preferences::GetInt(CareerStore::kKey, -1);
        const float beforeFloat = Preferences::GetFloat(CareerStore::kKey, -1.0f);
        // Cleared just before Load, so that the single line counted below is Load's own.
        log.Clear();

        EXPECT_EQ(CareerStore::Load(), CareerRecord{});
        // An ASSERT, because the next line takes the first log line by index.
        ASSERT_EQ(log.Lines().size(), 1u);
        const engine::LogLine& line = log.Lines()[0];
        EXPECT_EQ(line.level, engine::LogLevel::Error);
        // rfind with position 0 can match at the very start alone, so this checks that the line
        // begins with the prefix.
        EXPECT_EQ(line.text.rfind(prefix, 0), 0u) << line.text;
        EXPECT_NE(line.text.find(c.fault), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("); it is kept under \"career.record.damaged\" and a fresh record starts"),
                  std::string::npos)
            << line.text;
        // Set aside exactly as it was, kept across a restart; the record's own key is free.
        Preferences::Reload();
        EXPECT_FALSE(Preferences::HasKey(CareerStore::kKey));
        EXPECT_EQ(Preferences::GetString(CareerStore::kDamagedKey, "(not text)"), before);
        EXPECT_EQ(Preferences::GetInt(CareerStore::kDamagedKey, -1), beforeInt);
        EXPECT_EQ(Preferences::GetFloat(CareerStore::kDamagedKey, -1.0f), beforeFloat);
        // The fresh record goes on as any other, and the damaged one is not read again.
        CareerStore::Update([](CareerRecord& r) { r.AddMatch(Match("Blue Harbour", 18, 6, 11, true)); });
        EXPECT_EQ(CareerStore::Load().overall.matchesPlayed, 1);
        // Still the one line from the first Load: neither the Update nor the Load after it
        // reported the damage again.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST_F(CareerStoreTest, ASecondDamagedRecordIsKeptBesideTheFirst) {
    // The asterisk is not a Base64 character, so each of these three texts is damaged, while the
    // word before it tells them apart afterwards.
    Preferences::SetString(CareerStore::kKey, "first*");
    CareerStore::Load();
    Preferences::SetString(CareerStore::kKey, "second*");
    CareerStore::Load();
    Preferences::SetString(CareerStore::kKey, "third*");
    // Update meets the damaged entry itself, with no Load before it. It must set the entry aside
    // first and then add the match to a fresh record, which is why one match is found at the end.
    CareerStore::Update([](CareerRecord& r) { r.AddMatch(Match("Blue Harbour", 18, 6, 11, true)); });
    // The keys are spelled out instead of using kDamagedKey, so a change of the stored names fails
    // here. The oldest record keeps the plain name and later ones take .1 and .2, with none
    // overwritten.
    EXPECT_EQ(Preferences::GetString("career.record.damaged"), "first*");
    EXPECT_EQ(Preferences::GetString("career.record.damaged.1"), "second*");
    EXPECT_EQ(Preferences::GetString("career.record.damaged.2"), "third*");
    EXPECT_TRUE(log.Contains("it is kept under \"career.record.damaged.2\""));
    EXPECT_EQ(CareerStore::Load().overall.matchesPlayed, 1);
}

}  // namespace
}  // namespace cricket
