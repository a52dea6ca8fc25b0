/*
 * Turns the roster's text into teams in file order, and also builds the numbered picture names. A
 * header line opens a team, and the colour lines after it apply to the team opened last. Bad lines
 * throw at once with the file and line number, while missing colours can only be found once the
 * whole file is read. Two flag lists grow in step with the teams to remember which colours were
 * given.
 */
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "tools/menu/menu_art.h"

namespace tools {

namespace {

Color ParseColour(const std::string& text, const std::string& where) {
    std::istringstream in(text);
    int rgb[3] = {0, 0, 0};
    char comma[2] = {0, 0};
    // A missing number or one too big for an int fails the read. Blanks around the numbers are
    // skipped, so "10, 20, 30" passes.
    const bool read = static_cast<bool>(in >> rgb[0] >> comma[0] >> rgb[1] >> comma[1] >> rgb[2]);
    std::string rest;
    in >> rest;
    // `rest` catches trailing text such as the "x" in "10,20,30x". It also stays empty after a
    // failed read, so `read` has to be tested as well.
    const bool valid = read && comma[0] == ',' && comma[1] == ',' && rest.empty() &&
                       std::all_of(std::begin(rgb), std::end(rgb), [](int v) { return v >= 0 && v <= 255; });
    if (!valid)
        throw std::runtime_error(where + ": a colour reads r,g,b with each number 0..255, got \"" + text + "\"");
    return {static_cast<float>(rgb[0]) / 255.0F, static_cast<float>(rgb[1]) / 255.0F,
            static_cast<float>(rgb[2]) / 255.0F, 1.0F};
}

}  // namespace

std::vector<Team> ReadRoster(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the roster " + file.string());
    std::vector<Team> teams;
    std::vector<bool> hasJersey, hasSleeve;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Files with Windows line ends can leave a carriage return here, which would become part
        // of the short name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = file.string() + ":" + std::to_string(number);
        if (!line.empty() && line[0] == '#') {
            const std::size_t slash = line.find('/');
            // Neither name may be empty. "#Reds/RED" has its slash at 5, giving "Reds" and "RED";
            // any later slash stays in the short name.
            if (slash == std::string::npos || slash == 1 || slash + 1 >= line.size()) {
                throw std::runtime_error(where + ": a team header reads \"#Name/SHORT\", got \"" + line + "\"");
            }
            // The grey and white are placeholders that no caller sees, since a team still lacking
            // either colour makes the last check throw.
            teams.push_back({line.substr(1, slash - 1), line.substr(slash + 1), Hex(0x808080), Hex(0xFFFFFF)});
            hasJersey.push_back(false);
            hasSleeve.push_back(false);
            continue;
        }
        for (const char* key : {"Jersey-", "Sleeve-"}) {
            const std::string k(key);
            // Only a match at the very start counts. Lines with neither prefix are passed over
            // silently, and a repeated colour replaces the earlier one.
            if (line.rfind(k, 0) != 0) continue;
            if (teams.empty()) throw std::runtime_error(where + ": \"" + line + "\" comes before any team header");
            const Color c = ParseColour(line.substr(k.size()), where);
            if (k == "Jersey-") {
                teams.back().jersey = c;
                hasJersey.back() = true;
            } else {
                teams.back().sleeve = c;
                hasSleeve.back() = true;
            }
        }
    }
    if (teams.empty()) throw std::runtime_error("the roster " + file.string() + " names no teams");
    for (std::size_t i = 0; i < teams.size(); ++i) {
        if (!hasJersey[i] || !hasSleeve[i]) {
            throw std::runtime_error("the roster " + file.string() + ": team \"" + teams[i].name +
                                     "\" lacks a Jersey or Sleeve colour");
        }
    }
    return teams;
}

std::string Numbered(const std::string& stem, int index) {
    std::string n = std::to_string(index);
    // Pads to two digits only: 7 gives "_07", 123 gives "_123".
    if (n.size() < 2) n = "0" + n;
    return stem + "_" + n + ".png";
}

}  // namespace tools
