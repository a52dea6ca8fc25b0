#pragma once
// An integer 3D vector for grid and cell work, with a walk over every cell of a box.
//
// Every operation except Normalize() leaves its operands alone and answers a new vector.
// Integer arithmetic (+, -, negation, * int, sqrMagnitude) wraps around in 32 bits.

#include <cstdint>
#include <string>

#include "engine/core/delegate.h"
#include "engine/math/vector3.h"
#include "engine/reflect/value.h"

namespace velmora {

struct IntV3 {
    // Called by ForEachInCube with each point of the box.
    using ForeachFunction = engine::Delegate<void(IntV3 pos)>;

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    constexpr IntV3() = default;
    constexpr IntV3(std::int32_t a, std::int32_t b, std::int32_t c) : x(a), y(b), z(c) {}
    // Each component rounded to the nearest integer, halves to the even neighbour (2.5 -> 2,
    // 3.5 -> 4, -2.5 -> -2); InvalidCast naming the component for NaN, infinities and values
    // outside the 32-bit range.
    IntV3(float a, float b, float c);
    // Implicit on purpose: a float vector converts as the float constructor rounds.
    IntV3(const engine::Vector3& v) : IntV3(v.x, v.y, v.z) {}

    // (x, y, z) as floats.
    explicit operator engine::Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    // (0,0,0), (1,1,1), (0,1,0), (1,0,0), (0,0,1): a new vector on every call.
    static constexpr IntV3 zero() { return {0, 0, 0}; }
    static constexpr IntV3 one() { return {1, 1, 1}; }
    static constexpr IntV3 up() { return {0, 1, 0}; }
    static constexpr IntV3 right() { return {1, 0, 0}; }
    static constexpr IntV3 forward() { return {0, 0, 1}; }

    // Component equality.
    bool Equals(const IntV3& o) const { return x == o.x && y == o.y && z == o.z; }
    // True only when `obj` holds an IntV3 (or a registered type derived from it) with equal
    // components; false when it is empty or holds anything else.
    bool Equals(const engine::Value& obj) const;
    // x ^ y ^ z.
    std::int32_t GetHashCode() const { return x ^ y ^ z; }
    // "(x,y,z)" in plain decimal, no spaces: "(1,-2,3)".
    std::string ToString() const;

    // A cell index inside a grid of `range` cells along each axis: no component negative and
    // each below range's.
    bool Within(const IntV3& range) const;
    // At least two components equal to o's: both cells lie on one line parallel to an axis
    // (true for equal cells too).
    bool OrthogonalTo(const IntV3& o) const;
    // |x| + |y| + |z| (not the sum of squares).
    std::int32_t sqrMagnitude() const;
    // The sign of each component: -1, 0 or 1.
    IntV3 normalized() const;
    // (x, 0, z).
    IntV3 flattened() const { return {x, 0, z}; }
    IntV3 WithX(std::int32_t value) const { return {value, y, z}; }
    IntV3 WithY(std::int32_t value) const { return {x, value, z}; }
    IntV3 WithZ(std::int32_t value) const { return {x, y, value}; }
    // In place: every component becomes its sign.
    void Normalize() { *this = normalized(); }

    // Calls function once for every integer point of the box spanned by origin and
    // origin + size, both corners included; x outermost, z innermost, each ascending. A negative
    // size component spans the other way (origin 5, size -2 walks 3..5); the arguments are
    // not changed. NullReference for an unbound function; InvalidOperation when a corner lies
    // outside the 32-bit range.
    static void ForEachInCube(const IntV3& origin, const IntV3& size, const ForeachFunction& function);

    friend IntV3 operator+(const IntV3& a, const IntV3& b);
    friend IntV3 operator-(const IntV3& a, const IntV3& b);
    friend IntV3 operator-(const IntV3& a);
    // Component-wise products as float vectors.
    friend engine::Vector3 operator*(const engine::Vector3& v3, const IntV3& iv3);
    friend engine::Vector3 operator*(const IntV3& iv3, const engine::Vector3& v3);
    // (x*f, y*f, z*f) as a float vector.
    friend engine::Vector3 operator*(const IntV3& v, float f);
    // (x*f, y*f, z*f), wrapping around in 32 bits.
    friend IntV3 operator*(const IntV3& v, std::int32_t f);
    friend constexpr bool operator==(const IntV3&, const IntV3&) = default;
};

}  // namespace velmora
