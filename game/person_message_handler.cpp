#include "game/person_message_handler.h"

#include "engine/core/scene_object.h"
#include "game/game_manager.h"

namespace cricket {

void PersonMessageHandler::PitchNow() { GameManager::PitchNow(); }

void PersonMessageHandler::HitNow() { GameManager::HitNow(); }

void RegisterPersonMessageHandlerType() {
    engine::ReflectComponent<PersonMessageHandler>("PersonMessageHandler")
        .Base<engine::Script>()
        .Method("PitchNow", &PersonMessageHandler::PitchNow)
        .Method("HitNow", &PersonMessageHandler::HitNow);
}

}  // namespace cricket
