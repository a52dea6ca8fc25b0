/*
 * Finds the ground under a wheel at each physics step and works out how fast the wheel turns. A
 * step keeps the first ray hit that is not on the wheel's own body, then derives the turning rate
 * from that body's speed. GroundContact only copies out what the last step stored.
 */
#include "engine/physics/wheel_collider.h"

#include <cmath>
#include <numbers>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/rigid_body.h"

namespace engine {

bool WheelCollider::GroundContact(WheelContact& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::OnPhysicsStep() {
    Transform& t = GetTransform();
    Vector3 origin = t.TransformPoint(center);
    Vector3 down = -t.Up();
    // The nearest ground that is not the wheel's own body.
    RigidBody* own = nullptr;
    for (const Transform* u = &t; u && !own; u = u->Parent()) own = u->Owner().GetComponent<RigidBody>();
    grounded_ = false;
    for (const RayHit& h : Physics::RaycastAll(Ray(origin, down), suspensionDistance + radius,
                                                   Physics::kDefaultRaycastLayers, TriggerQuery::Ignore)) {
        if (own && h.rigidBody() == own) continue;
        grounded_ = true;
        hit_ = {h.point, h.normal, h.collider};
        break;
    }
    float circumference = 2.0f * std::numbers::pi_v<float> * std::max(radius, 1e-4f);
    float along = own ? Vector3::Dot(own->GetPointVelocity(origin), t.Forward()) : 0.0f;
    // In the air the last rate is kept. At 10 m/s with a 0.5 m radius the circumference is about
    // 3.14 m, giving about 191 rpm.
    rpm_ = grounded_ ? along / circumference * 60.0f : rpm_;
}

void WheelCollider::OnDisable() {
    grounded_ = false;
    rpm_ = 0.0f;
}

}  // namespace engine
