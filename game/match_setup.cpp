/*
 * Two scripts that poll the match controller each frame and set panels and text from what they
 * find. MatchSetup writes a status line while the selection panel is open, and both buttons go
 * through Start, which hides the panel, starts the match and reopens the panel if none is running
 * afterwards. WinDisplay only ever turns its panel on.
 */
#include "game/match_setup.h"

#include "engine/base/log.h"
#include "game/game_manager.h"

namespace cricket {

void MatchSetup::OnUpdate() {
    GameManager* game = GameManager::single.Get();
    if (!game || !status || !selection || !selection->ActiveSelf()) return;
    std::string text;
    // A refusal outranks the normal text until either side differs from the pair that was refused.
    if (!refused_.empty() && Sides(*game) != refusedSides_) refused_.clear();
    if (!refused_.empty()) {
        text = refused_;
    } else if (Team* bat = game->playerTeam()) {
        text = "You bat for " + bat->name;
        Team* field = game->fieldTeam();
        text += field ? " against " + field->name : " - the opponent is drawn at random";
    } else {
        text = "Press BAT on the card of the team you want to play";
    }
    if (status->text != text) status->text = text;
}

std::pair<const Team*, const Team*> MatchSetup::Sides(const GameManager& game) {
    return {game.playerTeam(), game.fieldTeam()};
}

void MatchSetup::QuickMatch() { Start(false); }
void MatchSetup::Tournament() { Start(true); }

void MatchSetup::Start(bool tournament) {
    GameManager* game = GameManager::single.Get();
    if (!game) {
        engine::Log::Error("MatchSetup on '" + Owner().Name() + "': there is no match controller");
        return;
    }
    if (game->IsMatchRunning()) return;
    if (!game->playerTeam()) {
        if (status) status->text = "Pick your team first: press BAT on a card";
        return;
    }
    if (selection) selection->SetActive(false);
    // The mode is set before StartGame, so the match starts as the kind that was asked for.
    game->SetTournamentMode(tournament);
    game->StartGame();
    // No match (the controller said why on the log): the choice stays open.
    if (!game->IsMatchRunning()) {
        if (selection) selection->SetActive(true);
        refused_ = tournament ? "The tournament cannot be played here - pick QUICK MATCH" : "The match cannot start";
        // Read after StartGame, so a side changed during the attempt belongs to the comparison and
        // does not clear the message on the next frame.
        refusedSides_ = Sides(*game);
    }
}

void WinDisplay::OnUpdate() {
    GameManager* game = GameManager::single.Get();
    if (!game || !panel) return;
    // A missing scoreboard keeps the panel hidden, while a missing victory panel does not.
    bool show = game->gameIsOver && game->won && scoreboard && !scoreboard->ActiveSelf() &&
                !(victory && victory->ActiveSelf()) && game->IsMatchRunning();
    if (show && !panel->ActiveSelf()) panel->SetActive(true);
}

void RegisterMatchSetupTypes() {
    engine::ReflectComponent<MatchSetup>("MatchSetup")
        .Base<engine::Script>()
        .Field("selection", &MatchSetup::selection)
        .Field("status", &MatchSetup::status)
        .Method("QuickMatch", &MatchSetup::QuickMatch)
        .Method("Tournament", &MatchSetup::Tournament);
    engine::ReflectComponent<WinDisplay>("WinDisplay")
        .Base<engine::Script>()
        .Field("panel", &WinDisplay::panel)
        .Field("scoreboard", &WinDisplay::scoreboard)
        .Field("victory", &WinDisplay::victory);
}

}  // namespace cricket
