#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/detail/bullet_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {

using detail::BodyEntry;
using detail::ChildAt;
using detail::ColliderEntry;
using detail::FromBt;
using detail::MakeTransform;
using detail::PairState;
using detail::ShapeKey;
using detail::ToBt;

namespace {

// Points closer than this count as touching (metres; negative is overlap).
constexpr float kContactDistance = 0.005f;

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

ShapeKey KeyOf(const Collider& c, const Vector3& scale) {
    Vector3 s{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    ShapeKey key;
    key.kind = static_cast<int>(c.ShapeKind());
    key.center = Vector3::Scale(c.center, scale);
    key.bounciness = std::clamp(c.bounciness, 0.0f, 1.0f);
    key.friction = std::max(c.friction, 0.0f);
    switch (c.ShapeKind()) {
        case Collider::Shape::Box: {
            auto& box = static_cast<const BoxCollider&>(c);
            key.dims = Vector3::Scale(box.size, s) * 0.5f;
            key.dims = {std::max(std::abs(key.dims.x), 1e-4f), std::max(std::abs(key.dims.y), 1e-4f),
                        std::max(std::abs(key.dims.z), 1e-4f)};
            break;
        }
        case Collider::Shape::Sphere: {
            auto& sphere = static_cast<const SphereCollider&>(c);
            key.dims = {std::max(std::abs(sphere.radius) * std::max({s.x, s.y, s.z}), 1e-4f), 0.0f, 0.0f};
            break;
        }
        case Collider::Shape::Capsule: {
            auto& capsule = static_cast<const CapsuleCollider&>(c);
            int axis = std::clamp(capsule.direction, 0, 2);
            float along = s[axis];
            float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
            float r = std::max(std::abs(capsule.radius) * across, 1e-4f);
            float h = std::max(std::abs(capsule.height) * along, 2.0f * r);
            key.dims = {r, h, static_cast<float>(axis)};
            break;
        }
    }
    return key;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key) {
    switch (static_cast<Collider::Shape>(key.kind)) {
        case Collider::Shape::Box:
            return std::make_unique<btBoxShape>(ToBt(key.dims));
        case Collider::Shape::Sphere:
            return std::make_unique<btSphereShape>(key.dims.x);
        case Collider::Shape::Capsule: {
            float r = key.dims.x, cylinder = key.dims.y - 2.0f * r;
            switch (static_cast<int>(key.dims.z)) {
                case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
                case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
                default: return std::make_unique<btCapsuleShape>(r, cylinder);
            }
        }
    }
    return nullptr;
}

// The nearest ancestor (or the object itself) with a rigid body in the simulation.
RigidBody* FindAttached(const SceneObject& sceneObject, const detail::BulletWorld& bw) {
    for (const Transform* t = &sceneObject.GetTransform(); t; t = t->Parent())
        if (auto* rb = t->Owner().GetComponent<RigidBody>(); rb && bw.rigidbodies.count(rb)) return rb;
    return nullptr;
}

}  // namespace

bool BodyEntry::Dynamic() const { return rb && !rb->isKinematic; }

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

namespace {

void RemoveFromWorld(detail::BulletWorld& bw, BodyEntry& body) {
    if (!body.inWorld) return;
    if (auto* rigid = body.Body())
        bw.world.removeRigidBody(rigid);
    else
        bw.world.removeCollisionObject(body.object.get());
    body.inWorld = false;
}

void AddToWorld(detail::BulletWorld& bw, BodyEntry& body) {
    if (body.inWorld) return;
    int group, mask;
    if (body.Dynamic() || (body.rb && body.rb->isKinematic) || (body.single && body.single->attached)) {
        group = btBroadphaseProxy::DefaultFilter;
        mask = btBroadphaseProxy::AllFilter;
    } else {  // fixed: meets only what has a body
        group = btBroadphaseProxy::StaticFilter;
        mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    }
    if (auto* rigid = body.Body())
        bw.world.addRigidBody(rigid, group, mask);
    else
        bw.world.addCollisionObject(body.object.get(), group, mask);
    body.inWorld = true;
}

// Rebuilds the Bullet shape of a body (or single collider) from its children.
void RebuildShape(detail::BulletWorld& bw, BodyEntry& body) {
    RemoveFromWorld(bw, body);
    body.compound.reset();
    btCollisionShape* shape = &bw.emptyShape;
    body.direct = false;
    if (body.single) {
        ColliderEntry& c = *body.single;
        if (c.key.center == Vector3::Zero()) {
            shape = c.shape.get();
            body.direct = true;
        } else {
            body.compound = std::make_unique<btCompoundShape>(false, 1);
            body.compound->addChildShape(MakeTransform(c.key.center, Quaternion::Identity()), c.shape.get());
            shape = body.compound.get();
        }
    } else if (body.children.size() == 1 && body.children[0]->key.center == Vector3::Zero() &&
               body.children[0]->localPosition == Vector3::Zero() &&
               body.children[0]->localRotation == Quaternion::Identity()) {
        shape = body.children[0]->shape.get();
        body.direct = true;
    } else if (!body.children.empty()) {
        body.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.children.size()));
        for (ColliderEntry* c : body.children) {
            Vector3 offset = c->localPosition + c->localRotation * c->key.center;
            body.compound->addChildShape(MakeTransform(offset, c->localRotation), c->shape.get());
        }
        shape = body.compound.get();
    }
    body.object->setCollisionShape(shape);
    const ColliderEntry* first = body.single ? body.single : (body.children.empty() ? nullptr : body.children[0]);
    body.object->setRestitution(first ? first->key.bounciness : 0.0f);
    body.object->setFriction(first ? first->key.friction : 0.6f);
    if (auto* rigid = body.Body()) {
        body.mass = -1.0f;  // mass properties are applied again with the new shape
        // Continuous collision for bodies that move further than their size in a step.
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 extent = hi - lo;
        float smallest = std::min({extent.x(), extent.y(), extent.z()});
        if (!body.children.empty() && smallest > 0.0f && smallest < 1e6f) {
            rigid->setCcdMotionThreshold(smallest * 0.5f);
            rigid->setCcdSweptSphereRadius(smallest * 0.4f);
        } else {
            rigid->setCcdMotionThreshold(0.0f);
        }
    }
    body.shapeDirty = false;
}

