#include "game/player_keys.h"

#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/widgets/button.h"
#include "game/controls_page.h"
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

// The close cross of the panel or pop-up in front: of the shown, usable buttons whose
// names end in "Close" (as every close cross of the scenes is named), the last one, which
// is drawn over the others.
engine::Button* FrontCloseButton() {
    engine::Button* front = nullptr;
    for (engine::Button* button : engine::SceneObject::FindAll<engine::Button>()) {
        const std::string_view name = button->Owner().Name();
        if (button->interactable && button->Owner().ActiveInHierarchy() && name.ends_with("Close")) front = button;
    }
    return front;
}

}  // namespace

void PlayerKeys::BeginFrame() {
    using engine::Input;
    using engine::KeyCode;
    const bool focusLost = focusLost_;
    focusLost_ = false;
    if (velmora::EditableTextMesh::AnyActive() || ControlsPage::IsListening()) return;

    const bool escape = Input::GetKeyDown(KeyCode::Escape);
    const bool pauseKey = escape || Input::GetKeyDown(KeyCode::P) || Input::GetKeyDown(KeyCode::GamepadStart);
    if (!pauseKey && !focusLost) return;
    engine::SceneObject* pause = PauseObject();
    // Outside a match Escape steps back: the panel or pop-up in front closes.
    if (escape && !MatchRunning() && !(pause && pause->ActiveInHierarchy())) {
        CloseFrontPanel();
        return;
    }
    if (!pause) return;
    if (pause->ActiveInHierarchy()) {
        // The card is up: Escape closes a panel over it (the options), else it is the way out of the game.
        if (!escape) return;
        if (engine::Button* close = FrontCloseButton())
            close->Click();
        else
            quitAsked_ = true;
        return;
    }
    if (MatchRunning()) pause->SetActive(true);
}

void PlayerKeys::CloseFrontPanel() {
    if (engine::Button* close = FrontCloseButton()) close->Click();
}

}  // namespace cricket
