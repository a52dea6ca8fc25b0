/*
 * Prints a Vector4 as one preformatted string, so a stream width pads the whole text.
 */
#include "engine/math/vector4.h"

#include <cstdio>
#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    char text[128];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f, %.2f)", v.x, v.y, v.z, v.w);
    return os << text;
}

}  // namespace engine
