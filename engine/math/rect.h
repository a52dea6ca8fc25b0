#pragma once
// Axis-aligned 2-D rectangle given by its minimum corner and size: screen areas, viewports, UI layout.

#include <iosfwd>

#include "engine/math/math_util.h"
#include "engine/math/vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}

    // The rect spanning [xmin, xmax] x [ymin, ymax].
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // Move one edge, keeping the opposite one where it is.
    constexpr void SetXMin(float value) {
        float max = xMax();
        x = value;
        width = max - value;
    }
    constexpr void SetYMin(float value) {
        float max = yMax();
        y = value;
        height = max - value;
    }
    constexpr void SetXMax(float value) { width = value - x; }
    constexpr void SetYMax(float value) { height = value - y; }

    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Min() const { return {xMin(), yMin()}; }
    constexpr Vector2 Max() const { return {xMax(), yMax()}; }

    // Inside the min edges (inclusive) and the max edges (exclusive), so tiled rects never share a point.
    // A rect with a negative width or height contains nothing.
    constexpr bool Contains(const Vector2& point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    // True when the interiors share some area; rects that only touch do not overlap.
    constexpr bool Overlaps(const Rect& other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
    }

    // The point at normalised coordinates (each limited to [0, 1]; (0, 0) is Min(), (1, 1) is Max()).
    static constexpr Vector2 NormalizedToPoint(const Rect& rect, const Vector2& normalized) {
        return {math::Lerp(rect.xMin(), rect.xMax(), normalized.x), math::Lerp(rect.yMin(), rect.yMax(), normalized.y)};
    }
    // Normalised coordinates of point, each limited to [0, 1] (0 along an axis of zero size).
    static constexpr Vector2 PointToNormalized(const Rect& rect, const Vector2& point) {
        return {math::InverseLerp(rect.xMin(), rect.xMax(), point.x),
                math::InverseLerp(rect.yMin(), rect.yMax(), point.y)};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Writes "(x:1.00, y:2.00, width:3.00, height:4.00)".
std::ostream& operator<<(std::ostream& os, const Rect& rect);

}  // namespace engine
