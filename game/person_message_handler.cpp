#include "game/person_message_handler.h"

#include "engine/core/scene_object.h"
#include "game/game_manager.h"
#include "game/nets_controller.h"

namespace cricket {

// Each controller answers only while it is live: the match's in the match, the nets' in the nets.
void PersonMessageHandler::PitchNow() {
    GameManager::PitchNow();
    NetsController::PitchNow();
}

void PersonMessageHandler::HitNow() {
    GameManager::HitNow();
    NetsController::HitNow();
}

void RegisterPersonMessageHandlerType() {
    engine::ReflectComponent<PersonMessageHandler>("PersonMessageHandler")
        .Base<engine::Script>()
        .Method("PitchNow", &PersonMessageHandler::PitchNow)
        .Method("HitNow", &PersonMessageHandler::HitNow);
}

}  // namespace cricket
