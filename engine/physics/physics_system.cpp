#include "engine/physics/physics_system.h"

#include <algorithm>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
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
        if (!e0 || !e1) return true;
        if (SameBody(e0, e1)) return false;
        return !Physics::GetIgnoreLayerCollision(e0->layer, e1->layer);
    }
};

}  // namespace

detail::BulletWorld::BulletWorld() {
    filter = std::make_unique<LayerFilter>();
    world.getPairCache()->setOverlapFilterCallback(filter.get());
    gravity = Physics::gravity;
    world.setGravity(ToBt(gravity));
    layerVersion = Physics::LayerCollisionVersion();
}

detail::BulletWorld::~BulletWorld() {
    for (auto& [rb, body] : rigidbodies)
        if (body->inWorld) world.removeCollisionObject(body->object.get());
    for (auto& body : singles)
        if (body->inWorld) world.removeCollisionObject(body->object.get());
}

// --- the subsystem ------------------------------------------------------------------

PhysicsSystem::PhysicsSystem() : bullet_(std::make_unique<detail::BulletWorld>()) {}

PhysicsSystem::~PhysicsSystem() {
    for (auto& [rb, body] : bullet_->rigidbodies) const_cast<RigidBody*>(rb)->body_ = nullptr;
}

PhysicsSystem& PhysicsSystem::Of(World& world) {
    if (auto* s = world.GetSubsystem<PhysicsSystem>()) return *s;
    return world.AddSubsystem<PhysicsSystem>();
}

int PhysicsSystem::ObjectCount() const { return bullet_->world.getNumCollisionObjects(); }

void PhysicsSystem::Add(RigidBody& rb) {
    auto& bw = *bullet_;
    if (bw.rigidbodies.count(&rb)) return;
    auto body = std::make_unique<BodyEntry>();
    body->rb = &rb;
    body->owner = &rb.Owner();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &bw.emptyShape);
    auto rigid = std::make_unique<btRigidBody>(info);
    rigid->setActivationState(DISABLE_DEACTIVATION);
    rigid->setUserPointer(body.get());
    rigid->setLinearVelocity(ToBt(rb.velocity_));
    rigid->setAngularVelocity(ToBt(rb.angularVelocity_));
    Transform& t = rb.Owner().GetTransform();
    rigid->setWorldTransform(MakeTransform(t.Position(), t.Rotation()));
    rigid->setInterpolationWorldTransform(rigid->getWorldTransform());
    body->object = std::move(rigid);
    body->kinematic = !rb.isKinematic;  // forces the first ApplySettings
    rb.body_ = body->Body();
    bw.rigidbodies.emplace(&rb, std::move(body));
    bw.structureDirty = true;
}

void PhysicsSystem::Remove(RigidBody& rb) {
    auto& bw = *bullet_;
    auto it = bw.rigidbodies.find(&rb);
    if (it == bw.rigidbodies.end()) return;
    BodyEntry& body = *it->second;
    rb.velocity_ = FromBt(body.Body()->getLinearVelocity());
    rb.angularVelocity_ = FromBt(body.Body()->getAngularVelocity());
    detail::RemoveFromWorld(bw, body);
    for (ColliderEntry* c : body.children) c->body = nullptr;
    rb.body_ = nullptr;
    bw.rigidbodies.erase(it);
    bw.structureDirty = true;
}

void PhysicsSystem::Add(Collider& collider) {
    auto& bw = *bullet_;
    if (bw.colliders.count(&collider)) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->id = collider.InstanceId();
    entry->order = bw.nextOrder++;
    bw.colliders.emplace(&collider, std::move(entry));
    bw.structureDirty = true;
}

void PhysicsSystem::Remove(Collider& collider) {
    auto& bw = *bullet_;
    auto it = bw.colliders.find(&collider);
    if (it == bw.colliders.end()) return;
    ColliderEntry& c = *it->second;
    detail::DetachCollider(bw, c);
    detail::DropPairsOf(bw, c.id);
    bw.colliders.erase(it);
    bw.structureDirty = true;
}

void PhysicsSystem::Add(ConstantForce& force) {
    if (std::find(bullet_->forces.begin(), bullet_->forces.end(), &force) == bullet_->forces.end())
        bullet_->forces.push_back(&force);
}

void PhysicsSystem::Remove(ConstantForce& force) { std::erase(bullet_->forces, &force); }

// --- contacts ---------------------------------------------------------------------------

using detail::ChildAt;
using detail::ContactEvent;
using detail::PairPoint;
using detail::PairState;

