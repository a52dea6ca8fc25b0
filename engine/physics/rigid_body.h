#pragma once
// Rigid bodies: the physical state of a scene object that the physics subsystem moves.
// A scene object has at most one of each kind. The body exists in the simulation while
// the component is active; its colliders are those on its object and on descendants
// that have no body of their own.

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

class btRigidBody;

namespace engine {

void RegisterPhysicsTypes();
class PhysicsSystem;

// How AddForce and AddTorque treat their argument.
enum class ForceKind {
    Force,           // newtons, over the next step
    Acceleration,    // metres per second squared, over the next step, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

// A body of the 3D simulation.
class RigidBody : public Component {
public:
    RigidBody() { SkipFrameHooks(); }

    float mass = 1.0f;         // kilograms (at least 1e-7)
    float drag = 0.0f;         // linear damping, fraction of the speed lost per second
    float angularDrag = 0.05f; // angular damping, likewise
    bool useGravity = true;
    bool isKinematic = false;  // moved by code (its transform), not by forces
    bool freezeRotation = false;

    // Metres per second, world space.
    Vector3 Velocity() const;
    void Velocity(Vector3 value);
    // Radians per second about each world axis.
    Vector3 AngularVelocity() const;
    void AngularVelocity(Vector3 value);

    // The body's world placement; setting one moves the body (and its object) at once.
    Vector3 Position() const;
    void Position(const Vector3& value);
    Quaternion Rotation() const;
    void Rotation(const Quaternion& value);
    // Places the body at once, as Position and Rotation do (the simulation does not
    // interpolate a kinematic body's move over the step).
    void MovePosition(const Vector3& value);
    void MoveRotation(const Quaternion& value);

    void AddForce(const Vector3& force, ForceKind mode = ForceKind::Force);
    void AddRelativeForce(const Vector3& force, ForceKind mode = ForceKind::Force);
    void AddTorque(const Vector3& torque, ForceKind mode = ForceKind::Force);
    void AddRelativeTorque(const Vector3& torque, ForceKind mode = ForceKind::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceKind mode = ForceKind::Force);
    // The velocity of the body's material at a world point.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // Whether the body is in the simulation now.
    bool IsSimulated() const { return body_ != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterPhysicsTypes();
    friend class PhysicsSystem;
    // While the body is out of the simulation, its velocities are kept here.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    btRigidBody* body_ = nullptr;  // owned by the physics subsystem
};

// A body of the 2D (x, y plane) simulation. Kept as data: no 2D simulation runs.
class RigidBody2D : public Component {
public:
    RigidBody2D() { SkipFrameHooks(); }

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
