/*
 * Finds where a ray meets an infinite plane by solving one linear equation for the distance along
 * the ray, and prints both types.
 */
#include "engine/math/ray.h"

#include <cstdio>
#include <ostream>

namespace engine {

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    // From origin (0, 5, 0) straight down onto the default plane, along is -1 and towards is -5,
    // so enter is 5.
    const float towards = -Vector3::Dot(ray.origin, normal) - distance;
    if (math::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    enter = towards / along;
    return enter >= 0.0f;
}

std::ostream& operator<<(std::ostream& os, const Ray& ray) {
    return os << "Origin: " << ray.origin << ", Dir: " << ray.direction;
}

std::ostream& operator<<(std::ostream& os, const Plane& plane) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f)", plane.distance);
    return os << "(normal:" << plane.normal << ", distance:" << text;
}

}  // namespace engine
