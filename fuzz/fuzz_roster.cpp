// The roster text from untrusted bytes: parsing must never crash, and the teams it answers
// keep every promise of the roster format (game/team_data.h), each checked on its own
// against the lines of the text; a broken one aborts naming the rule, the team and what
// was found.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/utf8.h"
#include "game/team_data.h"

namespace {

using cricket::Team;

// Never returns, so code after a failed check can rely on the rule it tested, for instance when it
// indexes by a count just compared. The abort is what the fuzzer sees as a crash.
[[noreturn]] void Broken(const std::string& rule, size_t team, const std::string& found) {
    std::fprintf(stderr, "roster rule broken: %s (team %zu: %s)\n", rule.c_str(), team, found.c_str());
    std::abort();
}
// `found` is built by the caller before the call, even when the rule holds, so the expression
// passed for it must be valid in both cases.
void Check(bool kept, const char* rule, size_t team, const std::string& found = {}) {
    if (!kept) Broken(rule, team, found);
}

// Splits at each '\n' and also at the end of the text, so "a\nb" gives "a" and "b", "a\n" gives
// "a" and an empty line, and an empty text gives one empty line. A '\r' stays part of its line.
// The views point into `text`, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return lines;
}
bool Has(std::string_view line, std::string_view word) { return line.find(word) != std::string_view::npos; }

// A team's lines: the one that opened it and the statements after it, up to the next team.
struct TeamLines {
    std::string_view open;
    std::vector<std::string_view> statements;
};

