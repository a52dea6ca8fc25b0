// The physics components' side of the simulation: their enable and disable hooks enter
// them into the world's simulation and take them out, and a collider's own questions
// (its body, bounds and ray casts) go through it.

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"

namespace engine {

void Collider::OnEnable() { World::Current().AddSubsystem<PhysicsSystem>().Add(*this); }
void Collider::OnDisable() {
    if (auto* s = World::Current().GetSubsystem<PhysicsSystem>()) s->Remove(*this);
}

RigidBody* Collider::AttachedRigidBody() const {
    for (const Transform* t = &Owner().GetTransform(); t; t = t->Parent())
        if (auto* rb = t->Owner().GetComponent<RigidBody>()) return rb;
    return nullptr;
}

Bounds Collider::GetBounds() const {
    auto* s = World::Current().GetSubsystem<PhysicsSystem>();
    if (!s || !IsActiveAndEnabled()) return Bounds(Owner().GetTransform().Position(), Vector3::Zero());
    return s->ColliderBounds(*this);
}

bool Collider::Raycast(const Ray& ray, RayHit& hit, float maxDistance) const {
    auto* s = World::Current().GetSubsystem<PhysicsSystem>();
    return s && IsActiveAndEnabled() && s->RaycastCollider(*this, ray, hit, maxDistance);
}

void ConstantForce::OnEnable() { World::Current().AddSubsystem<PhysicsSystem>().Add(*this); }
void ConstantForce::OnDisable() {
    if (auto* s = World::Current().GetSubsystem<PhysicsSystem>()) s->Remove(*this);
}

void RigidBody::OnEnable() { World::Current().AddSubsystem<PhysicsSystem>().Add(*this); }
void RigidBody::OnDisable() {
    if (auto* s = World::Current().GetSubsystem<PhysicsSystem>()) s->Remove(*this);
}

}  // namespace engine
