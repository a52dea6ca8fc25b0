/*
 * Streams a Vector2 as text built by snprintf, ignoring the stream's float precision.
 */
#include "engine/math/vector2.h"

#include <cstdio>
#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", v.x, v.y);
    return os << text;
}

}  // namespace engine
