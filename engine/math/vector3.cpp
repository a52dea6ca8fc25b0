#include "engine/math/vector3.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace engine {
namespace {

// A unit vector perpendicular to the unit vector v, as close to Up as possible (Forward when v is vertical).
Vector3 PerpendicularNearUp(const Vector3& v) {
    Vector3 p = Vector3::Up() - v * v.y;
    if (p.SqrMagnitude() < 1e-6f) p = Vector3::Forward() - v * v.z;
    return p.Normalized();
}

// For unit vectors from and to: the unit vector perpendicular to from in the plane turning it towards to,
// and the angle between them in radians. Parallel or opposite vectors turn about the axis nearest Up.
void TurningPlane(const Vector3& from, const Vector3& to, Vector3& towards, float& radians) {
    float dot = Vector3::Dot(from, to);
    // from x to, taken as from x (from + to) when to is nearer -from so that it keeps its precision.
    Vector3 cross = Vector3::Cross(from, dot < 0.0f ? from + to : to);
    float sine = cross.Magnitude();
    radians = std::atan2(sine, dot);
    if (sine > 1e-9f) {
        towards = Vector3::Cross(cross, from) / sine;
    } else {
        // Parallel or opposite: turn about the axis nearest Up, so a forward direction swings through
        // the horizontal.
        towards = Vector3::Cross(PerpendicularNearUp(from), from);
    }
}

Vector3 Turn(const Vector3& from, const Vector3& towards, float radians) {
    return from * std::cos(radians) + towards * std::sin(radians);
}

}  // namespace

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * math::kRad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float angle = Angle(from, to);
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float sqr = onNormal.SqrMagnitude();
    if (sqr < 1e-15f) return Zero();
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float lengthA = a.Magnitude();
    float lengthB = b.Magnitude();
    if (lengthA <= 1e-5f || lengthB <= 1e-5f) return LerpUnclamped(a, b, t);
    Vector3 from = a / lengthA;
    Vector3 towards;
    float radians = 0.0f;
    TurningPlane(from, b / lengthB, towards, radians);
    return Turn(from, towards, radians * t) * math::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxDegreesDelta,
                               float maxMagnitudeDelta) {
    float lengthCurrent = current.Magnitude();
    float lengthTarget = target.Magnitude();
    if (lengthCurrent <= 1e-5f || lengthTarget <= 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 from = current / lengthCurrent;
    Vector3 towards;
    float radians = 0.0f;
    TurningPlane(from, target / lengthTarget, towards, radians);
    // Never past the target, and never further away than the opposite direction.
    float step = std::clamp(maxDegreesDelta * math::kDeg2Rad, radians - math::kPi, radians);
    float length = math::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
    return Turn(from, towards, step) * length;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    normal = normal.Normalized();
    if (normal == Zero()) normal = Right();
    tangent = (tangent - normal * Dot(normal, tangent)).Normalized();
    if (tangent == Zero()) tangent = PerpendicularNearUp(normal);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
    OrthoNormalize(normal, tangent);
    binormal = (binormal - normal * Dot(normal, binormal) - tangent * Dot(tangent, binormal)).Normalized();
    if (binormal == Zero()) binormal = Cross(normal, tangent);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector3 clampedTarget = current - change;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Zero();
    }
    return output;
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return os << text;
}

}  // namespace engine
