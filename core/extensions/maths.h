#pragma once
// Helpers on numbers, bit masks, the small vector types, rectangles, bounding boxes and
// cameras. All are pure functions of their arguments except RandomEach and
// RandomInteriorPoint (they draw from engine::Random) and UnitWidth (it reads the screen).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/bounds.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Camera;
}

namespace velmora::UtilityExtensions {

// `v2` with one component replaced.
inline engine::Vector2 WithX(engine::Vector2 v2, float x) { return {x, v2.y}; }
inline engine::Vector2 WithY(engine::Vector2 v2, float y) { return {v2.x, y}; }

// `v` with one component replaced.
inline engine::Vector3 WithX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
inline engine::Vector3 WithY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
inline engine::Vector3 WithZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }

// `r` with x, y, width or height replaced, the other three kept (a new x moves the right edge too).
inline engine::Rect WithX(engine::Rect r, float x) { return {x, r.y, r.width, r.height}; }
inline engine::Rect WithY(engine::Rect r, float y) { return {r.x, y, r.width, r.height}; }
inline engine::Rect WithWidth(engine::Rect r, float width) { return {r.x, r.y, width, r.height}; }
inline engine::Rect WithHeight(engine::Rect r, float height) { return {r.x, r.y, r.width, height}; }

// Component-wise product (v.x * by.x, v.y * by.y, v.z * by.z).
inline engine::Vector3 Scaled(engine::Vector3 v, engine::Vector3 by) { return engine::Vector3::Scale(v, by); }
// `v` rotated by the Euler angles `euler` in degrees (about z, then x, then y).
engine::Vector3 Rotate(engine::Vector3 v, engine::Vector3 euler);

// Two components exchanged: (y, x, z), (x, z, y) and (z, y, x).
inline engine::Vector3 SwapXY(engine::Vector3 v) { return {v.y, v.x, v.z}; }
inline engine::Vector3 SwapYZ(engine::Vector3 v) { return {v.x, v.z, v.y}; }
inline engine::Vector3 SwapXZ(engine::Vector3 v) { return {v.z, v.y, v.x}; }

// Only the component of largest magnitude kept, with its sign; ties go to the later axis,
// so (1, 1, 0) gives (0, 1, 0) and (1, 0, 1) gives (0, 0, 1).
engine::Vector3 MostSignificantAxis(engine::Vector3 inp);

// Distance from `p` to the infinite line through `a` and `b`. `t` is where the closest point
// lies along a -> b (0 at a, 1 at b, not clamped) and `closestPoint` is that point. When a
// and b coincide all three are NaN.
float DistanceToLine(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b, float& t,
                     engine::Vector3& closestPoint);
// The same with the line given by `a` and its direction `a2b` (b - a).
float DistanceToLinePrecalc(engine::Vector3 p, engine::Vector3 a, engine::Vector3 a2b, float& t,
                            engine::Vector3& closestPoint);

// Each component uniformly random in [-c, c], c being that component of `v3`; drawn x, y, z.
engine::Vector3 RandomEach(engine::Vector3 v3);
// A uniformly random point of the box (surface included); drawn x, y, z.
engine::Vector3 RandomInteriorPoint(const engine::Bounds& b);

// "x, y, z", each as FormatFloat writes it: (1.5, 0, -2) gives "1.5, 0, -2".
std::string ToDetailString(engine::Vector3 v);
// "(x, y, z)" in fixed point with `decimals` digits after the point (limited to 0..99; halves
// round away from zero), prefixed by `name` and "=" when `name` is not empty:
// "pos=(1.00, 2.50, -3.00)". `name` is copied as is, braces included. A component that rounds
// to zero is written without a sign.
std::string ToPrettyString(engine::Vector3 v, std::string_view name = "", int decimals = 2);

// Visible height in world units of an orthographic camera (2 x its orthographic size); 0 for a
// perspective camera. `z` has no effect. NullReference for a null camera.
float UnitHeight(const engine::Camera& camera, float z = 0.0f);
float UnitHeight(const engine::Camera* camera, float z = 0.0f);
// Visible width in world units of an orthographic camera: UnitHeight x screen width / screen
// height (pixels); 0 for a perspective camera. NullReference for a null camera.
float UnitWidth(const engine::Camera& camera, float z = 0.0f);
float UnitWidth(const engine::Camera* camera, float z = 0.0f);

// a * a; the integer form wraps around on overflow.
inline float Squared(float a) { return a * a; }
inline std::int32_t Squared(std::int32_t a) {
    auto u = static_cast<std::uint32_t>(a);
    return static_cast<std::int32_t>(u * u);
}

// |t - target| <= range.
bool Near(float t, float target, float range);

// Near-equality of floats: |b - a| < max(1e-6 * max(|a|, |b|), 8 * the smallest positive float).
bool Approximately(float a, float b);

// min(a, b) <= t <= max(a, b).
bool BetweenInclusive(int t, int a, int b);
// The same for floats, each end also accepted when approximately equal to `t`.
bool BetweenInclusive(float t, float a, float b);
// min(a, b) < t < max(a, b); the order of a and b does not matter.
bool BetweenExclusive(int t, int a, int b);
bool BetweenExclusive(float t, float a, float b);

// Index of the highest set bit of a positive mask (8 gives 3); 0 for 0, 1 and negative masks.
int BitMaskHighest(int mask);
// mask | value.
inline int BitMaskAdd(int mask, int value) { return mask | value; }
// mask & ~value.
inline int BitMaskRemove(int mask, int value) { return mask & ~value; }
// (mask & value) >= value, signed: every bit of a non-negative value set in mask; true for 0.
inline bool BitMaskContains(int mask, int value) { return (mask & value) >= value; }

}  // namespace velmora::UtilityExtensions