// Applies a rigid body's settings that changed since the last step.
void ApplySettings(detail::BulletWorld& bw, BodyEntry& body) {
    RigidBody& rb = *body.rb;
    btRigidBody* rigid = body.Body();
    bool kinematicChanged = rb.isKinematic != body.kinematic;
    float mass = std::max(rb.mass, 1e-7f);
    if (kinematicChanged || mass != body.mass) {
        RemoveFromWorld(bw, body);
        body.kinematic = rb.isKinematic;
        body.mass = mass;
        if (rb.isKinematic) {
            rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            rigid->setMassProps(0.0f, btVector3(0, 0, 0));
            rigid->setCollisionFlags(rigid->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
        } else {
            rigid->setCollisionFlags(rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            btVector3 inertia(0, 0, 0);
            rigid->getCollisionShape()->calculateLocalInertia(mass, inertia);
            rigid->setMassProps(mass, inertia);
        }
        rigid->updateInertiaTensor();
        AddToWorld(bw, body);
    }
    if (rb.useGravity != body.gravity) {
        body.gravity = rb.useGravity;
        if (rb.useGravity) {
            rigid->setFlags(rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rigid->setGravity(ToBt(bw.gravity));
        } else {
            rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rigid->setGravity(btVector3(0, 0, 0));
        }
    }
    if (rb.freezeRotation != body.freeze) {
        body.freeze = rb.freezeRotation;
        rigid->setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
        if (rb.freezeRotation) rigid->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (rb.drag != body.drag || rb.angularDrag != body.angularDrag) {
        body.drag = rb.drag;
        body.angularDrag = rb.angularDrag;
        rigid->setDamping(std::clamp(rb.drag, 0.0f, 1.0f), std::clamp(rb.angularDrag, 0.0f, 1.0f));
    }
}

}  // namespace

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
    RemoveFromWorld(bw, body);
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

namespace {

void DropPairsOf(detail::BulletWorld& bw, ObjectId id) {
    std::erase_if(bw.pairs, [id](const PairState& p) { return p.a == id || p.b == id; });
}

void DetachCollider(detail::BulletWorld& bw, ColliderEntry& c) {
    BodyEntry* body = c.body;
    if (!body) return;
    c.body = nullptr;
    if (body->single == &c) {
        RemoveFromWorld(bw, *body);
        auto it = std::find_if(bw.singles.begin(), bw.singles.end(), [&](auto& s) { return s.get() == body; });
        if (it != bw.singles.end()) bw.singles.erase(it);
    } else {
        // The body's shape may point at this collider's: drop it until it is rebuilt.
        std::erase(body->children, &c);
        RemoveFromWorld(bw, *body);
        body->object->setCollisionShape(&bw.emptyShape);
        body->compound.reset();
        body->shapeDirty = true;
    }
}

}  // namespace

void PhysicsSystem::Remove(Collider& collider) {
    auto& bw = *bullet_;
    auto it = bw.colliders.find(&collider);
    if (it == bw.colliders.end()) return;
    ColliderEntry& c = *it->second;
    DetachCollider(bw, c);
    DropPairsOf(bw, c.id);
    bw.colliders.erase(it);
    bw.structureDirty = true;
}

void PhysicsSystem::Add(ConstantForce& force) {
    if (std::find(bullet_->forces.begin(), bullet_->forces.end(), &force) == bullet_->forces.end())
        bullet_->forces.push_back(&force);
}

void PhysicsSystem::Remove(ConstantForce& force) { std::erase(bullet_->forces, &force); }

// --- pushing the scene to the simulation ----------------------------------------------

void PhysicsSystem::SyncTransforms() {
    auto& bw = *bullet_;
    if (Physics::gravity != bw.gravity) {
        bw.gravity = Physics::gravity;
        bw.world.setGravity(ToBt(bw.gravity));
    }
    if (Physics::LayerCollisionVersion() != bw.layerVersion) {
        // Pairs are filtered when they are made: make them again.
        bw.layerVersion = Physics::LayerCollisionVersion();
        for (auto& [rb, body] : bw.rigidbodies)
            if (body->inWorld) {
                RemoveFromWorld(bw, *body);
                AddToWorld(bw, *body);
            }
        for (auto& body : bw.singles)
            if (body->inWorld) {
                RemoveFromWorld(bw, *body);
                AddToWorld(bw, *body);
            }
    }

    // Which body each collider belongs to, and which shape it has.
    for (auto& [key, entry] : bw.colliders) {
        ColliderEntry& c = *entry;
        Collider& col = *c.collider;
        RigidBody* attached = bw.structureDirty ? FindAttached(col.Owner(), bw) : c.attached;
        Transform& t = col.Owner().GetTransform();
        ShapeKey shapeKey = KeyOf(col, t.WorldScale());
        bool trigger = col.isTrigger;
        bool rebuildShape = !c.shape || !(shapeKey == c.key);
        if (rebuildShape || attached != c.attached || trigger != c.trigger || !c.body) {
            DetachCollider(bw, c);
            c.attached = attached;
            c.trigger = trigger;
            if (rebuildShape) {
                c.key = shapeKey;
                c.shape = MakeShape(shapeKey);
            }
            if (attached && !trigger) {
                BodyEntry& body = *bw.rigidbodies.at(attached);
                body.children.push_back(&c);
                body.shapeDirty = true;
                c.body = &body;
            } else {
                auto single = std::make_unique<BodyEntry>();
                single->single = &c;
                single->owner = &col.Owner();
                single->object = std::make_unique<btCollisionObject>();
                single->object->setUserPointer(single.get());
                int flags = single->object->getCollisionFlags();
                if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
                single->object->setCollisionFlags(flags | (attached ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                                     : btCollisionObject::CF_STATIC_OBJECT));
                single->object->setActivationState(DISABLE_DEACTIVATION);
                c.body = single.get();
                bw.singles.push_back(std::move(single));
            }
        }
        // Placement of a compound child relative to its body, from the local placements
        // between them (exact, so a turning body does not look like a moved child).
        if (c.body && c.body->rb) {
            const Transform& bodyT = c.body->owner->GetTransform();
            Vector3 localPos;
            Quaternion localRot;
            for (const Transform* u = &t; u && u != &bodyT; u = u->Parent()) {
                localPos = u->LocalPosition() + u->LocalRotation() * Vector3::Scale(u->LocalScale(), localPos);
                localRot = u->LocalRotation() * localRot;
            }
            if (!(localPos == c.localPosition) || !(localRot == c.localRotation)) {
                c.localPosition = localPos;
                c.localRotation = localRot;
                c.body->shapeDirty = true;
            }
        }
    }
    bw.structureDirty = false;

    // Bodies: shapes, settings, layers and placements changed by code.
    auto place = [&](BodyEntry& body) {
        Transform& t = body.owner->GetTransform();
        Vector3 p = t.Position();
        Quaternion q = t.Rotation();
        if (body.placed && p == body.position && q == body.rotation) return;
        body.position = p;
        body.rotation = q;
        body.placed = true;
        btTransform xf = MakeTransform(p, q);
        body.object->setWorldTransform(xf);
        body.object->setInterpolationWorldTransform(xf);
        if (body.inWorld) bw.world.updateSingleAabb(body.object.get());
    };
    for (auto& [rbKey, entry] : bw.rigidbodies) {
        BodyEntry& body = *entry;
        if (body.shapeDirty) RebuildShape(bw, body);
        ApplySettings(bw, body);
        int layer = body.owner->Layer();
        if (layer != body.layer) {
            body.layer = layer;
            RemoveFromWorld(bw, body);
        }
        AddToWorld(bw, body);
        place(body);
    }
    for (auto& entry : bw.singles) {
        BodyEntry& body = *entry;
        if (body.shapeDirty) RebuildShape(bw, body);
        int layer = body.owner->Layer();
        if (layer != body.layer) {
            body.layer = layer;
            RemoveFromWorld(bw, body);
        }
        AddToWorld(bw, body);
        place(body);
    }
    if (bw.aabbsStale) {
        bw.world.updateAabbs();
        bw.aabbsStale = false;
    }
}

// --- the step --------------------------------------------------------------------------

namespace {

using detail::ContactEvent;
using detail::PairPoint;

// Pairs are ordered by when their colliders entered the simulation, not by identities
// (which depend on what was freed before), so that runs repeat exactly.
bool KeyLess(const PairState& x, const PairState& y) {
    return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
}

// The touching pairs of this step, sorted, their points gathered pair by pair.
void CollectPairs(detail::BulletWorld& bw) {
    struct Raw {
        PairState pair;
        PairPoint point;
    };
    static thread_local std::vector<Raw> raw;
    raw.clear();
    int manifolds = bw.dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = bw.dispatcher.getManifoldByIndexInternal(m);
        auto* e0 = static_cast<BodyEntry*>(manifold->getBody0()->getUserPointer());
        auto* e1 = static_cast<BodyEntry*>(manifold->getBody1()->getUserPointer());
        if (!e0 || !e1) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Touching, or close enough that the solver pushed them apart this step.
            if (point.getDistance() > kContactDistance && !(point.getAppliedImpulse() > 0.0f)) continue;
            ColliderEntry* c0 = ChildAt(*e0, point.m_index0);
            ColliderEntry* c1 = ChildAt(*e1, point.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool trigger = c0->trigger || c1->trigger;
            if (trigger) {
                if (!c0->attached && !c1->attached) continue;
            } else if (!e0->Dynamic() && !e1->Dynamic()) {
                continue;
            }
            bool swap = c1->order < c0->order;
            Raw r;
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
            raw.push_back(r);
        }
    }
    std::stable_sort(raw.begin(), raw.end(), [](const Raw& x, const Raw& y) { return KeyLess(x.pair, y.pair); });
    bw.found.clear();
    bw.foundPoints.clear();
    for (const Raw& r : raw) {
        if (bw.found.empty() || bw.found.back().orderA != r.pair.orderA || bw.found.back().orderB != r.pair.orderB) {
            bw.found.push_back(r.pair);
            bw.found.back().first = static_cast<uint32_t>(bw.foundPoints.size());
            bw.found.back().count = 0;
        }
        bw.foundPoints.push_back(r.point);
        ++bw.found.back().count;
    }
}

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

void Deliver(detail::BulletWorld& bw, const ContactEvent& e, bool aReceives) {
    // Ids are handles: a collider that is gone reads as null.
    auto* self = static_cast<Collider*>(Object::Find(aReceives ? e.pair.a : e.pair.b));
    auto* other = static_cast<Collider*>(Object::Find(aReceives ? e.pair.b : e.pair.a));
    if (!self || !other) return;
    std::vector<ObjectId> ids;
    Listeners(*self, ids);
    if (ids.empty()) return;
    Collision collision;
    if (!e.pair.trigger) {
        collision.collider = other;
        collision.rigidBody = other->AttachedRigidBody();
        collision.relativeVelocity = PreStepVelocity(bw, *self) - PreStepVelocity(bw, *other);
        for (uint32_t i = 0; i < e.pair.count; ++i) {
            const PairPoint& p = bw.points[e.pair.first + i];
            ContactPoint cp;
            // Points are stored as `a` sees them; for `b` the point is on a's surface.
            cp.normal = aReceives ? p.normal : -p.normal;
            cp.point = aReceives ? p.point : p.point + p.normal * p.separation;
            cp.separation = p.separation;
            cp.thisCollider = self;
            cp.otherCollider = other;
            collision.contacts.push_back(cp);
        }
    }
    for (ObjectId id : ids) {
        auto* comp = static_cast<Component*>(Object::Find(id));
        if (!comp || !comp->IsActiveAndEnabled()) continue;
        // The other side may have gone while earlier listeners ran.
        if (!Object::Find(aReceives ? e.pair.b : e.pair.a)) return;
        if (e.pair.trigger) {
            switch (e.kind) {
                case ContactEvent::Begin: ContactHooks::TriggerBegin(*comp, *other); break;
                case ContactEvent::Stay: ContactHooks::TriggerStay(*comp, *other); break;
                case ContactEvent::End: ContactHooks::TriggerEnd(*comp, *other); break;
            }
        } else {
            switch (e.kind) {
                case ContactEvent::Begin: ContactHooks::ContactBegin(*comp, collision); break;
                case ContactEvent::Stay: ContactHooks::ContactStay(*comp, collision); break;
                case ContactEvent::End: ContactHooks::ContactEnd(*comp, collision); break;
            }
        }
    }
}

}  // namespace

void PhysicsSystem::PhysicsStep(float fixedDelta) {
    auto& bw = *bullet_;
    if (bw.colliders.empty() && bw.rigidbodies.empty() && bw.pairs.empty()) return;
    SyncTransforms();

    for (ConstantForce* f : bw.forces) {
        if (!f->Enabled()) continue;
        auto* rb = f->Owner().GetComponent<RigidBody>();
        if (!rb || !rb->body_ || rb->isKinematic) continue;
        btRigidBody* rigid = rb->body_;
        btQuaternion q = rigid->getWorldTransform().getRotation();
        rigid->applyCentralForce(ToBt(f->force) + quatRotate(q, ToBt(f->relativeForce)));
        rigid->applyTorque(ToBt(f->torque) + quatRotate(q, ToBt(f->relativeTorque)));
    }
    for (auto& [rb, body] : bw.rigidbodies) body->preStepVelocity = FromBt(body->Body()->getLinearVelocity());

    bw.world.stepSimulation(fixedDelta, 0, fixedDelta);
    bw.aabbsStale = true;

    // Moved bodies to their transforms.
    for (auto& [rb, entry] : bw.rigidbodies) {
        BodyEntry& body = *entry;
        if (!body.Dynamic()) continue;
        const btTransform& xf = body.object->getWorldTransform();
        body.position = FromBt(xf.getOrigin());
        body.rotation = FromBt(xf.getRotation());
        body.owner->GetTransform().SetPositionAndRotation(body.position, body.rotation);
        // Read back what the transform holds, so that only moves by code count as moves.
        body.position = body.owner->GetTransform().Position();
        body.rotation = body.owner->GetTransform().Rotation();
    }

    // Contacts: compare with the last step (both sorted), then tell the components.
    CollectPairs(bw);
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
    // Begins and stays first, in pair order, then ends.
    std::stable_partition(bw.events.begin(), bw.events.end(),
                          [](const ContactEvent& e) { return e.kind != ContactEvent::End; });
    std::swap(bw.pairs, bw.found);
    std::swap(bw.points, bw.foundPoints);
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

}  // namespace engine
