#pragma once
// Teams and players, built from the roster text when the match scene starts.
//
// Roster format, one statement per line (lines split at line feeds only):
//   #Blue Harbour/BLH   opens a team: its name, then its short name after the first "/"
//                       (without one: the first three characters, upper-cased)
//   Skill-80            strength for simulated tournament results (100 when absent)
//   Jersey-30,80,200    kit colours as R,G,B from 0 to 255 (Jersey also sets the sleeve
//   Sleeve-250,250,250  until a Sleeve line has been read)
//   Skin-224,172,105
//   A. Batter           a player: the character before the first "." and all after it
// Other lines are ignored; lines that cannot be read are reported with their number. A
// roster that opens no team (empty, not text, or without a "#" line) is an error too.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/script.h"
#include "engine/math/color.h"
#include "engine/assets/resources.h"
#include "engine/reflect/containers.h"

namespace cricket {

struct Player {
    std::string name;
    bool isOut = false;  // dismissed in the current match
};

struct Team {
    std::string name;
    std::string shortName;
    int32_t skill = 0;  // chance in 100 of winning a simulated tournament draw
    engine::Color jersey{0, 0, 0, 0};
    engine::Color sleeve{0, 0, 0, 0};
    engine::Color skin{0, 0, 0, 0};
    engine::List<Player> players;  // batting order
};

class TeamData : public engine::Script {
public:
    // The live instance, set when it is created.
    static inline engine::Ref<TeamData> single;

    engine::Ref<engine::TextResource> readFrom;
    // Every team in roster order; a team's position is its team index.
    engine::List<Team> teams;

    // Parses roster text into teams; `source` names the text in log lines.
    static engine::List<Team> ParseRoster(std::string_view text, std::string_view source);

protected:
    void OnCreate() override;
};

void RegisterTeamTypes();

}  // namespace cricket
