#pragma once
// Scene-wired calls at the shots that the scene wants to mark: `onSix` runs at the contact
// of every swing that hits a six (the match scene sets the batsmen celebrating there,
// scripptttt.Animation6). It listens to the match controller and changes nothing of the
// match itself.

#include <vector>

#include "engine/core/script.h"
#include "engine/core/stored_call.h"
#include "game/ball_force.h"
#include "game/hit_data.h"

namespace cricket {

class ShotEvents : public engine::Script {
public:
    std::vector<engine::StoredCall> onSix;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // GameManager::onSwingContact.
    void OnContact(const Pitch& pitch, Pitch::StrikeType side, float contact, HitData::HitType result);
};

void RegisterShotEventsTypes();

}  // namespace cricket
