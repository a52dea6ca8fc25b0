/*
 * Gives a rigid body's component two sources of state. While body_ is set, reads come from the
 * Bullet body and writes go to it; without it, velocities live in the component's fields and the
 * placement in the transform. Forces and torques go straight to Bullet and are dropped when there
 * is no body, while placements go through one helper that keeps body, transform and entry in
 * agreement.
 */
#include "engine/physics/rigid_body.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/detail/bullet_world.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {

// Places a simulated body and its object, and records the placement as the body's own.
void Place(btRigidBody& body, Transform& t, const Vector3& position, const Quaternion& rotation) {
    btTransform xf(ToBt(rotation), ToBt(position));
    body.setWorldTransform(xf);
    body.setInterpolationWorldTransform(xf);
    t.SetPositionAndRotation(position, rotation);
    auto* entry = static_cast<detail::BodyEntry*>(body.getUserPointer());
    // Read back from the transform rather than copied from the arguments, so the record equals
    // what the transform itself reports, rounding included.
    entry->position = t.Position();
    entry->rotation = t.Rotation();
    entry->placed = true;
}

}  // namespace

Vector3 RigidBody::Velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : velocity_; }

void RigidBody::Velocity(Vector3 value) {
    // Stored even without a body, since PhysicsSystem::Add starts the Bullet body from this value.
    velocity_ = value;
    if (body_) body_->setLinearVelocity(ToBt(value));
}

Vector3 RigidBody::AngularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_; }

void RigidBody::AngularVelocity(Vector3 value) {
    angularVelocity_ = value;
    if (body_) body_->setAngularVelocity(ToBt(value));
}

Vector3 RigidBody::Position() const {
    return body_ ? FromBt(body_->getWorldTransform().getOrigin()) : GetTransform().Position();
}

void RigidBody::Position(const Vector3& value) {
    if (body_)
        Place(*body_, GetTransform(), value, Rotation());
    else
        GetTransform().Position(value);
}

Quaternion RigidBody::Rotation() const {
    return body_ ? FromBt(body_->getWorldTransform().getRotation()) : GetTransform().Rotation();
}

void RigidBody::Rotation(const Quaternion& value) {
    if (body_)
        Place(*body_, GetTransform(), Position(), value);
    else
        GetTransform().Rotation(value);
}

void RigidBody::MovePosition(const Vector3& value) { Position(value); }
void RigidBody::MoveRotation(const Quaternion& value) { Rotation(value); }

void RigidBody::AddForce(const Vector3& force, ForceKind mode) {
    if (!body_ || isKinematic) return;
    // The floor keeps an acceleration from vanishing for a zero or negative mass.
    float m = std::max(mass, 1e-7f);
    switch (mode) {
        case ForceKind::Force: body_->applyCentralForce(ToBt(force)); break;
        // Bullet divides a force by the mass, so multiplying first cancels it: mass 2 and
        // acceleration 3 apply a force of 6, which yields 3 again.
        case ForceKind::Acceleration: body_->applyCentralForce(ToBt(force * m)); break;
        case ForceKind::Impulse: body_->applyCentralImpulse(ToBt(force)); break;
        case ForceKind::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(force)); break;
    }
}

void RigidBody::AddRelativeForce(const Vector3& force, ForceKind mode) { AddForce(Rotation() * force, mode); }

void RigidBody::AddTorque(const Vector3& torque, ForceKind mode) {
    if (!body_ || isKinematic || freezeRotation) return;
    switch (mode) {
        case ForceKind::Force: body_->applyTorque(ToBt(torque)); break;
        case ForceKind::Acceleration:
            // Inverting Bullet's inverse inertia gives the inertia itself, the rotational
            // counterpart of multiplying by the mass. It is taken in world axes to match the
            // torque.
            body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * ToBt(torque));
            break;
        case ForceKind::Impulse: body_->applyTorqueImpulse(ToBt(torque)); break;
        case ForceKind::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + ToBt(torque));
            break;
    }
}

void RigidBody::AddRelativeTorque(const Vector3& torque, ForceKind mode) { AddTorque(Rotation() * torque, mode); }

void RigidBody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceKind mode) {
    if (!body_ || isKinematic) return;
    AddForce(force, mode);
    // The lever arm runs from the body's origin, so a force applied at that point adds no torque.
    Vector3 arm = position - Position();
    AddTorque(Vector3::Cross(arm, force), mode == ForceKind::Acceleration ? ForceKind::Force : mode);
}

Vector3 RigidBody::GetPointVelocity(const Vector3& worldPoint) const {
    // The linear velocity plus the turning part: spinning at (0, 0, 2), a point 3 along x gains
    // (0, 6, 0).
    if (!body_) return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - GetTransform().Position());
    // Bullet expects an offset from the body's centre in world axes, not a world point, hence the
    // subtraction.
    return FromBt(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getWorldTransform().getOrigin()));
}

// These accessors return null when no collider is recorded, so a default-made Collision or RayHit
// can be asked; rigidBody passes on whatever AttachedRigidBody finds.
SceneObject* Collision::sceneObject() const { return collider ? &collider->Owner() : nullptr; }
Transform* Collision::transform() const { return collider ? &collider->GetTransform() : nullptr; }
RigidBody* RayHit::rigidBody() const { return collider ? collider->AttachedRigidBody() : nullptr; }
Transform* RayHit::transform() const { return collider ? &collider->GetTransform() : nullptr; }

}  // namespace engine
