/*
 * Provides four-float arithmetic as inline value operations. The two-operand arithmetic operators
 * build on the compound assignments, while Normalized and Distance go through Magnitude, the root
 * of SqrMagnitude. Lerp limits its factor and hands over to LerpUnclamped. The widening
 * conversions declared in Vector2 and Vector3 get their bodies here, since they need Vector4 to be
 * a complete type.
 */
#pragma once
// Four-component float vector: homogeneous coordinates, matrix rows and columns, packed parameters.

#include <cmath>
#include <iosfwd>

#include "engine/base/errors.h"
#include "engine/math/math_util.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Component 0 (x) to 3 (w); raises IndexOutOfRange for any other index.
    constexpr float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw IndexOutOfRange("Invalid Vector4 index!");
        }
    }
    // Reuses the range check of the mutable overload; returning a copy keeps the const object
    // unmodifiable.
    constexpr float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Unit vector with the same direction; zero when the magnitude is at most 1e-5.
    Vector4 Normalized() const {
        // The threshold keeps tiny lengths out of the division, and a NaN magnitude also fails the
        // test and yields zero. For example, (0, 3, 0, 4) has magnitude 5 and becomes (0, 0.6, 0,
        // 0.8).
        float m = Magnitude();
        return m > 1e-5f ? Vector4{x / m, y / m, z / m, w / m} : Zero();
    }
    void Normalize() { *this = Normalized(); }

    // Drop w (and z).
    explicit constexpr operator Vector3() const { return {x, y, z}; }
    // Explicit because components are lost; nothing is divided by w, so homogeneous points need
    // that done beforehand.
    explicit constexpr operator Vector2() const { return {x, y}; }

    constexpr Vector4& operator+=(const Vector4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    constexpr Vector4& operator-=(const Vector4& o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    constexpr Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    constexpr Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

    // The left operand is taken by value, so the compound assignment changes only a copy.
    friend constexpr Vector4 operator+(Vector4 a, const Vector4& b) { return a += b; }
    friend constexpr Vector4 operator-(Vector4 a, const Vector4& b) { return a -= b; }
    friend constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
    friend constexpr Vector4 operator*(Vector4 v, float s) { return v *= s; }
    friend constexpr Vector4 operator*(float s, Vector4 v) { return v *= s; }
    friend constexpr Vector4 operator/(Vector4 v, float s) { return v /= s; }
    // Exact component-wise comparison; see ApproximatelyEqual for a tolerant one.
    friend constexpr bool operator==(const Vector4&, const Vector4&) = default;

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
    // t limited to [0, 1].
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, math::Clamp01(t));
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        // A factor outside [0, 1] extrapolates: from 2 to 6 with t = 1.5 gives 8. At t = 1
        // rounding can leave the result slightly off b.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    // Component-wise product.
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        // Each component is picked separately, so the result may equal neither input: (1, 5, 0, 0)
        // and (3, 2, 0, 0) give (1, 2, 0, 0).
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
    }
};

// Both conversions set w to 0, so a 4x4 matrix's translation would not affect the result; a
// position needs w = 1 set explicitly.
constexpr Vector2::operator Vector4() const { return {x, y, 0.0f, 0.0f}; }
constexpr Vector3::operator Vector4() const { return {x, y, z, 0.0f}; }

// True when every component of a and b differs by at most tolerance.
inline bool ApproximatelyEqual(const Vector4& a, const Vector4& b, float tolerance = 1e-5f) {
    // A NaN component makes this false, as do equal infinities, whose difference is NaN.
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance && std::fabs(a.w - b.w) <= tolerance;
}

// Writes "(x, y, z, w)" with two decimals.
std::ostream& operator<<(std::ostream& os, const Vector4& v);

}  // namespace engine
