/*
 * Turns roster text into the list of teams that a TeamData component holds. OnCreate publishes the
 * instance and passes the text resource to ParseRoster, which runs a one-use RosterParser over it.
 * The parser takes the text line by line, and a line either opens a team or adds to the team
 * opened last, so the order of lines matters. A line that cannot be read is logged with its number
 * and parsing goes on with the next one.
 */
#include "game/team_data.h"

#include <charconv>
#include <optional>
#include <vector>

#include "core/extensions/strings.h"
#include "core/serialization_attributes.h"
#include "engine/base/log.h"
#include "engine/base/utf8.h"
#include "engine/core/scene_object.h"

namespace cricket {

namespace {

// Spelled out because std::isspace depends on the locale and is undefined for negative char
// values, which UTF-8 bytes can be.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A whole string as a decimal integer: white space around it and a leading sign are
// allowed, anything else is not.
std::optional<int32_t> ParseInt(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus sign, so a plus is removed by hand.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // Without this test "+-5" would lose its plus and be read as -5.
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    // Reached for empty text, for white space alone and for a lone "+".
    if (s.empty()) return std::nullopt;
    int32_t value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Both tests are needed: a number too large for int32_t sets the error, while "80x" parses as
    // 80 without one and only leaves `end` short of the text's end.
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// The parts are views into `s` and live only as long as its characters. There is at least one
// part: empty text gives one empty part, and "a,,b" gives "a", "" and "b".
std::vector<std::string_view> Split(std::string_view s, char at) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == at) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

// The first `n` characters (code points) of `s`, and whether it has that many.
std::string FirstCharacters(std::string_view s, size_t n, bool& enough) {
    // `i` counts bytes and `count` counts code points; they differ as soon as a character takes
    // more than one byte.
    size_t i = 0, count = 0;
    while (i < s.size() && count < n) {
        i = engine::Utf8NextCodePoint(s, i);
        ++count;
    }
    enough = count == n;
    return std::string(s.substr(0, i));
}

// Changes ASCII letters only. Bytes of multi-byte UTF-8 characters lie outside a to z, so they
// pass through whole.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string Quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        // Lines are split at line feeds only, so text with CR LF line ends keeps a carriage return
        // on each line; written as \r it shows in the log.
        if (c == '\r') out += "\\r";
        else out += c;
    }
    return out + "\"";
}

// Holds the state of one pass over a roster: the current line number, the teams so far and whether
// the last team has its own sleeve colour. Parse moves the teams out at its end, so use a new
// parser for each text. The source name is kept as a view and must outlive the parser.
class RosterParser {
public:
    explicit RosterParser(std::string_view source) : source_(source) {}

    engine::List<Team> Parse(std::string_view text) {
        std::vector<std::string_view> lines = Split(text, '\n');
        for (size_t i = 0; i < lines.size(); ++i) {
            line_ = i + 1;
            Line(lines[i]);
        }
        if (teams_.empty()) NoTeams(text);
        // The list is a member, not a local, so without std::move the return would copy it.
        return std::move(teams_);
    }

private:
    void Fail(const std::string& what) {
        engine::Log::Error(std::string(source_) + ": line " + std::to_string(line_) + ": " + what);
    }

    // Nothing can be played without a team: the error says why the roster opened none.
    void NoTeams(std::string_view text) {
        std::string what;
        // Only the first cause that applies is reported, and the order matters: an empty text is
        // also valid UTF-8 and also has no team line.
        if (text.empty()) {
            what = "the roster is empty";
        } else if (std::optional<size_t> bad = engine::FirstInvalidUtf8(text)) {
            what = "the roster is not text (byte " + std::to_string(*bad) + " is not UTF-8)";
        } else {
            what = "no line of the roster opens a team (a team opens with a line such as \"#Blue Harbour/BLH\")";
        }
        engine::Log::Error(std::string(source_) + ": " + what + ", so there are no teams to play");
    }

