#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace engine {
namespace {

Quaternion Scaled(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
Quaternion Sum(const Quaternion& a, const Quaternion& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

// Rotation whose matrix has the given orthonormal columns (a proper rotation basis).
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest of 4w^2, 4x^2, 4y^2, 4z^2 to stay accurate.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

// Degrees wrapped into [0, 360), with -0 reported as 0.
float WrapDegrees(float radians) {
    float degrees = radians * math::kRad2Deg;
    if (degrees < 0.0f) degrees += 360.0f;
    if (degrees >= 360.0f) degrees -= 360.0f;
    return degrees == 0.0f ? 0.0f : degrees;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    // The needed entries of the rotation matrix R = Ry * Rx * Rz, where
    // R(1,2) = -sin x, R(0,2) = sin y cos x, R(2,2) = cos y cos x, R(1,0) = sin z cos x, R(1,1) = cos z cos x.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float cosX = std::sqrt(m02 * m02 + m22 * m22);
    const float x = std::atan2(-m12, cosX);
    float y = 0.0f;
    float z = 0.0f;
    // Below this cos x, y and z only combine into one turn about the vertical (gimbal lock); the split
    // is then ill-conditioned, so all of it goes to y.
    if (cosX > 3e-4f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        y = std::atan2(-m20, m00);
    }
    return {WrapDegrees(x), WrapDegrees(y), WrapDegrees(z)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    float half = degrees * math::kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = Normalized();
    Vector3 v{q.x, q.y, q.z};
    float length = v.Magnitude();
    if (length < 1e-7f) {
        degrees = 0.0f;
        axis = Vector3::Right();
        return;
    }
    degrees = 2.0f * std::atan2(length, q.w) * math::kRad2Deg;
    if (degrees >= 360.0f) degrees -= 360.0f;
    axis = v / length;
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 right = Vector3::Cross(up.Normalized(), f);
    float length = right.Magnitude();
    if (length < 1e-6f) return FromToRotation(Vector3::Forward(), f);
    right /= length;
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    float dot = Vector3::Dot(a, b);
    // a x b, taken as a x (a + b) when b is nearer -a so that the axis does not drown in rounding.
    Vector3 cross = Vector3::Cross(a, dot < 0.0f ? a + b : b);
    float sine = cross.Magnitude();
    if (sine < 1e-9f) {
        if (dot > 0.0f) return Identity();
        // Opposite: half a turn about the axis perpendicular to a nearest Up.
        Vector3 axis = Vector3::Up() - a * a.y;
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Forward() - a * a.z;
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    float half = 0.5f * std::atan2(sine, dot);
    Vector3 v = cross * (std::sin(half) / sine);
    return {v.x, v.y, v.z, std::cos(half)};
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float sqr = Dot(q, q);
    if (sqr == 0.0f) return Identity();
    return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The relative rotation conj(a) * b; its length does not change the angle.
    Quaternion r = Quaternion{-a.x, -a.y, -a.z, a.w} * b;
    float sine = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(sine, std::fabs(r.w)) * math::kRad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, math::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float dot = Dot(a, b);
    Quaternion target = b;
    if (dot < 0.0f) {
        dot = -dot;
        target = Scaled(b, -1.0f);
    }
    // Nearly the same rotation: sin(theta) is too small to divide by; the chord is the arc.
    if (dot > 0.9995f) return Normalize(Sum(a, Scaled(Sum(target, Scaled(a, -1.0f)), t)));
    float theta = std::acos(dot);
    float sinTheta = std::sin(theta);
    float weightA = std::sin((1.0f - t) * theta) / sinTheta;
    float weightB = std::sin(t * theta) / sinTheta;
    return Normalize(Sum(Scaled(a, weightA), Scaled(target, weightB)));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, math::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion target = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
    return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(target, t)));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle <= maxDegreesDelta || angle == 0.0f) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float length = std::sqrt(Dot(q, q));
    if (!(length >= 1e-6f)) return Identity();
    return Scaled(q, 1.0f / length);
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v' = v + w t + u x t with u = (x, y, z) and t = 2 u x v.
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

bool ApproximatelyEqual(const Quaternion& a, const Quaternion& b, float tolerance) {
    auto near = [tolerance](const Quaternion& p, const Quaternion& q) {
        return std::fabs(p.x - q.x) <= tolerance && std::fabs(p.y - q.y) <= tolerance &&
               std::fabs(p.z - q.z) <= tolerance && std::fabs(p.w - q.w) <= tolerance;
    };
    return near(a, b) || near(a, Scaled(b, -1.0f));
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    char text[128];
    std::snprintf(text, sizeof text, "(%.5f, %.5f, %.5f, %.5f)", q.x, q.y, q.z, q.w);
    return os << text;
}

}  // namespace engine
