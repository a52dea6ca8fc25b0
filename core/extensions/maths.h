#pragma once
// Helpers on numbers and the small vector types.

#include "engine/math/vector2.h"

namespace velmora::UtilityExtensions {

// `v2` with one component replaced.
inline engine::Vector2 WithX(engine::Vector2 v2, float x) { return {x, v2.y}; }
inline engine::Vector2 WithY(engine::Vector2 v2, float y) { return {v2.x, y}; }

// Near-equality of floats: |b - a| < max(1e-6 * max(|a|, |b|), 8 * the smallest positive float).
bool Approximately(float a, float b);

// min(a, b) <= t <= max(a, b).
bool BetweenInclusive(int t, int a, int b);
// The same for floats, each end also accepted when approximately equal to `t`.
bool BetweenInclusive(float t, float a, float b);

}  // namespace velmora::UtilityExtensions
