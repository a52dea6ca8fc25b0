#pragma once
// Small 2D geometry for the asset programs: points, boxes and signed-distance shapes.
// Units are output pixels; y grows downwards, as in the pictures.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace tools {

struct Vec2 {
    float x = 0.0F;
    float y = 0.0F;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline Vec2 Normalized(Vec2 a) {
    const float l = Length(a);
    return l > 0.0F ? a * (1.0F / l) : Vec2{0.0F, 0.0F};
}
// The point turned by `radians` about the origin (positive turns clockwise on screen).
inline Vec2 Rotated(Vec2 a, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return std::clamp(v, 0.0F, 1.0F); }
inline float SmoothStep(float e0, float e1, float v) {
    const float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3.0F - 2.0F * t);
}

constexpr float kPi = 3.14159265358979F;

// An axis-aligned box in output pixels (min inclusive, max exclusive).
struct Box {
    float x0 = 0.0F;
    float y0 = 0.0F;
    float x1 = 0.0F;
    float y1 = 0.0F;

    Box Grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    Box United(const Box& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    Box Shifted(Vec2 d) const { return {x0 + d.x, y0 + d.y, x1 + d.x, y1 + d.y}; }
};

// A shape as a signed distance (negative inside, in output pixels) with a box that holds it.
struct Shape {
    std::function<float(Vec2)> distance;
    Box bounds;

    float operator()(Vec2 p) const { return distance(p); }
};

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, Vec2 radii);
// A segment a→b with radius ra at a and rb at b (a tapered limb).
Shape Capsule(Vec2 a, Vec2 b, float ra, float rb);
inline Shape Capsule(Vec2 a, Vec2 b, float r) { return Capsule(a, b, r, r); }
// A box of half size `half` about `centre`, turned by `radians`, with rounded corners.
Shape RoundBox(Vec2 centre, Vec2 half, float radius, float radians = 0.0F);
// A closed polygon (any winding), its corners rounded by `radius`.
Shape Polygon(std::vector<Vec2> points, float radius = 0.0F);
// A ring of the given mid radius and half thickness, from angle a0 to a1 (radians, clockwise
// from +x), with round ends.
Shape Arc(Vec2 centre, float radius, float halfThickness, float a0, float a1);

// The part of the plane above the line y = `y` (screen y grows downwards), to cut shapes with.
Shape Above(float y);
// The part of the plane below the line y = `y`.
Shape Below(float y);

Shape Union(const Shape& a, const Shape& b);
// A union with the seam filled by a blend of width k (pixels).
Shape SmoothUnion(const Shape& a, const Shape& b, float k);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& cut);
Shape Grow(const Shape& a, float by);
Shape Moved(const Shape& a, Vec2 by);
// The shape mirrored left to right about the vertical line x = `axisX`.
Shape MirroredX(const Shape& a, float axisX);
// The shape turned by `radians` and scaled by `scale` about `pivot`.
Shape Transformed(const Shape& a, Vec2 pivot, float radians, float scale);

}  // namespace tools
