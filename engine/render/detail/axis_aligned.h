#pragma once
// Matrices that only move and scale along the axes (a camera that is not turned, an
// orthographic projection): multiplying a point by one leaves out the products with its
// zeros. Every sum is then the one the full product gives, but for the sign of a zero,
// as long as the point is finite (a zero times an infinity is not a zero).

#include <cmath>

#include "engine/math/matrix4.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine::detail {

// Whether `m` is zero off the diagonal of its upper 3x3 and has (0, 0, 0, 1) as its bottom row.
inline bool AlongAxes(const Matrix4& m) {
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            const bool mayBeAnything = row == column ? row < 3 : column == 3 && row < 3;
            if (mayBeAnything) continue;
            if (m.m[column * 4 + row] != (row == 3 && column == 3 ? 1.0f : 0.0f)) return false;
        }
    return true;
}

inline bool Finite(float x, float y, float z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

// m * (x, y, z, 1) for a matrix AlongAxes, without its zeros.
inline Vector4 MultiplyAlongAxes(const Matrix4& m, float x, float y, float z) {
    return {m.m[0] * x + m.m[12], m.m[5] * y + m.m[13], m.m[10] * z + m.m[14], 1.0f};
}

}  // namespace engine::detail
