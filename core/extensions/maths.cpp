#include "core/extensions/maths.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora::UtilityExtensions {

bool Approximately(float a, float b) {
    const float tiny = std::numeric_limits<float>::denorm_min() * 8.0f;
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), tiny);
}

bool BetweenInclusive(int t, int a, int b) { return std::min(a, b) <= t && t <= std::max(a, b); }

bool BetweenInclusive(float t, float a, float b) {
    if (a < b) return (a < t || Approximately(a, t)) && (t < b || Approximately(b, t));
    return (t > b || Approximately(b, t)) && (t < a || Approximately(a, t));
}

}  // namespace velmora::UtilityExtensions
