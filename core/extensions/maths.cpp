/*
 * Works out vector geometry, random points, fixed-point text, the world size of a camera view,
 * range tests and bit positions. The functions keep no state of their own: the random ones advance
 * the engine's generator, and the width calculation reads the screen size at each call. Several
 * are thin layers over another: the pointer overloads for cameras check for null and pass on to
 * the reference overloads, and the line distance from two points passes on to the form that takes
 * a direction. Vector text is built one component at a time by a helper that rounds on exact
 * decimal digits.
 */
#include "core/extensions/maths.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/extensions/strings.h"
#include "engine/base/errors.h"
#include "engine/core/random.h"
#include "engine/math/quaternion.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"

namespace velmora::UtilityExtensions {

namespace {

// FixedText reads one digit past the kept ones, so this limit must stay below its 149 exact
// decimals.
constexpr int kMaxDecimals = 99;

const engine::Camera& RequireCamera(const engine::Camera* camera, const char* operation) {
    if (camera == nullptr) throw engine::NullReference(std::string(operation) + " called on a null camera");
    return *camera;
}

// `f` in fixed point with `decimals` digits, rounded half away from zero; no sign when it
// rounds to zero.
std::string FixedText(float f, int decimals) {
    // NaN and infinities leave here because the code below needs a decimal point in the text.
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    // Every float's exact decimal expansion ends within 149 digits after the point, so this is
    // exact, and the digit after the last kept one decides the rounding alone.
    constexpr int kExactDecimals = 149;
    // The longest text is a sign, 39 integer digits, the point and 149 decimals, 190 characters,
    // so the conversion always fits.
    char buffer[256];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, f, std::chars_format::fixed, kExactDecimals);
    std::string_view exact(buffer, static_cast<size_t>(result.ptr - buffer));
    const bool negative = exact.front() == '-';
    if (negative) exact.remove_prefix(1);
    const size_t point = exact.find('.');
    const auto kept = static_cast<size_t>(decimals);
    // The digits are joined without the point so that a carry can run from the decimals into the
    // whole part.
    std::string digits(exact.substr(0, point));
    digits.append(exact.substr(point + 1, kept));
    if (exact[point + 1 + kept] >= '5') {
        // Trailing nines become zeros and the digit before them goes up. With 2 decimals 9.996
        // gives 999, then 000, then 1000, which is written as 10.00.
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    // Counted after rounding, since a carry may have added a leading digit.
    const size_t whole = digits.size() - kept;
    std::string text = negative && digits.find_first_not_of('0') != std::string::npos ? "-" : "";
    text.append(digits, 0, whole);
    if (kept > 0) text.append(".").append(digits, whole, kept);
    return text;
}

}  // namespace

engine::Vector3 Rotate(engine::Vector3 v, engine::Vector3 euler) { return engine::Quaternion::Euler(euler) * v; }

engine::Vector3 MostSignificantAxis(engine::Vector3 inp) {
    const float ax = std::fabs(inp.x), ay = std::fabs(inp.y), az = std::fabs(inp.z);
    // A strict comparison fails on a tie and hands it to a later axis: (2, -2, 1) fails here and
    // gives (0, -2, 0).
    if (ax > ay && ax > az) return {inp.x, 0.0f, 0.0f};
    if (ax <= ay && ay > az) return {0.0f, inp.y, 0.0f};
    return {0.0f, 0.0f, inp.z};
}

float DistanceToLinePrecalc(engine::Vector3 p, engine::Vector3 a, engine::Vector3 a2b, float& t,
                            engine::Vector3& closestPoint) {
    // Dividing by the squared length lets a2b have any non-zero length. For p (3, 4, 0), a at the
    // origin and a2b (6, 0, 0), t is 18 / 36 = 0.5, the closest point (3, 0, 0) and the distance
    // 4.
    t = engine::Vector3::Dot(p - a, a2b) / a2b.SqrMagnitude();
    closestPoint = a + a2b * t;
    return (closestPoint - p).Magnitude();
}

float DistanceToLine(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b, float& t,
                     engine::Vector3& closestPoint) {
    return DistanceToLinePrecalc(p, a, b - a, t, closestPoint);
}

engine::Vector3 RandomEach(engine::Vector3 v3) {
    const float x = engine::Random::Range(-v3.x, v3.x);
    const float y = engine::Random::Range(-v3.y, v3.y);
    const float z = engine::Random::Range(-v3.z, v3.z);
    return {x, y, z};
}

// The extents reach to both sides of the centre: centre x 10 with extent 2 gives x from 8 to 12.
engine::Vector3 RandomInteriorPoint(const engine::Bounds& b) { return b.center + RandomEach(b.extents); }

std::string ToDetailString(engine::Vector3 v) {
    return FormatFloat(v.x) + ", " + FormatFloat(v.y) + ", " + FormatFloat(v.z);
}

std::string ToPrettyString(engine::Vector3 v, std::string_view name, int decimals) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    std::string text;
    if (!name.empty()) {
        text.append(name);
        text += '=';
    }
    text += '(' + FixedText(v.x, decimals) + ", " + FixedText(v.y, decimals) + ", " + FixedText(v.z, decimals) + ')';
    return text;
}

float UnitHeight(const engine::Camera& camera, float /*z*/) {
    return camera.orthographic ? camera.orthographicSize * 2.0f : 0.0f;
}

float UnitHeight(const engine::Camera* camera, float z) { return UnitHeight(RequireCamera(camera, "UnitHeight"), z); }

float UnitWidth(const engine::Camera& camera, float z) {
    if (!camera.orthographic) return 0.0f;
    // An orthographic size of 5 on a 1920 x 1080 screen gives 10 * 1920 / 1080, about 17.8 units.
    return UnitHeight(camera, z) * static_cast<float>(engine::Screen::Width()) /
           static_cast<float>(engine::Screen::Height());
}

float UnitWidth(const engine::Camera* camera, float z) { return UnitWidth(RequireCamera(camera, "UnitWidth"), z); }

bool Near(float t, float target, float range) { return std::fabs(t - target) <= range; }

bool Approximately(float a, float b) {
    // This floor matters near zero: for two zeros the relative tolerance is 0, and the strict
    // comparison below would call them different.
    const float tiny = std::numeric_limits<float>::denorm_min() * 8.0f;
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), tiny);
}

bool BetweenInclusive(int t, int a, int b) { return std::min(a, b) <= t && t <= std::max(a, b); }

bool BetweenInclusive(float t, float a, float b) {
    // The ends are ordered by hand so that each gets its own tolerance; equal ends take the second
    // return, where t must approximately equal them.
    if (a < b) return (a < t || Approximately(a, t)) && (t < b || Approximately(b, t));
    return (t > b || Approximately(b, t)) && (t < a || Approximately(a, t));
}

bool BetweenExclusive(int t, int a, int b) { return std::min(a, b) < t && t < std::max(a, b); }

// No tolerance here: a t equal to either end fails, and equal ends accept nothing.
bool BetweenExclusive(float t, float a, float b) { return std::min(a, b) < t && t < std::max(a, b); }

int BitMaskHighest(int mask) {
    if (mask <= 1) return 0;
    // The cast is needed because std::bit_width takes unsigned types only. For 12 (binary 1100)
    // the width is 4 and the index 3.
    return std::bit_width(static_cast<unsigned>(mask)) - 1;
}

}  // namespace velmora::UtilityExtensions
