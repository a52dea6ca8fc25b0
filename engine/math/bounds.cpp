/*
 * Slab test of a ray against the box, and text output. The ray is cut by the two face planes of
 * each axis in turn, and it hits only while the three spans still overlap.
 */
#include "engine/math/bounds.h"

#include <algorithm>
#include <ostream>

namespace engine {

bool Bounds::IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const {
    distance = 0.0f;
    const Vector3 dir = direction.Normalized();
    if (dir == Vector3::Zero()) return Contains(origin);
    const Vector3 min = Min();
    const Vector3 max = Max();
    // Slabs: the ray is inside the box for t in [enter, exit], the overlap of its spans in each axis.
    float enter = -math::kInfinity;
    float exit = math::kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = dir[axis];
        // A ray parallel to this pair of faces would divide by zero: it either misses outright or
        // leaves the span as it was.
        if (d == 0.0f) {
            if (o < min[axis] || o > max[axis]) return false;
            continue;
        }
        float t1 = (min[axis] - o) / d;
        float t2 = (max[axis] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    // With x faces at 2 and 4, an origin at x = 5 looking along +x gives exit = -1: the box is
    // behind.
    if (exit < 0.0f) return false;
    distance = std::max(enter, 0.0f);
    return true;
}

std::ostream& operator<<(std::ostream& os, const Bounds& bounds) {
    return os << "Center: " << bounds.center << ", Extents: " << bounds.extents;
}

}  // namespace engine
