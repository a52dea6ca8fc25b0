#include "game/player_keys.h"

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "game/game_manager.h"
#include "game/stadium_scripts.h"
#include "ui/editable_text_mesh.h"

namespace cricket {

namespace {

// The object the pause button shows: the one carrying the Pauser, shown or not.
engine::SceneObject* PauseObject() {
    Pauser* pauser = engine::SceneObject::FindFirst<Pauser>(true);
    return pauser ? &pauser->Owner() : nullptr;
}

bool MatchRunning() {
    const GameManager* game = GameManager::single.Get();
    return game && game->IsMatchRunning();
}

}  // namespace

void PlayerKeys::BeginFrame() {
    using engine::Input;
    using engine::KeyCode;
    const bool focusLost = focusLost_;
    focusLost_ = false;
    if (velmora::EditableTextMesh::AnyActive()) return;

    const bool escape = Input::GetKeyDown(KeyCode::Escape);
    const bool pauseKey = escape || Input::GetKeyDown(KeyCode::P) || Input::GetKeyDown(KeyCode::GamepadStart);
    if (!pauseKey && !focusLost) return;
    engine::SceneObject* pause = PauseObject();
    if (!pause) return;
    if (pause->ActiveInHierarchy()) {
        // The card is up: a second Escape is the way out of the game.
        if (escape) quitAsked_ = true;
        return;
    }
    if (MatchRunning()) pause->SetActive(true);
}

}  // namespace cricket
