#pragma once
// What the physics subsystem reports: contacts between colliders and ray-cast hits.

#include <vector>

#include "engine/math/vector3.h"

namespace engine {

class Collider;
class SceneObject;
class RigidBody;
class Transform;

// One point where two colliders touch, seen from the collider that receives the report.
struct ContactPoint {
    Vector3 point;               // on the other collider's surface, world space
    Vector3 normal;              // unit, pointing from the other collider towards this one
    float separation = 0.0f;     // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A collision as seen from one of the two colliders (the receiver): everything is about
// the other one. Valid during the hook that receives it.
struct Collision {
    Collider* collider = nullptr;   // the other collider
    RigidBody* rigidBody = nullptr; // the other collider's body, or nullptr for a fixed one
    // The receiver's velocity minus the other's, in metres per second, as they were
    // before the step in which the report was made.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;

    SceneObject* sceneObject() const;
    Transform* transform() const;
};

// Where a ray met a collider.
struct RayHit {
    Vector3 point;
    Vector3 normal;         // unit surface normal at the point
    float distance = 0.0f;  // from the ray's origin
    Collider* collider = nullptr;

    RigidBody* rigidBody() const;
    Transform* transform() const;
};

}  // namespace engine
