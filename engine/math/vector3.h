#pragma once
// Three-component float vector: positions, directions, velocities and scales in world or local space.
// Axes: +X right, +Y up, +Z forward (left-handed; see quaternion.h).

#include <cmath>
#include <iosfwd>

#include "engine/base/errors.h"
#include "engine/math/math_util.h"
#include "engine/math/vector2.h"

namespace engine {

struct Vector4;

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    // Component 0 (x), 1 (y) or 2 (z); raises IndexOutOfRange for any other index.
    constexpr float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: throw IndexOutOfRange("Invalid Vector3 index!");
        }
    }
    constexpr float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector with the same direction; zero when the magnitude is at most 1e-5.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Zero();
    }
    void Normalize() { *this = Normalized(); }

    // Drops z.
    explicit constexpr operator Vector2() const { return {x, y}; }
    // Widening conversion, w = 0 (defined in vector4.h).
    constexpr operator Vector4() const;

    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    friend constexpr Vector3 operator+(Vector3 a, const Vector3& b) { return a += b; }
    friend constexpr Vector3 operator-(Vector3 a, const Vector3& b) { return a -= b; }
    friend constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3 operator*(Vector3 v, float s) { return v *= s; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v *= s; }
    friend constexpr Vector3 operator/(Vector3 v, float s) { return v /= s; }
    // Exact component-wise comparison; see ApproximatelyEqual for a tolerant one.
    friend constexpr bool operator==(const Vector3&, const Vector3&) = default;

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Left-handed cross product: Cross(Up, Forward) == Right, Cross(Forward, Right) == Up.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    // t limited to [0, 1].
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, math::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Moves current towards target by at most maxDistanceDelta without overshooting.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        Vector3 delta = target - current;
        float distance = delta.Magnitude();
        if (distance <= maxDistanceDelta || distance == 0.0f) return target;
        return current + delta / distance * maxDistanceDelta;
    }
    // Component-wise product.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    // Unsigned angle between the directions in degrees, [0, 180]; 0 if either is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle(from, to), negative when Cross(from, to) points against axis.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // v shortened to maxLength if longer.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
    }
    // The part of v along onNormal (any length); zero when onNormal is (almost) zero.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    // The part of v perpendicular to planeNormal (any length).
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
    // direction mirrored off the surface with the given unit normal.
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    // Turns the direction of a towards b along the great circle and lerps the length; t limited to [0, 1].
    // Opposite directions turn about the axis perpendicular to a closest to Up.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, math::Clamp01(t)); }
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Turns current towards target by at most maxDegreesDelta and changes its length by at most
    // maxMagnitudeDelta; negative maxDegreesDelta turns away (up to opposite). Zero vectors only change length.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxDegreesDelta,
                                 float maxMagnitudeDelta);
    // Makes normal unit length and tangent a unit vector perpendicular to it (kept as close to the given
    // tangent as possible; chosen freely when degenerate). A zero normal becomes Right.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);
    // As above and binormal a unit vector perpendicular to both (Cross(normal, tangent) when degenerate).
    static void OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal);
    // math::SmoothDamp for vectors: maxSpeed limits the speed (units/s) along the way.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

constexpr Vector2::operator Vector3() const { return {x, y, 0.0f}; }

// True when every component of a and b differs by at most tolerance.
inline bool ApproximatelyEqual(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

// Writes "(x, y, z)" with two decimals.
std::ostream& operator<<(std::ostream& os, const Vector3& v);

}  // namespace engine