    // The "#" counts only as the first character, whereas the keywords are found anywhere in the
    // line and tried in this order. Only a line with none of them can become a player.
    void Line(std::string_view line) {
        if (line.empty()) return;
        if (line.front() == '#') {
            OpenTeam(line);
            return;
        }
        // Guards back(), which must not be called on an empty list; lines ahead of the first team
        // are dropped without a message.
        if (teams_.empty()) return;
        Team& team = teams_.back();
        std::string s(line);
        if (s.find("Skill-") != std::string::npos) {
            std::string rest = velmora::UtilityExtensions::Without(s, "Skill-");
            // A value that cannot be read leaves the skill as it was, 100 or that of an earlier
            // line.
            if (auto v = ParseInt(rest)) team.skill = *v;
            else Fail("skill " + Quoted(rest) + " is not a whole number");
        } else if (s.find("Sleeve-") != std::string::npos) {
            // Only a sleeve line that was read sets the flag; after a faulty one the jersey colour
            // still decides.
            if (Colour(velmora::UtilityExtensions::Without(s, "Sleeve-"), "sleeve", team.sleeve)) sleeveRead_ = true;
        } else if (s.find("Skin-") != std::string::npos) {
            Colour(velmora::UtilityExtensions::Without(s, "Skin-"), "skin", team.skin);
        } else if (s.find("Jersey-") != std::string::npos) {
            // Every jersey line sets the sleeve too, until the team's own sleeve line.
            if (Colour(velmora::UtilityExtensions::Without(s, "Jersey-"), "jersey", team.jersey) && !sleeveRead_)
                team.sleeve = team.jersey;
        } else if (size_t dot = line.find('.'); dot != std::string_view::npos) {
            // With nothing before the dot, dot - 1 would wrap round to the largest size_t.
            if (dot == 0) {
                Fail("player line " + Quoted(line) + " has no initial before its \".\"");
                return;
            }
            // Steps back to the start of the character before the dot, so a multi-byte initial is
            // not cut. In "12 A. Batter" the dot is at 4 and the name starts at 3, giving "A.
            // Batter".
            team.players.push_back(Player{std::string(line.substr(engine::Utf8CodePointStart(line, dot - 1))), false});
        }
    }

    void OpenTeam(std::string_view line) {
        Team team;
        team.skill = 100;
        team.name = velmora::UtilityExtensions::Without(line, "#");
        if (size_t slash = team.name.find('/'); slash != std::string::npos) {
            // The short name must be cut out before the name is shortened, as both come from the
            // same string. Only the first slash divides: "A/B/C" gives the name "A" and the short
            // name "B/C".
            team.shortName = team.name.substr(slash + 1);
            team.name = team.name.substr(0, slash);
        } else {
            bool enough = false;
            // "Blue Harbour" gives "BLU". A name that is too short, such as "Al", is reported but
            // still opens the team, as "AL".
            team.shortName = Upper(FirstCharacters(team.name, 3, enough));
            if (!enough)
                Fail("team name " + Quoted(team.name) + " is shorter than three characters; its short name is " +
                     Quoted(team.shortName));
        }
        teams_.push_back(std::move(team));
        teams_.back().skin = engine::Color(1, 1, 1, 1);
        // Without this reset, a sleeve line of the previous team would keep this team's jersey
        // from colouring its sleeve.
        sleeveRead_ = false;
    }

    // R,G,B from 0 to 255 (further fields ignored); false, leaving `into` alone, when
    // the text is not three whole numbers.
    bool Colour(std::string_view text, const char* what, engine::Color& into) {
        std::vector<std::string_view> fields = Split(text, ',');
        if (fields.size() < 3) {
            Fail(std::string(what) + " colour " + Quoted(text) + " needs three numbers R,G,B");
            return false;
        }
        // Collected here first, so that a bad third number does not leave `into` half changed.
        int32_t rgb[3];
        for (int i = 0; i < 3; ++i) {
            auto v = ParseInt(fields[i]);
            if (!v) {
                Fail(std::string(what) + " colour " + Quoted(text) + ": " + Quoted(fields[i]) + " is not a whole number");
                return false;
            }
            rgb[i] = *v;
        }
        // Maps 0 to 255 onto 0 to 1: 30,80,200 becomes about 0.12, 0.31, 0.78, fully opaque.
        into = engine::Color(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f);
        return true;
    }

    std::string_view source_;
    size_t line_ = 0;
    engine::List<Team> teams_;
    bool sleeveRead_ = false;  // the last team opened has read a sleeve line
};

}  // namespace

engine::List<Team> TeamData::ParseRoster(std::string_view text, std::string_view source) {
    return RosterParser(source).Parse(text);
}

void TeamData::OnCreate() {
    // Set before the roster is read, so the instance can be reached even when there is no roster;
    // a TeamData created later takes its place.
    single = this;
    if (engine::TextResource* roster = readFrom.Get())
        teams = ParseRoster(roster->Text(), roster->Name());
    else
        engine::Log::Error("TeamData on '" + Owner().Name() + "' has no roster to read");
}

void RegisterTeamTypes() {
    engine::Reflect<Player>("Player")
        .TypeAnnotate(velmora::SerializableAttribute{}).Field("name", &Player::name).Field("isOut", &Player::isOut);
    engine::Reflect<Team>("Team")
        .TypeAnnotate(velmora::SerializableAttribute{})
        .Field("name", &Team::name)
        .Field("shortName", &Team::shortName)
        .Field("skill", &Team::skill)
        .Field("jersey", &Team::jersey)
        .Field("sleeve", &Team::sleeve)
        .Field("skin", &Team::skin)
        .Field("players", &Team::players);
    engine::ReflectComponent<TeamData>("TeamData")
        .Base<engine::Script>()
        .Field("readFrom", &TeamData::readFrom)
        .Field("teams", &TeamData::teams, engine::Access::NonPublic);
}

}  // namespace cricket