// The first three characters of `name`, upper-cased (letters a to z).
std::string ShortNameOf(std::string_view name) {
    size_t end = 0;
    // Steps by code point, not by byte, so a letter of several bytes counts as one character. A
    // shorter name is taken whole: "Al" gives "AL".
    for (int n = 0; n < 3 && end < name.size(); ++n) end = engine::Utf8NextCodePoint(name, end);
    std::string out(name.substr(0, end));
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// A colour read from R,G,B whole numbers: opaque, each channel a whole number over 255.
bool ReadColour(const engine::Color& c) {
    // Multiplying by 255 undoes the division, but a float seldom comes back exactly, so a small
    // error is allowed, one that grows with the value as float rounding does. NaN and infinity
    // fail. No range is required: a channel above 255 or below 0 can pass.
    auto whole = [](float v) {
        const double n = static_cast<double>(v) * 255.0;
        return std::isfinite(n) && std::fabs(n - std::round(n)) < 1e-3 * std::max(1.0, std::fabs(n));
    };
    return c.a == 1.0f && whole(c.r) && whole(c.g) && whole(c.b);
}
// Alpha 0 sets an unset colour apart from a black that was read, which is opaque. ReadColour
// refuses it, so the callers that allow an unset colour test for it first.
bool Unset(const engine::Color& c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; }
bool Same(const engine::Color& a, const engine::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
std::string Shown(const engine::Color& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

void CheckNames(const Team& team, const TeamLines& lines, size_t index) {
    // Drops the '#', which the entry point has already found at the front. "#India/IND" must give
    // the name "India" and the short name "IND"; "#India" alone gives "IND" from its first three
    // letters. Only the first '/' splits, so "#A/B/C" gives "A" and "B/C", and a short name
    // written out keeps its case.
    const std::string_view opened = lines.open.substr(1);
    const size_t slash = opened.find('/');
    Check(team.name == opened.substr(0, slash), "a team's name is its line after the '#', up to the first '/'", index,
          team.name);
    const std::string shortName =
        slash == std::string_view::npos ? ShortNameOf(opened) : std::string(opened.substr(slash + 1));
    Check(team.shortName == shortName,
          "the short name follows the first '/', else it is the first three characters upper-cased", index,
          team.shortName + " for " + std::string(lines.open));
}

// Sorts the statements again from the text alone, then compares the result with the parsed team. A
// check of the form `seen || value` binds only teams without that line; what a Skill line sets is
// not compared.
void CheckStatements(const Team& team, const TeamLines& lines, size_t index) {
    bool skill = false, jersey = false, sleeve = false, skin = false;
    std::vector<std::string_view> players;
    for (std::string_view line : lines.statements) {
        // The order matters: a line holding several of these words counts for the first one
        // tested, and a line holding one of them is not a player even with a '.' in it. `front()`
        // is valid because the entry point leaves out empty lines.
        if (Has(line, "Skill-")) skill = true;
        else if (Has(line, "Sleeve-")) sleeve = true;
        else if (Has(line, "Skin-")) skin = true;
        else if (Has(line, "Jersey-")) jersey = true;
        else if (line.find('.') != std::string_view::npos && line.front() != '.') players.push_back(line);
    }
    Check(skill || team.skill == 100, "a team without a Skill line has a skill of 100", index,
          std::to_string(team.skill));
    Check(jersey || Unset(team.jersey), "a team without a Jersey line has no jersey colour", index, Shown(team.jersey));
    // Unset is allowed even when a Jersey line was seen; that line need not have given a colour.
    Check(Unset(team.jersey) || ReadColour(team.jersey), "a jersey colour is R,G,B whole numbers over 255", index,
          Shown(team.jersey));
    Check(Unset(team.sleeve) || ReadColour(team.sleeve), "a sleeve colour is R,G,B whole numbers over 255", index,
          Shown(team.sleeve));
    // Unlike jersey and sleeve, the skin has no unset state: without a line it is opaque white,
    // which passes here too.
    Check(ReadColour(team.skin), "a skin colour is R,G,B whole numbers over 255", index, Shown(team.skin));
    Check(skin || Same(team.skin, engine::Color(1, 1, 1, 1)), "a team without a Skin line has a white skin", index,
          Shown(team.skin));
    Check(sleeve || Same(team.sleeve, team.jersey), "the jersey sets the sleeve until a Sleeve line is read", index,
          "sleeve " + Shown(team.sleeve) + ", jersey " + Shown(team.jersey));
    // Must come before the loop below, which indexes the team's players by the count of lines
    // found here.
    Check(team.players.size() == players.size(), "every line with a '.' after its first character is a player", index,
          std::to_string(team.players.size()) + " players for " + std::to_string(players.size()) + " lines");
    for (size_t p = 0; p < players.size(); ++p) {
        const std::string& name = team.players[p].name;
        const std::string_view line = players[p];
        const size_t dot = line.find('.');
        // The '.' is never first in a player line, so `dot - 1` cannot wrap. "7.Smith" is kept
        // whole, while "12.Smith" gives "2.Smith"; the step back to the code point's start keeps a
        // character of several bytes whole.
        Check(name == line.substr(engine::Utf8CodePointStart(line, dot - 1)),
              "a player is the character before the first '.' and all after it, in roster order", index, name);
        Check(!team.players[p].isOut, "a player read from the roster is not out", index, name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int errors = 0;
    // The fuzzer calls this function many times in one process; the static initialiser adds the
    // sink only once, so an error is not counted twice.
    static const bool quiet = [] {
        engine::Log::AddSink([](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Error) ++errors;
        });
        return true;
    }();
    (void)quiet;
    // Cleared before parsing, so that the check on an empty roster sees only the errors of this
    // input.
    errors = 0;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::List<Team> teams = cricket::TeamData::ParseRoster(text, "fuzz");

    std::vector<TeamLines> expected;
    for (std::string_view line : Lines(text)) {
        // Statements before the first '#' line belong to no team and are dropped, as are empty
        // lines.
        if (!line.empty() && line.front() == '#') expected.push_back({line, {}});
        else if (!line.empty() && !expected.empty()) expected.back().statements.push_back(line);
    }
    // Ends the run on a mismatch, so the loop below can pair team and lines by index.
    Check(teams.size() == expected.size(), "every line opening with '#', and no other, opens a team", teams.size(),
          std::to_string(expected.size()) + " such lines");
    Check(!teams.empty() || errors > 0, "a roster that opens no team is an error", 0);
    for (size_t i = 0; i < teams.size(); ++i) {
        CheckNames(teams[i], expected[i], i);
        CheckStatements(teams[i], expected[i], i);
    }
    return 0;
}
