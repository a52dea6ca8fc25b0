#pragma once
// Makes a figure react when something (the ball) collides with it: its sprite
// animator plays `animation`.

#include <string>

#include "engine/core/script.h"
#include "engine/physics/collision.h"

namespace cricket {

class OnHitByBallAnimate : public engine::Script {
public:
    std::string animation;  // the sprite animation to play on contact

protected:
    // Plays `animation` on this object's animator, default facing and speed.
    void OnContactBegin(const engine::Collision& collision) override;
};

void RegisterOnHitByBallAnimateType();

}  // namespace cricket
