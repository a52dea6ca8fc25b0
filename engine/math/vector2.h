#pragma once
// Two-component float vector: screen and UI positions, texture coordinates, 2-D directions.

#include <cmath>
#include <iosfwd>

#include "engine/base/errors.h"
#include "engine/math/math_util.h"

namespace engine {

struct Vector3;
struct Vector4;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Component 0 (x) or 1 (y); raises IndexOutOfRange for any other index.
    constexpr float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            default: throw IndexOutOfRange("Invalid Vector2 index!");
        }
    }
    constexpr float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Unit vector with the same direction; zero when the magnitude is at most 1e-5.
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Zero();
    }
    void Normalize() { *this = Normalized(); }

    // Widening conversions, the new components 0 (defined in vector3.h and vector4.h).
    constexpr operator Vector3() const;
    constexpr operator Vector4() const;

    constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

    friend constexpr Vector2 operator+(Vector2 a, const Vector2& b) { return a += b; }
    friend constexpr Vector2 operator-(Vector2 a, const Vector2& b) { return a -= b; }
    friend constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
    friend constexpr Vector2 operator*(Vector2 v, float s) { return v *= s; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v *= s; }
    friend constexpr Vector2 operator/(Vector2 v, float s) { return v /= s; }
    // Exact component-wise comparison; see ApproximatelyEqual for a tolerant one.
    friend constexpr bool operator==(const Vector2&, const Vector2&) = default;

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    // t limited to [0, 1].
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, math::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Moves current towards target by at most maxDistanceDelta without overshooting.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        Vector2 delta = target - current;
        float distance = delta.Magnitude();
        if (distance <= maxDistanceDelta || distance == 0.0f) return target;
        return current + delta / distance * maxDistanceDelta;
    }
    // Component-wise product.
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    // Unsigned angle between the directions in degrees, [0, 180]; 0 if either is zero.
    static float Angle(const Vector2& from, const Vector2& to) { return std::fabs(SignedAngle(from, to)); }
    // Angle in degrees, (-180, 180], positive when `to` lies counter-clockwise of `from` (x right, y up).
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        return std::atan2(from.x * to.y - from.y * to.x, Dot(from, to)) * math::kRad2Deg;
    }
    // v shortened to maxLength if longer.
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
    }
    // v turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // direction mirrored off the surface with the given unit normal.
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
};

// True when every component of a and b differs by at most tolerance.
inline bool ApproximatelyEqual(const Vector2& a, const Vector2& b, float tolerance = 1e-5f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// Writes "(x, y)" with two decimals.
std::ostream& operator<<(std::ostream& os, const Vector2& v);

}  // namespace engine
