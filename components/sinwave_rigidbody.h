#pragma once
// Bobs its object (or its rigid body) on a sine wave per axis about its starting local
// position, after every frame's updates, timed by the physics clock.

#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigid_body.h"

namespace velmora {

class SinwaveRigidbody : public engine::Script {
public:
    engine::Vector3 amount;      // units of swing either side, per axis
    engine::Vector3 speed;       // radians per second, per axis
    engine::Vector3 timeOffset;  // phase in radians, per axis
    bool local = true;           // swing about the parent (an object without one swings about the origin)

protected:
    void OnFirstFrame() override;
    void OnAfterFrame() override;

private:
    friend void RegisterMotionComponentTypes();
    engine::Vector3 positionOffset_;  // the local position at the first frame, when parented
    engine::Ref<engine::RigidBody> rb_;
    engine::Ref<engine::Transform> tx_;
    engine::Ref<engine::Transform> p_;  // the parent at the first frame
};

}  // namespace velmora
