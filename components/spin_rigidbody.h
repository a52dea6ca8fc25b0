#pragma once
// Holds its object's rigid body at a fixed angular velocity at every physics step.
// Needs a rigid body on its own object; without one it logs an error and does nothing.

#include "engine/core/script.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigid_body.h"

namespace velmora {

class SpinRigidbody : public engine::Script {
public:
    engine::Vector3 speed;      // radians per second about each world axis
    engine::Vector3 variation;  // each axis of `speed` varies by up to this much, drawn once

protected:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

private:
    friend void RegisterMotionComponentTypes();
    engine::Ref<engine::RigidBody> rb_;
};

}  // namespace velmora
