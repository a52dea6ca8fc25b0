/*
 * Gives code access to a body's motion, whether or not it is being simulated. Reads and placements
 * go to the Bullet body while body_ is set, and otherwise to the stored velocities or the object's
 * transform. Forces and torques need a live, non-kinematic body and are dropped without one. The
 * relative variants turn their vector into world space and pass it to the world-space methods.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/game_object.h"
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
    // Both Bullet transforms are set so that interpolation does not start from the old placement.
    // The user pointer must hold this body's BodyEntry, as the cast is unchecked. The entry is
    // filled by reading the transform back, after it is set, so it matches what the transform
    // reports even if storing the value rounded it.
    btTransform xf(ToBt(rotation), ToBt(position));
    body.setWorldTransform(xf);
    body.setInterpolationWorldTransform(xf);
    t.SetPositionAndRotation(position, rotation);
    auto* entry = static_cast<detail::BodyEntry*>(body.getUserPointer());
    entry->position = t.Position();
    entry->rotation = t.Rotation();
    entry->placed = true;
}

}  // namespace

Vector3 Rigidbody::Velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : velocity_; }

// The value is stored even while a body exists; with no body, the stored copy is what Velocity()
// returns.
void Rigidbody::Velocity(Vector3 value) {
    velocity_ = value;
    if (body_) body_->setLinearVelocity(ToBt(value));
}

Vector3 Rigidbody::AngularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::AngularVelocity(Vector3 value) {
    angularVelocity_ = value;
    if (body_) body_->setAngularVelocity(ToBt(value));
}

// While simulated, this is Bullet's placement, which can differ from a transform that code has
// moved but that is not yet synced.
Vector3 Rigidbody::Position() const {
    return body_ ? FromBt(body_->getWorldTransform().getOrigin()) : GetTransform().Position();
}

void Rigidbody::Position(const Vector3& value) {
    // Place sets both halves of the placement, so the current rotation is passed along to keep it
    // unchanged.
    if (body_)
        Place(*body_, GetTransform(), value, Rotation());
    else
        GetTransform().Position(value);
}

Quaternion Rigidbody::Rotation() const {
    return body_ ? FromBt(body_->getWorldTransform().getRotation()) : GetTransform().Rotation();
}

void Rigidbody::Rotation(const Quaternion& value) {
    if (body_)
        Place(*body_, GetTransform(), Position(), value);
    else
        GetTransform().Rotation(value);
}

void Rigidbody::MovePosition(const Vector3& value) { Position(value); }
void Rigidbody::MoveRotation(const Quaternion& value) { Rotation(value); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!body_ || isKinematic) return;
    // Bullet divides a force by the mass, so Acceleration multiplies by it first: 3 on a 2 kg body
    // becomes 6 newtons, which gives 3 metres per second squared.
    float m = std::max(mass, 1e-7f);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: body_->applyCentralForce(ToBt(force * m)); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(force)); break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(Rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!body_ || isKinematic || freezeRotation) return;
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(ToBt(torque)); break;
        case ForceMode::Acceleration:
            // Inverting the inverse inertia tensor gives the world-space inertia, which turns an
            // angular acceleration into the torque that causes it.
            body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * ToBt(torque));
            break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(ToBt(torque)); break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + ToBt(torque));
            break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(Rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!body_ || isKinematic) return;
    AddForce(force, mode);
    // The lever arm runs from the body's origin. In Force mode, a force (0, 0, 10) at arm (1, 0,
    // 0) adds a torque of (0, -10, 0). With freezeRotation set, the push remains and the torque is
    // dropped.
    Vector3 arm = position - Position();
    AddTorque(Vector3::Cross(arm, force), mode == ForceMode::Acceleration ? ForceMode::Force : mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // The spin adds its cross product with the offset: (0, 2, 0) radians per second at offset (0,
    // 0, 3) adds (6, 0, 0).
    if (!body_) return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - GetTransform().Position());
    return FromBt(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getWorldTransform().getOrigin()));
}

GameObject* Collision::gameObject() const { return collider ? &collider->Owner() : nullptr; }
Transform* Collision::transform() const { return collider ? &collider->GetTransform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->GetTransform() : nullptr; }

}  // namespace engine
