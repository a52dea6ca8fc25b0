#pragma once
// A wheel: a ray from the wheel's centre down its object's up axis finds the ground
// within the suspension travel plus the radius, at every physics step. The wheel pushes
// nothing; it reports whether it touches the ground, where, and how fast it turns as its
// body rolls along the ground.

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {

class Collider;

struct WheelContact {
    Vector3 point;                 // where the wheel touches the ground, world space
    Vector3 normal;                // the ground's normal there
    Collider* collider = nullptr;  // the ground
};

class WheelCollider : public SwitchableComponent {
public:
    float radius = 0.5f;             // metres
    float suspensionDistance = 0.3f; // metres of travel below the centre
    Vector3 center;                  // the wheel's centre, in the object's local axes

    bool isGrounded() const { return grounded_; }
    // The ground contact of the last physics step; false (hit untouched) in the air.
    bool GroundContact(WheelContact& hit) const;
    // Revolutions per minute: the speed of the attached body along the wheel's forward
    // axis at the wheel, over its circumference.
    float rpm() const { return rpm_; }

protected:
    void OnPhysicsStep() override;
    void OnDisable() override;

private:
    bool grounded_ = false;
    WheelContact hit_;
    float rpm_ = 0.0f;
};

}  // namespace engine
