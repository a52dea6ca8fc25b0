#pragma once
// Up to three transforms, each turning about one world axis only, that together aim at
// a point: a turret's base on Y, its barrel on X, and so on.

#include <cstdint>

#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace velmora {

class StackedSwivels : public engine::Script {
public:
    enum class Mode : int32_t {
        Manual = 0,                // only calls of Aim turn the swivels
        FollowTargetPosition = 1,  // aim at the target's position
        CopyTargetRotation = 2,    // aim along the target's forward direction
    };

    float swivelSpeed = 90.0f;  // degrees per second, per swivel
    engine::Ref<engine::Transform> rotateThisOnYAxis;  // each optional
    engine::Ref<engine::Transform> rotateThisOnXAxis;
    engine::Ref<engine::Transform> rotateThisOnZAxis;
    Mode mode = Mode::Manual;
    engine::Ref<engine::Transform> target;  // without one nothing turns by itself

    // Turns the present swivels (X, then Y, then Z) one frame's step towards the world
    // point `at`; a swivel already on the line through `at` along its axis stays.
    virtual void Aim(engine::Vector3 at);

protected:
    void OnUpdate() override;
};

}  // namespace velmora
