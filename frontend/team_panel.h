#pragma once
// The team cards of the match scene: a row with one card per team of the roster, each
// showing its team's name and jersey colour, with the buttons that make the team the
// player's batting side or the opponent. A roster without teams leaves the row without
// cards, saying so in their place.

#include <cstdint>
#include <vector>

#include "core/velmora.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace cricket {

class TeamPanel : public velmora::VelmoraBehaviour {
public:
    engine::Ref<engine::Image> setJerseyColor;  // tinted with the team's jersey colour
    engine::Ref<engine::Text> teamName;         // shows the team's name

    void SetDisplayedTeam(int32_t index);
    // Button handlers: this card's team bats (the player's side), or fields.
    void SetBattingTeamToThis();
    void SetFieldingTeamToThis();
    int32_t TeamIndex() const { return teamIndex; }

private:
    friend void RegisterTeamPanelTypes();
    int32_t teamIndex = 0;
};

class TeamListPanel : public velmora::VelmoraBehaviour {
public:
    // Shown in place of the cards when the roster has no teams.
    static constexpr const char* kNoTeams = "No teams to choose from: the roster has none";

    engine::Ref<TeamPanel> teamPanelTemplate;  // copied for every team, then destroyed

    const std::vector<engine::Ref<TeamPanel>>& Panels() const { return panels; }

protected:
    // Builds the row of cards.
    void OnFirstFrame() override;

private:
    friend void RegisterTeamPanelTypes();
    std::vector<engine::Ref<TeamPanel>> panels;
};

void RegisterTeamPanelTypes();

}  // namespace cricket
