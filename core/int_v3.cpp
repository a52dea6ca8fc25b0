/*
 * Implements the integer vector's conversions, comparisons, wrapping arithmetic and box walk.
 * Float input passes through one rounding helper that throws rather than produce an
 * unrepresentable component. Arithmetic goes through the unsigned helpers below, while the box
 * walk computes in 64 bits and checks its corners before narrowing back.
 */
#include "core/int_v3.h"

#include <cmath>
#include <limits>

#include "core/extensions/strings.h"
#include "engine/base/errors.h"
#include "engine/reflect/registry.h"

namespace velmora {

namespace {

using std::int32_t;
using std::int64_t;
using std::uint32_t;

// Sums, differences and products are formed as unsigned because signed overflow is undefined; the
// cast back gives the wrapped value, so 2147483647 + 1 becomes -2147483648.
int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }
int32_t AddWrapped(int32_t a, int32_t b) { return Wrap(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t SubWrapped(int32_t a, int32_t b) { return Wrap(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t MulWrapped(int32_t a, int32_t b) { return Wrap(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
int32_t NegWrapped(int32_t a) { return Wrap(0u - static_cast<uint32_t>(a)); }
// The lowest value, -2147483648, has no positive counterpart in 32 bits and comes back unchanged,
// still negative.
int32_t AbsWrapped(int32_t a) { return a < 0 ? NegWrapped(a) : a; }
int32_t Sign(int32_t a) { return a > 0 ? 1 : (a < 0 ? -1 : 0); }

// Rounds to the nearest integer, halves to even, whatever the floating-point rounding mode.
int32_t RoundHalfToEven(float value, char component) {
    const double v = value;
    double r = std::floor(v);
    const double fraction = v - r;  // exact: v and floor(v) are less than 1 apart
    // Worked cases: 2.5 has floor 2, which is even, and stays 2; 3.5 has floor 3 and goes up to 4;
    // -2.5 has floor -3, whose remainder is -1, and goes up to -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    // The test is written as a negated "inside the range" because each comparison with NaN is
    // false, so NaN lands in the throw together with infinities and values too large.
    if (!(r >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
          r <= static_cast<double>(std::numeric_limits<int32_t>::max()))) {
        throw engine::InvalidCast(std::string("IntV3: component ") + component + " = " +
                                  UtilityExtensions::FormatFloat(value) + " cannot be rounded to a 32-bit integer");
    }
    return static_cast<int32_t>(r);
}

std::string Text(int64_t x, int64_t y, int64_t z) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + ")";
}

// One axis of the box: the lowest coordinate and the number of steps after it.
struct Span {
    int64_t from = 0;
    int64_t to = 0;
};

// Both ends are inclusive and from never exceeds to: origin 5 with size -2 gives 3 to 5. In 64
// bits, neither negating the lowest 32-bit size nor adding it to the origin can overflow.
Span SpanOf(int32_t origin, int32_t size) {
    int64_t from = origin;
    int64_t extent = size;
    if (extent < 0) {
        from += extent;
        extent = -extent;
    }
    return {from, from + extent};
}

}  // namespace

// Members initialise in declaration order, so with several bad components the exception names the
// first of x, y, z.
IntV3::IntV3(float a, float b, float c) : x(RoundHalfToEven(a, 'x')), y(RoundHalfToEven(b, 'y')), z(RoundHalfToEven(c, 'z')) {}

bool IntV3::Equals(const engine::Value& obj) const {
    const engine::Type* type = obj.Type();
    const engine::Type& mine = engine::TypeOf<IntV3>();
    if (type == nullptr || !type->IsAssignableTo(mine)) return false;
    // A value of a derived type must be turned into a pointer to its IntV3 part before the
    // components can be read.
    const void* other = type->CastTo(obj.Data(), mine);
    return other != nullptr && Equals(*static_cast<const IntV3*>(other));
}

std::string IntV3::ToString() const { return Text(x, y, z); }

bool IntV3::Within(const IntV3& range) const {
    if (x < 0 || y < 0 || z < 0) return false;
    return x < range.x && y < range.y && z < range.z;
}

bool IntV3::OrthogonalTo(const IntV3& o) const {
    const bool sameX = x == o.x, sameY = y == o.y, sameZ = z == o.z;
    return (sameX && sameY) || (sameY && sameZ) || (sameZ && sameX);
}

// The sum can wrap to a negative number for very large components, so it is a true distance only
// while the total fits in 32 bits.
std::int32_t IntV3::sqrMagnitude() const { return AddWrapped(AddWrapped(AbsWrapped(x), AbsWrapped(y)), AbsWrapped(z)); }

IntV3 IntV3::normalized() const { return {Sign(x), Sign(y), Sign(z)}; }

void IntV3::ForEachInCube(const IntV3& origin, const IntV3& size, const ForeachFunction& function) {
    if (!function) throw engine::NullReference("ForEachInCube called without a function");
    const Span sx = SpanOf(origin.x, size.x), sy = SpanOf(origin.y, size.y), sz = SpanOf(origin.z, size.z);
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    // All three axes are checked before the walk starts, so a box that is refused throws without
    // the function having seen a single point.
    for (const Span& s : {sx, sy, sz}) {
        if (s.from < kMin || s.to > kMax) {
            throw engine::InvalidOperation("ForEachInCube: the box from " + origin.ToString() + " of size " +
                                           size.ToString() + " leaves the 32-bit range");
        }
    }
    // The 64-bit counters let a box end at 2147483647: the counter steps past it and the loop
    // stops, where a 32-bit one would overflow. Since both ends count, size (0,0,0) visits one
    // point and (1,1,1) visits eight.
    for (int64_t px = sx.from; px <= sx.to; ++px) {
        for (int64_t py = sy.from; py <= sy.to; ++py) {
            for (int64_t pz = sz.from; pz <= sz.to; ++pz) {
                function(IntV3(static_cast<int32_t>(px), static_cast<int32_t>(py), static_cast<int32_t>(pz)));
            }
        }
    }
}

IntV3 operator+(const IntV3& a, const IntV3& b) { return {AddWrapped(a.x, b.x), AddWrapped(a.y, b.y), AddWrapped(a.z, b.z)}; }
IntV3 operator-(const IntV3& a, const IntV3& b) { return {SubWrapped(a.x, b.x), SubWrapped(a.y, b.y), SubWrapped(a.z, b.z)}; }
IntV3 operator-(const IntV3& a) { return {NegWrapped(a.x), NegWrapped(a.y), NegWrapped(a.z)}; }

engine::Vector3 operator*(const engine::Vector3& v3, const IntV3& iv3) {
    return {v3.x * static_cast<float>(iv3.x), v3.y * static_cast<float>(iv3.y), v3.z * static_cast<float>(iv3.z)};
}
engine::Vector3 operator*(const IntV3& iv3, const engine::Vector3& v3) { return v3 * iv3; }
engine::Vector3 operator*(const IntV3& v, float f) {
    return {static_cast<float>(v.x) * f, static_cast<float>(v.y) * f, static_cast<float>(v.z) * f};
}
// The type of the factor picks the result: v * 2 stays an IntV3 and may wrap, while v * 2.0f gives
// a float vector.
IntV3 operator*(const IntV3& v, std::int32_t f) { return {MulWrapped(v.x, f), MulWrapped(v.y, f), MulWrapped(v.z, f)}; }

}  // namespace velmora
