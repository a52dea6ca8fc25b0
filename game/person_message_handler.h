#pragma once
// Relays the animation frame messages of the bowler's and batter's figures to the
// match controller, or in the nets to the nets controller: the bowler's release frame
// sends "PitchNow", the batter's contact frame "HitNow".

#include "engine/core/script.h"

namespace cricket {

class PersonMessageHandler : public engine::Script {
public:
    // Releases the ball (GameManager::PitchNow, NetsController::PitchNow).
    void PitchNow();
    // Resolves the swing (GameManager::HitNow, NetsController::HitNow).
    void HitNow();
};

void RegisterPersonMessageHandlerType();

}  // namespace cricket
