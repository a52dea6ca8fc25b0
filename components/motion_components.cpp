/*
 * Moves, turns and scales objects over time, either through their transform or through a physics
 * body where one is present and wanted. Setup hooks look up bodies, apply random variation and
 * record starting values; the per-frame hooks then derive a step from the frame time or a pose
 * from a running clock. Some components carry state from frame to frame, such as a summed velocity
 * or the last position, so skipped or reordered updates change their result.
 */
#include "components/motion_components.h"

#include <cmath>
#include <string>

#include "components/constant_motion.h"
#include "components/constant_rotate.h"
#include "components/constant_scale.h"
#include "components/copy_position.h"
#include "components/move_towards.h"
#include "components/movement_causes_rolling.h"
#include "components/pendulate.h"
#include "components/sinwave_rigidbody.h"
#include "components/spin_rigidbody.h"
#include "components/stacked_swivels.h"
#include "components/wheel.h"
#include "core/extensions/maths.h"
#include "core/extensions/strings.h"
#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/math/math_util.h"
#include "engine/math/quaternion.h"

namespace velmora {

using engine::Quaternion;
using engine::Time;
using engine::Vector3;

namespace {

// (sin(t * speed + offset) * scale) on each axis.
Vector3 SineWave(float t, const Vector3& speed, const Vector3& offset, const Vector3& scale) {
    // `offset` is a phase in radians: at t = 0 an offset of 1.5708 puts the axis at its full
    // positive `scale`.
    return {std::sin(t * speed.x + offset.x) * scale.x, std::sin(t * speed.y + offset.y) * scale.y,
            std::sin(t * speed.z + offset.z) * scale.z};
}

std::string Where(const engine::Component& c, const char* type) {
    return std::string(type) + " on '" + c.Owner().Name() + "'";
}

}  // namespace

// --- ConstantRotate ------------------------------------------------------------------

void ConstantRotate::SetRotation(Vector3 value) { realRotation_ = value; }
void ConstantRotate::ReverseRotation() { realRotation_ = -realRotation_; }

// The variation is drawn once, here. It replaces whatever SetRotation stored before the first
// frame.
void ConstantRotate::OnFirstFrame() { realRotation_ = rotation + UtilityExtensions::RandomEach(variation); }

// Physics does not turn a kinematic body by torque, so that case, like a missing body, turns the
// transform directly. The body is looked up each frame, so one added or made kinematic later is
// noticed.
void ConstantRotate::OnUpdate() {
    Vector3 v = realRotation_ * Time::DeltaTime();
    engine::RigidBody* body = Owner().GetComponent<engine::RigidBody>();
    if (!body || body->isKinematic) {
        GetTransform().Rotate(v, local ? engine::RelativeTo::Self : engine::RelativeTo::World);
    } else if (local) {
        body->AddRelativeTorque(v);
    } else {
        body->AddTorque(v);
    }
}

// --- ConstantScale -------------------------------------------------------------------

void ConstantScale::OnUpdate() { tx->LocalScale(tx->LocalScale() + speed * Time::DeltaTime()); }

// --- ConstantMotion ------------------------------------------------------------------

void ConstantMotion::OnUpdate() {
    const float dt = Time::DeltaTime();
    engine::Transform& t = *tx;
    Vector3 d = applyLocalDirection ? t.LocalRotation() * motion : motion;
    // Treats `motion` as an acceleration by summing it into a velocity: (0, 0, 2) reaches a speed
    // of 2 after one second and keeps growing.
    if (actAsForce) {
        totalForce_ += d * dt;
        d = totalForce_;
    }
    if (!actAsVelocity) {
        if (affectLocalPosition)
            t.LocalPosition(t.LocalPosition() + d * dt);
        else
            t.Position(t.Position() + d * dt);
        return;
    }
    // Share of the gap to the wanted velocity closed this frame. A rate of 5 at 0.02 s closes a
    // tenth; at 0.5 s the clamp stops it at 1 instead of overshooting.
    const float k = engine::math::Clamp01(velocityCatchUpRate * dt);
    if (engine::RigidBody* body = rb.Get()) body->Velocity(Vector3::Lerp(body->Velocity(), d, k));
    if (engine::RigidBody2D* body2 = rb2.Get()) {
        Vector3 v = Vector3::Lerp(Vector3(body2->Velocity()), d, k);
        body2->Velocity({v.x, v.y});
    }
}

// --- CopyPosition --------------------------------------------------------------------

void CopyPosition::OnUpdate() {
    engine::Transform* t = target.Get();
    if (!t) return;
    Vector3 o = offsetLocalToTarget ? t->TransformDirection(offset) : offset;
    tx->Position(t->Position() + o);
}

// --- MoveTowards ---------------------------------------------------------------------

void MoveTowards::OnUpdate() {
    engine::Transform* t = target.Get();
    if (!t) return;
    const float dt = Time::DeltaTime();
    // Constant pace that stops at the target: speed 3 at 0.02 s moves at most 0.06 units.
    if (!useLerp) {
        tx->Position(Vector3::MoveTowards(tx->Position(), t->Position(), speed * dt));
        return;
    }
    // The fraction itself grows and applies to the distance still left. Steps of 0.1 cover 10% and
    // then 20% of the rest, leaving 0.9 × 0.8 = 0.72 of the way. A new target continues with the
    // fraction reached so far.
    progress_ += speed * dt;
    tx->Position(Vector3::Lerp(tx->Position(), t->Position(), progress_));
}

// --- Pendulate -----------------------------------------------------------------------

void Pendulate::OnCreate() {
    rb_ = Owner().GetComponent<engine::RigidBody>();
    tx_ = &GetTransform();
    // Converts full cycles to the radians SineWave expects: 0.25 becomes 1.5708, a quarter cycle
    // ahead. From here on the public field holds radians, so later writes must use them.
    timeOffset *= 6.2831855f;
}

void Pendulate::OnUpdate() {
    Quaternion q = Quaternion::Euler(SineWave(Time::GameTime(), speed, timeOffset, range));
    if (useRigidbody) {
        // With a body the rotation goes to it directly, and `local` plays no part.
        if (engine::RigidBody* body = rb_.Get()) {
            body->Rotation(q);
            return;
        }
        if (!warned_) {
            engine::Log::Warning(Where(*this, "Pendulate") +
                                 ": useRigidbody is set but the object has no RigidBody; turning the transform");
            warned_ = true;
        }
    }
    engine::Transform& t = *tx_;
    if (local)
        t.LocalRotation(q);
    else
        t.Rotation(q);
}

// --- SinwaveRigidbody ----------------------------------------------------------------

void SinwaveRigidbody::OnFirstFrame() {
    rb_ = Owner().GetComponent<engine::RigidBody>();
    tx_ = &GetTransform();
    p_ = tx_->Parent();
    // With a parent the wave swings around the starting local position; without one it swings
    // around the world origin.
    positionOffset_ = p_ ? tx_->LocalPosition() : Vector3::Zero();
}

void SinwaveRigidbody::OnAfterFrame() {
    Vector3 w = SineWave(Time::FixedTime(), speed, timeOffset, amount);
    engine::Transform* parent = local ? p_.Get() : nullptr;
    if (engine::RigidBody* body = rb_.Get()) {
        // Only the parent's position enters the sum, and only when `local` is set; its rotation
        // and scale don't.
        body->Position((parent ? parent->Position() + w : w) + positionOffset_);
    } else if (parent) {
        tx_->LocalPosition(w + positionOffset_);
    } else {
        tx_->Position(w + positionOffset_);
    }
}

// --- SpinRigidbody -------------------------------------------------------------------

void SpinRigidbody::OnFirstFrame() {
    // Changes the public field itself, so from the first frame on `speed` includes the random
    // part.
    speed += UtilityExtensions::RandomEach(variation);
    rb_ = Owner().GetComponent<engine::RigidBody>();
    if (!rb_) engine::Log::Error(Where(*this, "SpinRigidbody") + ": needs a RigidBody on its object; it does nothing");
}

void SpinRigidbody::OnPhysicsStep() {
    // Set anew on every physics step, so drag or collisions don't slow the spin for long.
    if (engine::RigidBody* body = rb_.Get()) body->AngularVelocity(speed);
}

// --- StackedSwivels ------------------------------------------------------------------

void StackedSwivels::OnUpdate() {
    engine::Transform* t = target.Get();
    if (!t) return;
    switch (mode) {
        case Mode::FollowTargetPosition: Aim(t->Position()); break;
        // Aims at a point that lies from this object in the target's forward direction.
        case Mode::CopyTargetRotation: Aim(GetTransform().Position() + t->Forward()); break;
        case Mode::Manual: break;
    }
}

// Turns up to three transforms, each about one axis, by at most `maxStep` towards `at`. They are
// handled in the order x, y, z, and each is read after the earlier ones were written, so nested
// swivels build on their parents' new pose.
void StackedSwivels::Aim(Vector3 at) {
    const float maxStep = swivelSpeed * Time::DeltaTime();
    const engine::Ref<engine::Transform>* swivels[3] = {&rotateThisOnXAxis, &rotateThisOnYAxis, &rotateThisOnZAxis};
    for (int axis = 0; axis < 3; ++axis) {
        engine::Transform* s = swivels[axis]->Get();
        if (!s) continue;
        Vector3 dir = at - s->Position();
        // Dropping the component along the swivel's own axis leaves the direction within the plane
        // it turns in.
        dir[axis] = 0.0f;
        if (dir.SqrMagnitude() < 1e-12f) continue;  // no direction to turn to
        Quaternion step = Quaternion::RotateTowards(s->Rotation(), Quaternion::LookRotation(dir), maxStep);
        Vector3 angles = s->EulerAngles();
        // Takes just this axis from the limited step and keeps the other two angles, so a swivel
        // doesn't tilt.
        angles[axis] = step.EulerAngles()[axis];
        s->EulerAngles(angles);
    }
}

// --- Wheel ---------------------------------------------------------------------------

void Wheel::OnUpdate() {
    engine::WheelCollider* collider = wheelCollider.Get();
    engine::Transform* model = wheelModel.Get();
    if (!collider || !model) {
        if (!warned_)
            engine::Log::Warning(Where(*this, "Wheel") + ": " + (collider ? "wheelModel" : "wheelCollider") +
                                 " is not set; the wheel model stays as it is");
        warned_ = true;
        return;
    }
    warned_ = false;  // report again if a part goes missing later
    const float dt = Time::DeltaTime();
    engine::WheelContact hit;
    // On the ground the model's centre sits one radius from the contact point, along the surface
    // normal. In the air it eases towards the collider's local position.
    if (collider->GroundContact(hit))
        model->Position(hit.point + hit.normal * collider->radius);
    else
        model->LocalPosition(Vector3::Lerp(model->LocalPosition(), collider->GetTransform().LocalPosition(), 2.0f * dt));
    // One rpm is 360 ÷ 60 = 6 degrees per second, so 60 rpm over 0.02 s turns the model by 7.2
    // degrees.
    model->Rotate(tx->Right() * (collider->rpm() * 6.0f * dt), engine::RelativeTo::World);
}

// --- MovementCausesRolling -----------------------------------------------------------

void MovementCausesRolling::OnFirstFrame() {
    tx_ = &GetTransform();
    // Without this start value the first update would take the distance from the default position
    // for a movement.
    lastPosition_ = tx_->Position();
    lastRealTime_ = Time::RealTime();
}

void MovementCausesRolling::OnUpdate() {
    engine::Transform& t = *tx_;
    const Vector3 position = t.Position();
    const Vector3 m = position - lastPosition_;
    float dt = Time::DeltaTime();
    // A paused game clock gives 0, which can't be divided by below, so real time stands in.
    if (dt == 0.0f) {
        const float now = Time::RealTime();
        dt = now - lastRealTime_;
        lastRealTime_ = now;
    }
    // Stored before the radius check, so movement made while the radius is invalid isn't rolled
    // off later in one jump.
    lastPosition_ = position;
    if (radius <= 0.0f) {
        if (!warned_)
            engine::Log::Warning(Where(*this, "MovementCausesRolling") + ": radius " + UtilityExtensions::FormatFloat(radius) +
                                 " is not positive; the object does not roll");
        warned_ = true;
        return;
    }
    const float distance = m.Magnitude();
    // No movement gives no axis to roll about, and a time of 0 or less can't yield a speed.
    if (distance == 0.0f || dt <= 0.0f) return;
    t.Rotate(Vector3::Cross(m, Vector3::Up()), -(distance / dt / radius), engine::RelativeTo::World);
}

// --- registration --------------------------------------------------------------------

void RegisterMotionComponentTypes() {
    using engine::Access;
    using engine::ReflectComponent;

    ReflectComponent<ConstantRotate>("ConstantRotate")
        .Base<engine::Script>()
        .Field("rotation", &ConstantRotate::rotation)
        .Field("variation", &ConstantRotate::variation)
        .Field("local", &ConstantRotate::local)
        .Field("realRotation", &ConstantRotate::realRotation_, Access::NonPublic)
        .Method("SetRotation", &ConstantRotate::SetRotation)
        .Method("ReverseRotation", &ConstantRotate::ReverseRotation);

    ReflectComponent<ConstantScale>("ConstantScale")
        .Base<VelmoraBehaviour>()
        .Field("speed", &ConstantScale::speed);

    ReflectComponent<ConstantMotion>("ConstantMotion")
        .Base<VelmoraBehaviour>()
        .Field("motion", &ConstantMotion::motion)
        .Field("affectLocalPosition", &ConstantMotion::affectLocalPosition)
        .Field("applyLocalDirection", &ConstantMotion::applyLocalDirection)
        .Field("actAsForce", &ConstantMotion::actAsForce)
        .Field("actAsVelocity", &ConstantMotion::actAsVelocity)
        .Field("velocityCatchUpRate", &ConstantMotion::velocityCatchUpRate)
        .Field("totalForce", &ConstantMotion::totalForce_, Access::NonPublic);

    ReflectComponent<CopyPosition>("CopyPosition")
        .Base<VelmoraBehaviour>()
        .Field("target", &CopyPosition::target)
        .Field("offset", &CopyPosition::offset)
        .Field("offsetLocalToTarget", &CopyPosition::offsetLocalToTarget);

    ReflectComponent<MoveTowards>("MoveTowards")
        .Base<VelmoraBehaviour>()
        .Field("target", &MoveTowards::target)
        .Field("speed", &MoveTowards::speed)
        .Field("useLerp", &MoveTowards::useLerp)
        .Field("progress", &MoveTowards::progress_, Access::NonPublic);

    ReflectComponent<Pendulate>("Pendulate")
        .Base<engine::Script>()
        .Field("range", &Pendulate::range)
        .Field("speed", &Pendulate::speed)
        .Field("timeOffset", &Pendulate::timeOffset)
        .Field("local", &Pendulate::local)
        .Field("useRigidbody", &Pendulate::useRigidbody)
        .Field("rb", &Pendulate::rb_, Access::NonPublic)
        .Field("tx", &Pendulate::tx_, Access::NonPublic);

    // OnFirstFrame overwrites `positionOffset_` and the three references, so values supplied for
    // them are replaced.
    ReflectComponent<SinwaveRigidbody>("SinwaveRigidbody")
        .Base<engine::Script>()
        .Field("amount", &SinwaveRigidbody::amount)
        .Field("speed", &SinwaveRigidbody::speed)
        .Field("timeOffset", &SinwaveRigidbody::timeOffset)
        .Field("positionOffset", &SinwaveRigidbody::positionOffset_, Access::NonPublic)
        .Field("local", &SinwaveRigidbody::local)
        .Field("rb", &SinwaveRigidbody::rb_, Access::NonPublic)
        .Field("tx", &SinwaveRigidbody::tx_, Access::NonPublic)
        .Field("p", &SinwaveRigidbody::p_, Access::NonPublic);

    ReflectComponent<SpinRigidbody>("SpinRigidbody")
        .Base<engine::Script>()
        .Field("speed", &SpinRigidbody::speed)
        .Field("variation", &SpinRigidbody::variation)
        .Field("rb", &SpinRigidbody::rb_, Access::NonPublic);

    engine::ReflectEnum<StackedSwivels::Mode>("StackedSwivels.Mode")
        .Value("Manual", StackedSwivels::Mode::Manual)
        .Value("FollowTargetPosition", StackedSwivels::Mode::FollowTargetPosition)
        .Value("CopyTargetRotation", StackedSwivels::Mode::CopyTargetRotation);
    // In Manual mode OnUpdate turns nothing, so the swivels move only when Aim is called from
    // elsewhere.
    ReflectComponent<StackedSwivels>("StackedSwivels")
        .Base<engine::Script>()
        .Field("swivelSpeed", &StackedSwivels::swivelSpeed)
        .Field("rotateThisOnYAxis", &StackedSwivels::rotateThisOnYAxis)
        .Field("rotateThisOnXAxis", &StackedSwivels::rotateThisOnXAxis)
        .Field("rotateThisOnZAxis", &StackedSwivels::rotateThisOnZAxis)
        .Field("mode", &StackedSwivels::mode)
        .Field("target", &StackedSwivels::target)
        .Method("Aim", &StackedSwivels::Aim);

    ReflectComponent<Wheel>("Wheel")
        .Base<VelmoraBehaviour>()
        .Field("wheelCollider", &Wheel::wheelCollider)
        .Field("wheelModel", &Wheel::wheelModel);

    ReflectComponent<MovementCausesRolling>("MovementCausesRolling")
        .Base<engine::Script>()
        .Field("radius", &MovementCausesRolling::radius)
        .Field("lastPosition", &MovementCausesRolling::lastPosition_, Access::NonPublic)
        .Field("tx", &MovementCausesRolling::tx_, Access::NonPublic)
        .Field("lastRealTime", &MovementCausesRolling::lastRealTime_, Access::NonPublic);
}

}  // namespace velmora
