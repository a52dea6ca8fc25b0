/*
 * Passes the match controller's swing contacts on to the scene's stored calls when the result
 * classes as a six, listening only between OnEnable and OnDisable.
 */
#include "game/shot_events.h"

#include "game/game_manager.h"
#include "game/swing_timing.h"

namespace cricket {

namespace {
using ContactHandler = decltype(GameManager::onSwingContact)::Handler;
}  // namespace

void ShotEvents::OnEnable() {
    GameManager::onSwingContact.Subscribe(ContactHandler::Bind<&ShotEvents::OnContact>(this));
}

void ShotEvents::OnDisable() {
    // Binds the same method and instance as OnEnable did, so that the handler matches the one
    // subscribed.
    GameManager::onSwingContact.Unsubscribe(ContactHandler::Bind<&ShotEvents::OnContact>(this));
}

void ShotEvents::OnContact(const Pitch&, Pitch::StrikeType, float, HitData::HitType result) {
    if (ClassOf(result) == OutcomeClass::Six) engine::InvokeAll(onSix);
}

void RegisterShotEventsTypes() {
    engine::ReflectComponent<ShotEvents>("ShotEvents").Base<engine::Script>().Field("onSix", &ShotEvents::onSix);
}

}  // namespace cricket
