#pragma once
// Rigid bodies: the physical state of a scene object that the physics subsystem moves.
// A scene object has at most one of each kind.

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

void RegisterPhysicsTypes();

// A body of the 3D simulation.
class Rigidbody : public Component {
public:
    Rigidbody() { SkipFrameHooks(); }

    float mass = 1.0f;         // kilograms
    float drag = 0.0f;         // linear damping per second
    float angularDrag = 0.05f; // angular damping per second
    bool useGravity = true;
    bool isKinematic = false;  // moved by code, not by forces
    bool freezeRotation = false;

    // Metres per second, world space.
    Vector3 Velocity() const { return velocity_; }
    void Velocity(Vector3 value) { velocity_ = value; }
    // Degrees per second about each world axis.
    Vector3 AngularVelocity() const { return angularVelocity_; }
    void AngularVelocity(Vector3 value) { angularVelocity_ = value; }

private:
    friend void RegisterPhysicsTypes();
    Vector3 velocity_;
    Vector3 angularVelocity_;
};

// A body of the 2D (x, y plane) simulation.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() { SkipFrameHooks(); }

    float mass = 1.0f;
    float gravityScale = 1.0f;
    bool isKinematic = false;

    Vector2 Velocity() const { return velocity_; }
    void Velocity(Vector2 value) { velocity_ = value; }
    float AngularVelocity() const { return angularVelocity_; }
    void AngularVelocity(float value) { angularVelocity_ = value; }

private:
    friend void RegisterPhysicsTypes();
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;
};

}  // namespace engine