namespace {

// Points closer than this count as touching (metres; negative is overlap).
constexpr float kContactDistance = 0.005f;

// Pairs are ordered by when their colliders entered the simulation, not by identities
// (which depend on what was freed before), so that runs repeat exactly.
bool KeyLess(const PairState& x, const PairState& y) {
    return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
}

// --- gathering the pairs ---------------------------------------------------------------

struct RawPoint {
    PairState pair;
    PairPoint point;
};

// One manifold point as the pair it belongs to and the point as `a` sees it; false for a
// point that does not count (apart, inside one collider, or a pair that reports nothing).
bool ReadPoint(const BodyEntry& e0, const BodyEntry& e1, const btManifoldPoint& point, RawPoint& r) {
    // Touching, or close enough that the solver pushed them apart this step.
    if (point.getDistance() > kContactDistance && !(point.getAppliedImpulse() > 0.0f)) return false;
    ColliderEntry* c0 = ChildAt(e0, point.m_index0);
    ColliderEntry* c1 = ChildAt(e1, point.m_index1);
    if (!c0 || !c1 || c0 == c1) return false;
    bool trigger = c0->trigger || c1->trigger;
    if (trigger) {
        if (!c0->attached && !c1->attached) return false;
    } else if (!e0.Dynamic() && !e1.Dynamic()) {
        return false;
    }
    bool swap = c1->order < c0->order;
    r.pair.a = swap ? c1->id : c0->id;
    r.pair.b = swap ? c0->id : c1->id;
    r.pair.orderA = swap ? c1->order : c0->order;
    r.pair.orderB = swap ? c0->order : c1->order;
    r.pair.trigger = trigger;
    // As `a` sees it: the point on b, the normal from b towards a.
    Vector3 normalOnB = FromBt(point.m_normalWorldOnB);  // from body1 towards body0
    r.point.point = FromBt(swap ? point.getPositionWorldOnA() : point.getPositionWorldOnB());
    r.point.normal = swap ? -normalOnB : normalOnB;
    r.point.separation = point.getDistance();
    return true;
}

// The touching pairs of this step, sorted, their points gathered pair by pair.
void CollectPairs(detail::BulletWorld& bw) {
    static thread_local std::vector<RawPoint> raw;
    raw.clear();
    int manifolds = bw.dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = bw.dispatcher.getManifoldByIndexInternal(m);
        auto* e0 = static_cast<BodyEntry*>(manifold->getBody0()->getUserPointer());
        auto* e1 = static_cast<BodyEntry*>(manifold->getBody1()->getUserPointer());
        if (!e0 || !e1) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            RawPoint r;
            if (ReadPoint(*e0, *e1, manifold->getContactPoint(p), r)) raw.push_back(r);
        }
    }
    std::stable_sort(raw.begin(), raw.end(),
                     [](const RawPoint& x, const RawPoint& y) { return KeyLess(x.pair, y.pair); });
    bw.found.clear();
    bw.foundPoints.clear();
    for (const RawPoint& r : raw) {
        if (bw.found.empty() || bw.found.back().orderA != r.pair.orderA || bw.found.back().orderB != r.pair.orderB) {
            bw.found.push_back(r.pair);
            bw.found.back().first = static_cast<uint32_t>(bw.foundPoints.size());
            bw.found.back().count = 0;
        }
        bw.foundPoints.push_back(r.point);
        ++bw.found.back().count;
    }
}

// This step's pairs against the last step's (both sorted): begins and stays first, in
// pair order, then ends. This step's pairs become the last step's.
void CompareWithLastStep(detail::BulletWorld& bw) {
    bw.events.clear();
    size_t i = 0, j = 0;
    while (i < bw.found.size() || j < bw.pairs.size()) {
        if (j == bw.pairs.size() || (i < bw.found.size() && KeyLess(bw.found[i], bw.pairs[j]))) {
            bw.events.push_back({ContactEvent::Begin, bw.found[i++]});
        } else if (i == bw.found.size() || KeyLess(bw.pairs[j], bw.found[i])) {
            PairState ended = bw.pairs[j++];
            ended.count = 0;
            bw.events.push_back({ContactEvent::End, ended});
        } else {
            bw.events.push_back({ContactEvent::Stay, bw.found[i++]});
            ++j;
        }
    }
    std::stable_partition(bw.events.begin(), bw.events.end(),
                          [](const ContactEvent& e) { return e.kind != ContactEvent::End; });
    std::swap(bw.pairs, bw.found);
    std::swap(bw.points, bw.foundPoints);
}

// --- telling the components ------------------------------------------------------------

Vector3 PreStepVelocity(const detail::BulletWorld& bw, Collider& c) {
    RigidBody* rb = c.AttachedRigidBody();
    if (!rb) return Vector3::Zero();
    auto it = bw.rigidbodies.find(rb);
    return it == bw.rigidbodies.end() ? Vector3::Zero() : it->second->preStepVelocity;
}

// The components that hear about `self`'s contacts: those of its object, then those
// of its body's object when that is another one; only types with contact hooks.
void Listeners(Collider& self, std::vector<ObjectId>& ids) {
    ids.clear();
    auto collect = [&](SceneObject& sceneObject) {
        for (auto& comp : sceneObject.Components())
            if (ContactHooks::Hears(*comp) && comp->IsActiveAndEnabled()) ids.push_back(comp->InstanceId());
    };
    collect(self.Owner());
    if (RigidBody* rb = self.AttachedRigidBody(); rb && &rb->Owner() != &self.Owner()) collect(rb->Owner());
}

