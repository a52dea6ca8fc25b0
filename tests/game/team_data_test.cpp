/*
 * Tests how roster text becomes teams, first from strings handed straight to the parser, then
 * through the component that loads a text resource, and last on the roster the game ships. A line
 * starting with # opens a team, and the colour, skill and player lines after it fill that team in.
 * The log is checked as a second result: lines without meaning leave it empty, while lines that
 * can't be read add a report and parsing goes on. The component tests set the resource while the
 * object is inactive, because activating it triggers the read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/assets/resources.h"
#include "game/game_types.h"
#include "game/team_data.h"
#include "support/engine_fixture.h"

namespace cricket {
namespace {

using engine::Color;

class Roster : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override { RegisterGameTypes(); }
    engine::List<Team> Parse(const std::string& text) { return TeamData::ParseRoster(text, "roster"); }
};

void ExpectColor(const Color& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

// The first slash splits the name from the short name, so A/B/C gives A and B/C. Without a slash
// the short name is the first three characters in upper case, counted as characters and not bytes:
// Ümit gives ÜMI. A second # is part of the name.
TEST_F(Roster, TeamLines) {
    struct Case {
        const char* line;
        const char* name;
        const char* shortName;
    };
    for (Case c : {Case{"#Blue Harbour/BLH", "Blue Harbour", "BLH"}, Case{"#Blue Harbour", "Blue Harbour", "BLU"},
                   Case{"#A/B/C", "A", "B/C"}, Case{"#red#hill", "red#hill", "RED"}, Case{"#Ümit Oaks", "Ümit Oaks", "ÜMI"}}) {
        engine::List<Team> teams = Parse(c.line);
        ASSERT_EQ(teams.size(), 1u) << c.line;
        EXPECT_EQ(teams[0].name, c.name);
        EXPECT_EQ(teams[0].shortName, c.shortName);
        EXPECT_EQ(teams[0].skill, 100);
        ExpectColor(teams[0].skin, 1, 1, 1, 1);
        ExpectColor(teams[0].jersey, 0, 0, 0, 0);
        ExpectColor(teams[0].sleeve, 0, 0, 0, 0);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Roster, ColourLines) {
    // Channels are divided by 255 without a clamp, so 510 gives 2. Blanks around numbers and a
    // trailing carriage return are accepted, and a fourth value is ignored: the 99 leaves alpha at
    // 1, and x.y does not spoil the skin line.
    engine::List<Team> teams = Parse(
        "#One\nJersey-255,128,0\n"
        "#Two\nJersey-510,0,0\nSleeve- 10 , 20 ,30,99\r\n"
        "#Three\nSleeve-0,0,255\nJersey-255,0,0\n"
        "#Four\nSkin-255,200,150,x.y\n"
        "#Five\nJersey-255,0,0\nJersey-0,255,0\n"
        "#Six\nJersey-255,0,0\nSleeve-0,0,255\nJersey-0,255,0\n");
    ASSERT_EQ(teams.size(), 6u);
    ExpectColor(teams[0].jersey, 1, 128 / 255.0f, 0, 1);
    ExpectColor(teams[0].sleeve, 1, 128 / 255.0f, 0, 1);
    ExpectColor(teams[1].jersey, 2, 0, 0, 1);
    ExpectColor(teams[1].sleeve, 10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1);
    ExpectColor(teams[2].sleeve, 0, 0, 1, 1);  // a sleeve read first is kept
    ExpectColor(teams[2].jersey, 1, 0, 0, 1);
    ExpectColor(teams[3].skin, 1, 200 / 255.0f, 150 / 255.0f, 1);
    EXPECT_TRUE(teams[3].players.empty()) << "a skin line is never a player";
    // Every jersey line sets the sleeve as well, until a sleeve line has been read.
    ExpectColor(teams[4].jersey, 0, 1, 0, 1);
    ExpectColor(teams[4].sleeve, 0, 1, 0, 1);
    ExpectColor(teams[5].jersey, 0, 1, 0, 1);
    ExpectColor(teams[5].sleeve, 0, 0, 1, 1);
}

TEST_F(Roster, PlayerAndSkillLines) {
    // A player's name starts one character before the first dot: 10.Someone loses its 1, and
    // leading blanks drop off. Lines before the first team and lines with no meaning, such as
    // random words, are skipped without a report.
    engine::List<Team> teams = Parse(
        "Skill-5\nA. Nobody\n"
        "#Harbour\n  A. Batter\n10.Someone\nSkill-  72\r\n\r\nrandom words\nB.Bowler\r\n");
    ASSERT_EQ(teams.size(), 1u);
    const Team& t = teams[0];
    EXPECT_EQ(t.skill, 72);
    ASSERT_EQ(t.players.size(), 3u);
    EXPECT_EQ(t.players[0].name, "A. Batter");
    EXPECT_EQ(t.players[1].name, "0.Someone");
    EXPECT_EQ(t.players[2].name, "B.Bowler\r") << "carriage returns are kept";
    EXPECT_FALSE(t.players[0].isOut);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Roster, UnreadableLinesAreReportedAndSkipped) {
    // The first six lines must add one report each, in line order. A bad value leaves its field at
    // the default, so skill stays 100 and the jersey stays all zero although two of its numbers
    // were good. The team AB is reported too, yet it still opens.
    engine::List<Team> teams = Parse(
        "#AB\n"           // 1: short name from fewer than three characters
        "Skill-lots\n"    // 2
        "Jersey-1,2\n"    // 3
        "Sleeve-1,x,3\n"  // 4
        ".Nobody\n"       // 5
        "Skill-+-4\n"     // 6
        "#Fine\nJ.Good\n");
    ASSERT_EQ(teams.size(), 2u);
    EXPECT_EQ(teams[0].shortName, "AB");
    EXPECT_EQ(teams[0].skill, 100);
    ExpectColor(teams[0].jersey, 0, 0, 0, 0);
    EXPECT_TRUE(teams[0].players.empty());
    EXPECT_EQ(teams[1].players.size(), 1u);
    auto texts = log.Texts();
    ASSERT_EQ(texts.size(), 6u);
    // Line numbers in the reports count from 1; rfind with position 0 tests for a prefix.
    for (int line = 1; line <= 6; ++line)
        EXPECT_EQ(texts[line - 1].rfind("roster: line " + std::to_string(line) + ": ", 0), 0u) << texts[line - 1];
    EXPECT_TRUE(log.Contains("team name \"AB\" is shorter than three characters"));
    EXPECT_TRUE(log.Contains("skill \"lots\" is not a whole number"));
}

TEST_F(Roster, TeamDataReadsItsResourceAtCreation) {
    WriteFile("resources/small.txt", "#Blue Harbour/BLH\nJersey-0,0,255\nA.One\nB.Two\n");
    auto& object = engine::SceneObject::Create("Teams");
    auto* asset = engine::Resources::Load<engine::TextResource>("small");
    ASSERT_NE(asset, nullptr);
    // On an active object the component's creation hook would run before readFrom is set.
    object.SetActive(false);
    auto& data = object.AddComponent<TeamData>();
    data.readFrom = asset;
    object.SetActive(true);
    EXPECT_EQ(TeamData::single.Get(), &data);
    ASSERT_EQ(data.teams.size(), 1u);
    EXPECT_EQ(data.teams[0].players.size(), 2u);
}

// A roster that opens no team is one error naming it and saying what is wrong.
TEST_F(Roster, ARosterWithoutTeamsIsAnErrorNamingIt) {
    struct Case {
        const char* file;
        std::string text;
        const char* says;
    };
    // The length 12 is given because the bytes contain a zero, where a plain C string would stop.
    // The json text does have a dotted name, but no team is open to take it.
    const Case cases[] = {
        {"empty", "", "empty: the roster is empty, so there are no teams to play"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\xff\xfe#", 12),
         "garbage: the roster is not text (byte 0 is not UTF-8), so there are no teams to play"},
        {"json", R"({"teams": [{"name": "Blue Harbour", "players": ["A. Batter"]}]})",
         "json: no line of the roster opens a team (a team opens with a line such as \"#Blue Harbour/BLH\"), so "
         "there are no teams to play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        log.Clear();
        WriteFile(std::string("resources/") + c.file + ".txt", c.text);
        auto& object = engine::SceneObject::Create("Teams");
        object.SetActive(false);
        auto& data = object.AddComponent<TeamData>();
        data.readFrom = engine::Resources::Load<engine::TextResource>(c.file);
        ASSERT_TRUE(data.readFrom);
        object.SetActive(true);
        EXPECT_TRUE(data.teams.empty());
        ASSERT_EQ(log.Texts(), std::vector<std::string>{c.says});
        EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Error);
    }
}

TEST_F(Roster, ShippedRosterIsWellFormed) {
    auto path = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS) / "resources" / "roster.txt";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::List<Team> teams = Parse(text);
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_GE(teams.size(), 14u);
    std::set<std::string> names, jerseys;
    for (const Team& t : teams) {
        EXPECT_EQ(t.players.size(), 11u) << t.name;
        EXPECT_GE(t.skill, 55) << t.name;
        EXPECT_LE(t.skill, 100) << t.name;
        // Alpha starts at 0 and a colour line sets it to 1, so these two checks show that each
        // team was given a jersey, which also fills the sleeve.
        EXPECT_EQ(t.jersey.a, 1.0f) << t.name;
        EXPECT_EQ(t.sleeve.a, 1.0f) << t.name;
        EXPECT_LE(t.shortName.size(), 4u) << t.name;
        names.insert(t.name);
        // to_string writes six decimals, and one step of a channel is 1/255, about 0.0039, so
        // neighbouring colours still give different keys.
        jerseys.insert(std::to_string(t.jersey.r) + std::to_string(t.jersey.g) + std::to_string(t.jersey.b));
    }
    EXPECT_EQ(names.size(), teams.size());
    EXPECT_EQ(jerseys.size(), teams.size()) << "every team has its own jersey colour";
}

}  // namespace
}  // namespace cricket
