/*
 * Builds a row of team cards from the roster and ties what each card shows to what its buttons
 * choose through one team index. On its first frame TeamListPanel copies a template card once per
 * team and calls SetDisplayedTeam on each copy. The card keeps that index, and its button handlers
 * pass it to GameManager. The roster is read through TeamData::single, so that must be set before
 * the row is built.
 */
#include "frontend/team_panel.h"

#include "core/utility_extensions.h"
#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/rectangle_transform.h"
#include "game/game_manager.h"
#include "game/team_data.h"

namespace cricket {

namespace {

// Without teams there are no cards to show: the row says so where they would stand.
void ShowNoTeams(engine::SceneObject& row) {
    // A text already on the row is reused; one is added just where none is found.
    engine::Text* notice = row.GetComponent<engine::Text>();
    if (!notice) notice = &row.AddComponent<engine::Text>();
    notice->text = TeamListPanel::kNoTeams;
    notice->fontSize = 30;
    notice->fontStyle = engine::FontStyle::Bold;
    notice->alignment = engine::TextAnchor::MiddleCenter;
    notice->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

}  // namespace

void TeamPanel::SetDisplayedTeam(int32_t index) {
    teamIndex = index;
    TeamData* data = TeamData::single.Get();
    // Covers both a missing roster and an index outside it: the error is logged and the widgets
    // keep what they showed.
    if (!data || !velmora::UtilityExtensions::IsValidIndexFor(index, data->teams)) {
        engine::Log::Error("TeamPanel.SetDisplayedTeam: no team " + std::to_string(index) + " in the roster");
        return;
    }
    const Team& team = data->teams[static_cast<size_t>(index)];
    if (teamName) teamName->text = team.name;
    if (setJerseyColor) setJerseyColor->color = team.jersey;
}

void TeamPanel::SetBattingTeamToThis() {
    if (GameManager* game = GameManager::single.Get()) game->SetBattingTeam(teamIndex);
}

void TeamPanel::SetFieldingTeamToThis() {
    if (GameManager* game = GameManager::single.Get()) game->SetFieldingTeam(teamIndex);
}

void TeamListPanel::OnFirstFrame() {
    TeamData* data = TeamData::single.Get();
    TeamPanel* source = teamPanelTemplate.Get();
    if (!data || !source) {
        engine::Log::Error("TeamListPanel on '" + Owner().Name() + "' needs the scene's TeamData and a card template");
        return;
    }
    const size_t n = data->teams.size();
    if (n == 0) ShowNoTeams(Owner());  // the roster's error is on the log already
    // Sized up front so that panels[i] belongs to team i; a copy that could not be made leaves a
    // null entry instead of shifting the later ones.
    panels.assign(n, nullptr);
    for (size_t i = 0; i < n; ++i) {
        TeamPanel* card = velmora::UtilityExtensions::Instantiate(source);
        if (!card) continue;
        engine::Transform& t = card->GetTransform();
        t.SetParent(rt ? static_cast<engine::Transform*>(rt.Get()) : &GetTransform(), true);
        t.LocalScale(engine::Vector3::One());
        auto* cardRect = card->Owner().GetRectangleTransform();
        float w = cardRect ? cardRect->GetRect().width : 0.0f;
        // Slots are one card wide and a card sits half a width into its own: with a width of 200
        // the x positions are 100, 300 and 500.
        t.LocalPosition({static_cast<float>(i) * w + w / 2.0f, 0.0f, 0.0f});
        card->SetDisplayedTeam(static_cast<int32_t>(i));
        panels[i] = card;
    }
    // The template goes last, because the loop above copies from it.
    engine::Destroy(source->Owner());
}

void RegisterTeamPanelTypes() {
    engine::ReflectComponent<TeamPanel>("TeamPanel")
        .Base<velmora::VelmoraBehaviour>()
        .Field("setJerseyColor", &TeamPanel::setJerseyColor)
        .Field("teamName", &TeamPanel::teamName)
        .Field("teamIndex", &TeamPanel::teamIndex, engine::Access::NonPublic)
        .Method("SetDisplayedTeam", &TeamPanel::SetDisplayedTeam)
        .Method("SetBattingTeamToThis", &TeamPanel::SetBattingTeamToThis)
        .Method("SetFieldingTeamToThis", &TeamPanel::SetFieldingTeamToThis);
    engine::ReflectComponent<TeamListPanel>("TeamListPanel")
        .Base<velmora::VelmoraBehaviour>()
        .Field("teamPanelTemplate", &TeamListPanel::teamPanelTemplate)
        .Field("panels", &TeamListPanel::panels, engine::Access::NonPublic);
}

}  // namespace cricket
