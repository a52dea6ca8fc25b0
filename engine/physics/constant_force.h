#pragma once
// A force and torque applied to the object's rigid body at every physics step.

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {

class ConstantForce : public SwitchableComponent {
public:
    ConstantForce() { SkipFrameHooks(); }

    Vector3 force;           // newtons, world axes
    Vector3 relativeForce;   // newtons, the body's own axes
    Vector3 torque;          // newton metres, world axes
    Vector3 relativeTorque;  // newton metres, the body's own axes

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
