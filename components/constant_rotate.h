#pragma once
// Turns its object at a steady rate: through the transform, or through torque when the
// object has a non-kinematic rigid body.

#include "engine/core/script.h"
#include "engine/math/vector3.h"

namespace velmora {

class ConstantRotate : public engine::Script {
public:
    engine::Vector3 rotation;   // degrees per second about each axis
    engine::Vector3 variation;  // each axis of `rotation` varies by up to this much, drawn once
    bool local = false;         // about the object's own axes (else the world axes)

    // Sets the rate in use (degrees per second), replacing the drawn variation.
    void SetRotation(engine::Vector3 value);
    // Reverses the rate in use.
    void ReverseRotation();
    // The rate in use, degrees per second.
    engine::Vector3 RealRotation() const { return realRotation_; }

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    friend void RegisterMotionComponentTypes();
    engine::Vector3 realRotation_;
};

}  // namespace velmora
