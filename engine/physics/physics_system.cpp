/*
 * Registers components with a Bullet world made on first use, and advances that world. Adding or
 * removing a body or collider edits tables that own the entries and raises structureDirty. A rigid
 * body's entry lends its component a raw pointer to the Bullet body, so that pointer has to be
 * cleared before the entry is destroyed. The step synchronises before it applies forces, and
 * reports contacts only after the moved bodies are written back.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/detail/body_sync.h"
#include "engine/physics/detail/bullet_world.h"
#include "engine/physics/detail/contact_dispatch.h"
#include "engine/physics/rigid_body.h"

namespace engine {

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::FromBt;
using detail::MakeTransform;
using detail::ToBt;

namespace {

// Finds the rigid body behind each entry: its own, or the one its single collider is attached to.
// Two fixed colliders both yield null, so ra must be set; otherwise they would count as one body.
bool SameBody(const BodyEntry* a, const BodyEntry* b) {
    const RigidBody* ra = a->rb ? a->rb : (a->single ? a->single->attached : nullptr);
    const RigidBody* rb = b->rb ? b->rb : (b->single ? b->single->attached : nullptr);
    return ra && ra == rb;
}

// Bullet's group test, then: never a body with its own triggers, never ignored layers.
struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* e0 = static_cast<BodyEntry*>(o0->getUserPointer());
        auto* e1 = static_cast<BodyEntry*>(o1->getUserPointer());
        // Without an entry there is no layer to look up, so Bullet's group test alone decides.
        if (!e0 || !e1) return true;
        if (SameBody(e0, e1)) return false;
        return !Physics::GetIgnoreLayerCollision(e0->layer, e1->layer);
    }
};

}  // namespace

detail::BulletWorld::BulletWorld() {
    filter = std::make_unique<LayerFilter>();
    // The pair cache keeps only this raw pointer, so the filter has to live as long as pairs are
    // being tested.
    world.getPairCache()->setOverlapFilterCallback(filter.get());
    gravity = Physics::gravity;
    world.setGravity(ToBt(gravity));
    layerVersion = Physics::LayerCollisionVersion();
}

detail::BulletWorld::~BulletWorld() {
    // The world holds raw pointers to objects that the entries own, so they are taken out before
    // the entries are destroyed.
    for (auto& [rb, body] : rigidbodies)
        if (body->inWorld) world.removeCollisionObject(body->object.get());
    for (auto& body : singles)
        if (body->inWorld) world.removeCollisionObject(body->object.get());
}

// --- the subsystem ------------------------------------------------------------------

PhysicsSystem::PhysicsSystem() = default;

detail::BulletWorld& PhysicsSystem::Bullet() {
    if (!bullet_) bullet_ = std::make_unique<detail::BulletWorld>();
    return *bullet_;
}

PhysicsSystem::~PhysicsSystem() {
    if (!bullet_) return;
    // Components can outlive the simulation; with a null body_ their accessors fall back to their
    // own fields and transform. The map's keys are const pointers, hence the cast.
    for (auto& [rb, body] : bullet_->rigidbodies) const_cast<RigidBody*>(rb)->body_ = nullptr;
}

int PhysicsSystem::ObjectCount() const { return bullet_ ? bullet_->world.getNumCollisionObjects() : 0; }

void PhysicsSystem::Add(RigidBody& rb) {
    auto& bw = Bullet();
    if (bw.rigidbodies.count(&rb)) return;
    auto body = std::make_unique<BodyEntry>();
    body->rb = &rb;
    body->owner = &rb.Owner();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &bw.emptyShape);
    auto rigid = std::make_unique<btRigidBody>(info);
    // Bullet would otherwise put a resting body to sleep, and a velocity or force set by code
    // would not wake it by itself.
    rigid->setActivationState(DISABLE_DEACTIVATION);
    rigid->setUserPointer(body.get());
    rigid->setLinearVelocity(ToBt(rb.velocity_));
    rigid->setAngularVelocity(ToBt(rb.angularVelocity_));
    Transform& t = rb.Owner().GetTransform();
    rigid->setWorldTransform(MakeTransform(t.Position(), t.Rotation()));
    rigid->setInterpolationWorldTransform(rigid->getWorldTransform());
    body->object = std::move(rigid);
    body->kinematic = !rb.isKinematic;  // forces the first ApplySettings
    // Taken after the object is stored and before the entry is moved into the map, which leaves
    // the local pointer null.
    rb.body_ = body->Body();
    bw.rigidbodies.emplace(&rb, std::move(body));
    bw.structureDirty = true;
}

void PhysicsSystem::Remove(RigidBody& rb) {
    auto& bw = Bullet();
    auto it = bw.rigidbodies.find(&rb);
    if (it == bw.rigidbodies.end()) return;
    BodyEntry& body = *it->second;
    // Saved while the Bullet body still exists. Add hands them back, so a body falling at 5 metres
    // per second when removed resumes at that speed when it returns.
    rb.velocity_ = FromBt(body.Body()->getLinearVelocity());
    rb.angularVelocity_ = FromBt(body.Body()->getAngularVelocity());
    detail::RemoveFromWorld(bw, body);
    // The collider entries outlive this body; a null link makes the single-collider queries treat
    // them as not simulated instead of following a dangling pointer.
    for (ColliderEntry* c : body.children) c->body = nullptr;
    rb.body_ = nullptr;
    bw.rigidbodies.erase(it);
    bw.structureDirty = true;
}

void PhysicsSystem::Add(Collider& collider) {
    auto& bw = Bullet();
    if (bw.colliders.count(&collider)) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->id = collider.InstanceId();
    entry->order = bw.nextOrder++;
    bw.colliders.emplace(&collider, std::move(entry));
    bw.structureDirty = true;
}

void PhysicsSystem::Remove(Collider& collider) {
    auto& bw = Bullet();
    auto it = bw.colliders.find(&collider);
    if (it == bw.colliders.end()) return;
    ColliderEntry& c = *it->second;
    // Both calls need the entry, which the erase below destroys.
    detail::DetachCollider(bw, c);
    detail::DropPairsOf(bw, c.id);
    bw.colliders.erase(it);
    bw.structureDirty = true;
}

void PhysicsSystem::Add(ConstantForce& force) {
    // A force listed twice would be applied twice in each step.
    if (std::find(Bullet().forces.begin(), Bullet().forces.end(), &force) == Bullet().forces.end())
        Bullet().forces.push_back(&force);
}

void PhysicsSystem::Remove(ConstantForce& force) { std::erase(Bullet().forces, &force); }

// --- the step --------------------------------------------------------------------------

void PhysicsSystem::PhysicsStep(float fixedDelta) {
    if (!bullet_) return;  // nothing was ever simulated
    auto& bw = *bullet_;
    if (bw.colliders.empty() && bw.rigidbodies.empty() && bw.pairs.empty()) return;
    SyncTransforms();

    // Constant forces act through the whole step (their relative parts in the body's axes).
    for (ConstantForce* f : bw.forces) {
        if (!f->Enabled()) continue;
        auto* rb = f->Owner().GetComponent<RigidBody>();
        // A force acts only through a simulated, non-kinematic rigid body on its own object;
        // otherwise it is passed over for this step.
        if (!rb || !rb->body_ || rb->isKinematic) continue;
        btRigidBody* rigid = rb->body_;
        btQuaternion q = rigid->getWorldTransform().getRotation();
        // The relative part is turned into world axes first. With the body rolled half a turn
        // about z, a relative (0, 10, 0) becomes (0, -10, 0) and cancels a world force of (0, 10,
        // 0).
        rigid->applyCentralForce(ToBt(f->force) + quatRotate(q, ToBt(f->relativeForce)));
        rigid->applyTorque(ToBt(f->torque) + quatRotate(q, ToBt(f->relativeTorque)));
    }
    // Kept for the contacts' relative velocities, which are as they were before the step.
    for (auto& [rb, body] : bw.rigidbodies) body->preStepVelocity = FromBt(body->Body()->getLinearVelocity());

    // Zero substeps makes Bullet advance once by exactly fixedDelta, with no time carried over. It
    // clears the applied forces afterwards, which is why the loop above adds them again every
    // step.
    bw.world.stepSimulation(fixedDelta, 0, fixedDelta);
    bw.aabbsStale = true;

    detail::WriteBackMovedBodies(bw);
    detail::ReportContacts(bw);
}

}  // namespace engine
