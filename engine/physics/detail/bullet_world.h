#pragma once
// The physics subsystem's Bullet state. Private to engine/physics.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {
class Collider;
class ConstantForce;
class SceneObject;
class RigidBody;
}  // namespace engine

namespace engine::detail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform MakeTransform(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

struct BodyEntry;

// What a collider's Bullet shape was built from; a change rebuilds it.
struct ShapeKey {
    int kind = -1;
    Vector3 dims;      // scaled: box half extents; sphere (r); capsule (r, height, axis)
    Vector3 center;    // scaled offset
    float bounciness = 0.0f, friction = 0.0f;
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

struct ColliderEntry {
    Collider* collider = nullptr;
    ObjectId id = 0;
    uint64_t order = 0;             // when it entered the simulation: orders pairs the same in every run
    bool trigger = false;
    BodyEntry* body = nullptr;      // the Bullet object it belongs to
    RigidBody* attached = nullptr;  // the rigid body it moves with
    std::unique_ptr<btCollisionShape> shape;
    ShapeKey key;
    Vector3 localPosition;          // relative to the body (compound children)
    Quaternion localRotation;
};

// One Bullet collision object: a rigid body with its solid colliders, or one fixed
// collider, or one trigger.
struct BodyEntry {
    RigidBody* rb = nullptr;          // for a rigid body
    ColliderEntry* single = nullptr;  // for a fixed collider or a trigger
    SceneObject* owner = nullptr;      // whose transform places the object
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderEntry*> children;  // child index in the shape = position here
    bool inWorld = false;
    bool shapeDirty = true;
    bool direct = false;              // the only child's shape is the object's shape
    int layer = 0;
    // The placement last pushed to or read from the simulation.
    Vector3 position;
    Quaternion rotation;
    bool placed = false;
    // Rigid-body settings last applied.
    float mass = -1.0f, drag = -1.0f, angularDrag = -1.0f;
    bool kinematic = false, gravity = true, freeze = false;
    Vector3 preStepVelocity;

    btRigidBody* Body() const { return rb ? static_cast<btRigidBody*>(object.get()) : nullptr; }
    bool Dynamic() const;
};

// The collider behind child `index` of a body's shape (the first for an index out of
// range), or nullptr for a body without colliders.
inline ColliderEntry* ChildAt(const BodyEntry& body, int index) {
    if (body.single) return body.single;
    if (body.children.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(body.children.size())) index = 0;
    return body.children[index];
}

// A touching pair of colliders, `a` the one that entered the simulation first. Its points are
// BulletWorld::points[first, first + count), as `a` sees them: on `b`'s surface, normals
// from `b` towards `a`.
struct PairState {
    ObjectId a = 0, b = 0;
    uint64_t orderA = 0, orderB = 0;
    bool trigger = false;
    uint32_t first = 0, count = 0;
};

struct PairPoint {
    Vector3 point, normal;
    float separation = 0.0f;
};

struct ContactEvent {
    enum Kind : uint8_t { Begin, Stay, End } kind;
    PairState pair;
};

struct BulletWorld {
    BulletWorld();
    ~BulletWorld();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btEmptyShape emptyShape;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::unordered_map<const Collider*, std::unique_ptr<ColliderEntry>> colliders;
    std::unordered_map<const RigidBody*, std::unique_ptr<BodyEntry>> rigidbodies;
    std::vector<std::unique_ptr<BodyEntry>> singles;  // fixed colliders and triggers
    std::vector<ConstantForce*> forces;
    std::vector<PairState> pairs;  // touching at the last step, in pair order (KeyLess)
    // Reused from step to step.
    std::vector<PairState> found;
    std::vector<PairPoint> points, foundPoints;
    std::vector<ContactEvent> events;
    uint64_t nextOrder = 0;
    bool structureDirty = false;
    bool aabbsStale = false;
    uint32_t layerVersion = 0;
    Vector3 gravity;
};

}  // namespace engine::detail
