#pragma once
// The simulation of one world, on Bullet: it keeps a Bullet body for every active rigid
// body and fixed collider, steps them at the world's physics steps, writes the moved
// bodies back to their transforms and reports contacts and triggers.
//
// Each step:
//   1. placements, shapes and settings changed by code since the last step are pushed
//      to the simulation (an object moved by code is moved there too);
//   2. constant forces are applied and the simulation advances one fixed step;
//   3. moved bodies are written to their transforms;
//   4. the touching pairs of colliders are compared with those of the previous step and
//      the begin, stay and end hooks run, after the simulation has finished, on every
//      active component of each collider's object (and of its body's object when that is
//      another one). A pair reports collisions when at least one of the two moves freely,
//      triggers when either is a trigger and at least one has a body. A collider that
//      leaves the simulation (switched off, deactivated, destroyed) ends its pairs
//      without end hooks.

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/bounds.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_settings.h"

namespace engine {

class Collider;
class ConstantForce;
class RigidBody;

namespace detail {
struct BulletWorld;
}

// The world's simulation; the first enabled body, collider or force attaches it.
class PhysicsSystem : public Subsystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;


    void PhysicsStep(float fixedDelta) override;

    // Pushes placements and shapes changed by code to the simulation (queries do it first).
    void SyncTransforms();
    std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask, bool hitTriggers);
    bool RaycastCollider(const Collider& collider, const Ray& ray, RayHit& hit, float maxDistance);
    Bounds ColliderBounds(const Collider& collider);

    // Components entering and leaving the simulation (their enable and disable hooks).
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Add(ConstantForce& force);
    void Remove(ConstantForce& force);

    // The number of Bullet collision objects (bodies and fixed colliders) in the simulation.
    int ObjectCount() const;

private:
    // The Bullet world, made on first use: a program that has not yet stepped, or has
    // nothing to simulate, pays nothing for it (Bullet's pools are megabytes).
    detail::BulletWorld& Bullet();
    std::unique_ptr<detail::BulletWorld> bullet_;
};

}  // namespace engine
