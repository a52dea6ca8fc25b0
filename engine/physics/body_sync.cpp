// Keeping the Bullet bodies and the scene in step: placements, shapes, settings and
// layers changed by code are pushed to the simulation before each step and each query,
// and the bodies the step moved are written back to their transforms.

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/body_sync.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"

namespace engine {

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::FromBt;
using detail::MakeTransform;
using detail::RemoveFromWorld;
using detail::ShapeKey;
using detail::ToBt;

bool BodyEntry::Dynamic() const { return rb && !rb->isKinematic; }

namespace {

// --- shapes ------------------------------------------------------------------------------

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

// --- bodies in the Bullet world --------------------------------------------------------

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

// The shape of a body (or single collider) made from its children: a child's own shape
// when it can stand for the body directly, else a compound of them.
btCollisionShape* BuildShape(detail::BulletWorld& bw, BodyEntry& body) {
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
    return shape;
}

// Continuous collision for bodies that move further than their size in a step.
void SetContinuousCollision(const BodyEntry& body, btRigidBody& rigid, const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 extent = hi - lo;
    float smallest = std::min({extent.x(), extent.y(), extent.z()});
    if (!body.children.empty() && smallest > 0.0f && smallest < 1e6f) {
        rigid.setCcdMotionThreshold(smallest * 0.5f);
        rigid.setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        rigid.setCcdMotionThreshold(0.0f);
    }
}

// Rebuilds the Bullet shape of a body (or single collider) from its children.
void RebuildShape(detail::BulletWorld& bw, BodyEntry& body) {
    RemoveFromWorld(bw, body);
    body.compound.reset();
    btCollisionShape* shape = BuildShape(bw, body);
    body.object->setCollisionShape(shape);
    const ColliderEntry* first = body.single ? body.single : (body.children.empty() ? nullptr : body.children[0]);
    body.object->setRestitution(first ? first->key.bounciness : 0.0f);
    body.object->setFriction(first ? first->key.friction : 0.6f);
    if (auto* rigid = body.Body()) {
        body.mass = -1.0f;  // mass properties are applied again with the new shape
        SetContinuousCollision(body, *rigid, *shape);
    }
    body.shapeDirty = false;
}

// --- rigid-body settings -----------------------------------------------------------------

// Makes the body kinematic or free with its mass; it leaves the world and joins again.
void ApplyMass(detail::BulletWorld& bw, BodyEntry& body, float mass) {
    RigidBody& rb = *body.rb;
    btRigidBody* rigid = body.Body();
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

// Applies a rigid body's settings that changed since the last step.
void ApplySettings(detail::BulletWorld& bw, BodyEntry& body) {
    RigidBody& rb = *body.rb;
    btRigidBody* rigid = body.Body();
    bool kinematicChanged = rb.isKinematic != body.kinematic;
    float mass = std::max(rb.mass, 1e-7f);
    if (kinematicChanged || mass != body.mass) ApplyMass(bw, body, mass);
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

// --- the steps of a synchronisation --------------------------------------------------------

// The world's gravity and layer collisions, when the settings changed.
void ApplyWorldSettings(detail::BulletWorld& bw) {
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
}

// A Bullet object of its own for a fixed collider or a trigger (one that moves with a
// body is kinematic).
void MakeSingle(detail::BulletWorld& bw, ColliderEntry& c) {
    auto single = std::make_unique<BodyEntry>();
    single->single = &c;
    single->owner = &c.collider->Owner();
    single->object = std::make_unique<btCollisionObject>();
    single->object->setUserPointer(single.get());
    int flags = single->object->getCollisionFlags();
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    single->object->setCollisionFlags(flags | (c.attached ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                          : btCollisionObject::CF_STATIC_OBJECT));
    single->object->setActivationState(DISABLE_DEACTIVATION);
    c.body = single.get();
    bw.singles.push_back(std::move(single));
}

// Which body the collider belongs to, and which shape it has: when either changed, it
// leaves its body and joins the right one.
void AssignCollider(detail::BulletWorld& bw, ColliderEntry& c) {
    Collider& col = *c.collider;
    RigidBody* attached = bw.structureDirty ? FindAttached(col.Owner(), bw) : c.attached;
    ShapeKey shapeKey = KeyOf(col, col.Owner().GetTransform().WorldScale());
    bool trigger = col.isTrigger;
    bool rebuildShape = !c.shape || !(shapeKey == c.key);
    if (!rebuildShape && attached == c.attached && trigger == c.trigger && c.body) return;
    detail::DetachCollider(bw, c);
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
        MakeSingle(bw, c);
    }
}

// Placement of a compound child relative to its body, from the local placements
// between them (exact, so a turning body does not look like a moved child).
void PlaceChild(ColliderEntry& c) {
    if (!c.body || !c.body->rb) return;
    const Transform& t = c.collider->Owner().GetTransform();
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

// A body whose object changed layer leaves the world, so that its pairs are filtered
// again when it joins.
void JoinWithLayer(detail::BulletWorld& bw, BodyEntry& body) {
    int layer = body.owner->Layer();
    if (layer != body.layer) {
        body.layer = layer;
        RemoveFromWorld(bw, body);
    }
    AddToWorld(bw, body);
}

// Moves the Bullet object to its transform's placement when code moved it.
void PushPlacement(detail::BulletWorld& bw, BodyEntry& body) {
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
}

}  // namespace

// --- shared with the rest of the subsystem --------------------------------------------------

void detail::RemoveFromWorld(BulletWorld& bw, BodyEntry& body) {
    if (!body.inWorld) return;
    if (auto* rigid = body.Body())
        bw.world.removeRigidBody(rigid);
    else
        bw.world.removeCollisionObject(body.object.get());
    body.inWorld = false;
}

void detail::DetachCollider(BulletWorld& bw, ColliderEntry& c) {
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

void detail::WriteBackMovedBodies(BulletWorld& bw) {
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
}

// --- pushing the scene to the simulation ----------------------------------------------

void PhysicsSystem::SyncTransforms() {
    auto& bw = Bullet();
    ApplyWorldSettings(bw);
    for (auto& [key, entry] : bw.colliders) {
        AssignCollider(bw, *entry);
        PlaceChild(*entry);
    }
    bw.structureDirty = false;

    // Bodies: shapes, settings, layers and placements changed by code.
    for (auto& [rbKey, entry] : bw.rigidbodies) {
        BodyEntry& body = *entry;
        if (body.shapeDirty) RebuildShape(bw, body);
        ApplySettings(bw, body);
        JoinWithLayer(bw, body);
        PushPlacement(bw, body);
    }
    for (auto& entry : bw.singles) {
        BodyEntry& body = *entry;
        if (body.shapeDirty) RebuildShape(bw, body);
        JoinWithLayer(bw, body);
        PushPlacement(bw, body);
    }
    if (bw.aabbsStale) {
        bw.world.updateAabbs();
        bw.aabbsStale = false;
    }
}

}  // namespace engine