// The collision as `self` sees it (a trigger pair reports none).
Collision MakeCollision(const detail::BulletWorld& bw, const ContactEvent& e, bool aReceives, Collider& self,
                        Collider& other) {
    Collision collision;
    if (e.pair.trigger) return collision;
    collision.collider = &other;
    collision.rigidBody = other.AttachedRigidBody();
    collision.relativeVelocity = PreStepVelocity(bw, self) - PreStepVelocity(bw, other);
    for (uint32_t i = 0; i < e.pair.count; ++i) {
        const PairPoint& p = bw.points[e.pair.first + i];
        ContactPoint cp;
        // Points are stored as `a` sees them; for `b` the point is on a's surface.
        cp.normal = aReceives ? p.normal : -p.normal;
        cp.point = aReceives ? p.point : p.point + p.normal * p.separation;
        cp.separation = p.separation;
        cp.thisCollider = &self;
        cp.otherCollider = &other;
        collision.contacts.push_back(cp);
    }
    return collision;
}

void RunHook(Component& comp, ContactEvent::Kind kind, bool trigger, const Collision& collision, Collider& other) {
    if (trigger) {
        switch (kind) {
            case ContactEvent::Begin: ContactHooks::TriggerBegin(comp, other); break;
            case ContactEvent::Stay: ContactHooks::TriggerStay(comp, other); break;
            case ContactEvent::End: ContactHooks::TriggerEnd(comp, other); break;
        }
    } else {
        switch (kind) {
            case ContactEvent::Begin: ContactHooks::ContactBegin(comp, collision); break;
            case ContactEvent::Stay: ContactHooks::ContactStay(comp, collision); break;
            case ContactEvent::End: ContactHooks::ContactEnd(comp, collision); break;
        }
    }
}

void Deliver(detail::BulletWorld& bw, const ContactEvent& e, bool aReceives) {
    // Ids are handles: a collider that is gone reads as null.
    auto* self = static_cast<Collider*>(Object::Find(aReceives ? e.pair.a : e.pair.b));
    auto* other = static_cast<Collider*>(Object::Find(aReceives ? e.pair.b : e.pair.a));
    if (!self || !other) return;
    std::vector<ObjectId> ids;
    Listeners(*self, ids);
    if (ids.empty()) return;
    Collision collision = MakeCollision(bw, e, aReceives, *self, *other);
    for (ObjectId id : ids) {
        auto* comp = static_cast<Component*>(Object::Find(id));
        if (!comp || !comp->IsActiveAndEnabled()) continue;
        // The other side may have gone while earlier listeners ran.
        if (!Object::Find(aReceives ? e.pair.b : e.pair.a)) return;
        RunHook(*comp, e.kind, e.pair.trigger, collision, *other);
    }
}

}  // namespace

void detail::ReportContacts(BulletWorld& bw) {
    CollectPairs(bw);
    CompareWithLastStep(bw);
    // Hooks may switch colliders off (which drops their pairs) or query the simulation:
    // the events are copies.
    std::vector<ContactEvent> events;
    std::swap(events, bw.events);
    for (const ContactEvent& e : events) {
        Deliver(bw, e, true);
        Deliver(bw, e, false);
    }
    std::swap(events, bw.events);
}

void detail::DropPairsOf(BulletWorld& bw, ObjectId id) {
    std::erase_if(bw.pairs, [id](const PairState& p) { return p.a == id || p.b == id; });
}

// --- the step --------------------------------------------------------------------------

void PhysicsSystem::PhysicsStep(float fixedDelta) {
    auto& bw = *bullet_;
    if (bw.colliders.empty() && bw.rigidbodies.empty() && bw.pairs.empty()) return;
    SyncTransforms();

    // Constant forces act through the whole step (their relative parts in the body's axes).
    for (ConstantForce* f : bw.forces) {
        if (!f->Enabled()) continue;
        auto* rb = f->Owner().GetComponent<RigidBody>();
        if (!rb || !rb->body_ || rb->isKinematic) continue;
        btRigidBody* rigid = rb->body_;
        btQuaternion q = rigid->getWorldTransform().getRotation();
        rigid->applyCentralForce(ToBt(f->force) + quatRotate(q, ToBt(f->relativeForce)));
        rigid->applyTorque(ToBt(f->torque) + quatRotate(q, ToBt(f->relativeTorque)));
    }
    // Kept for the contacts' relative velocities, which are as they were before the step.
    for (auto& [rb, body] : bw.rigidbodies) body->preStepVelocity = FromBt(body->Body()->getLinearVelocity());

    bw.world.stepSimulation(fixedDelta, 0, fixedDelta);
    bw.aabbsStale = true;

    detail::WriteBackMovedBodies(bw);
    detail::ReportContacts(bw);
}

}  // namespace engine
