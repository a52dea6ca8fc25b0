#pragma once
// Swings its object's rotation on a sine wave per axis. The rotation is absolute: it
// replaces whatever rotation the object had.

#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigid_body.h"

namespace velmora {

class Pendulate : public engine::Script {
public:
    engine::Vector3 range;       // degrees of swing either side, per axis
    engine::Vector3 speed;       // radians per second, per axis
    engine::Vector3 timeOffset;  // phase in cycles (0.25 starts at the full range)
    bool local = false;          // set the local rotation (else the world rotation)
    bool useRigidbody = false;   // set the rigid body's rotation; falls back to the transform without one

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    friend void RegisterMotionComponentTypes();
    engine::Ref<engine::RigidBody> rb_;
    engine::Ref<engine::Transform> tx_;
    bool warned_ = false;
};

}  // namespace velmora
