#pragma once
// Colliders: the shapes the physics subsystem collides and ray-casts. A collider on an
// object that has (or whose ancestor has) a rigid body moves with that body; any other
// collider is fixed where its object is. Sizes are scaled by the object's lossy scale.
// A trigger reports what enters it and pushes nothing.

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"

namespace engine {

class RigidBody;
struct Ray;
struct RayHit;

void RegisterPhysicsTypes();

class Collider : public SwitchableComponent {
public:
    enum class Shape { Box, Sphere, Capsule };

    bool isTrigger = false;
    Vector3 center;  // offset from the object's origin, in its local axes
    // Surface response. A contact bounces back with the product of the two bouncinesses
    // (0 dead, 1 as fast as it came) and rubs with the product of the two frictions. The
    // colliders of one body share the first one's values.
    float bounciness = 0.0f;
    float friction = 0.6f;

    virtual Shape ShapeKind() const = 0;
    // The rigid body this collider moves with (its own object's or the nearest
    // ancestor's), or nullptr for a fixed collider.
    RigidBody* AttachedRigidBody() const;
    // The world-space box around the collider (empty at its position while it is not
    // in the simulation).
    Bounds GetBounds() const;
    // Casts the ray against this collider alone.
    bool Raycast(const Ray& ray, RayHit& hit, float maxDistance) const;

protected:
    Collider() { SkipFrameHooks(); }
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::One();
    Shape ShapeKind() const override { return Shape::Box; }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Shape ShapeKind() const override { return Shape::Sphere; }
};

// A cylinder with hemispherical ends; `height` includes the two ends.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // the long axis: 0 x, 1 y, 2 z
    Shape ShapeKind() const override { return Shape::Capsule; }
};

}  // namespace engine
