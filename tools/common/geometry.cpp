/*
 * Builds shapes as a signed-distance closure paired with a bounding box. The primitives compute
 * the distance at a point directly, while the combinators call the closures of their operands and
 * adjust the point or the result. Operands are captured by copy, so a built shape outlives its
 * parts, and nesting makes a tree that one call walks down. The box must hold the whole inside,
 * because the painters scan that box, grown by a pixel, for samples.
 */
#include "tools/common/geometry.h"

#include <limits>
#include <utility>

namespace tools {

Shape Circle(Vec2 centre, float radius) {
    return {[=](Vec2 p) { return Length(p - centre) - radius; },
            {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}};
}

Shape Ellipse(Vec2 centre, Vec2 radii) {
    // A close approximation of the true distance (exact on the axes).
    return {[=](Vec2 p) {
                const Vec2 q = p - centre;
                // k0 is 1 on the outline and k1 measures how fast it changes, which turns the
                // ratio back into pixels. To the right of the centre on the x axis, k0 is x/rx and
                // k1 is x/rx², so the result is exactly x - rx.
                const float k0 = Length({q.x / radii.x, q.y / radii.y});
                const float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
                // Both lengths vanish at the centre, so the distance to the nearest edge replaces
                // the division.
                if (k1 <= 1e-6F) return -std::min(radii.x, radii.y);
                return k0 * (k0 - 1.0F) / k1;
            },
            {centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y}};
}

Shape Capsule(Vec2 a, Vec2 b, float ra, float rb) {
    const Box box{std::min(a.x - ra, b.x - rb), std::min(a.y - ra, b.y - rb), std::max(a.x + ra, b.x + rb),
                  std::max(a.y + ra, b.y + rb)};
    return {[=](Vec2 p) {
                const Vec2 ba = b - a;
                const float l2 = Dot(ba, ba);
                if (l2 < 1e-8F) return Length(p - a) - std::max(ra, rb);
                const float t = Clamp01(Dot(p - a, ba) / l2);
                return Length(p - (a + ba * t)) - Lerp(ra, rb, t);
            },
            box};
}

Shape RoundBox(Vec2 centre, Vec2 half, float radius, float radians) {
    const float reach = Length(half);
    return {[=](Vec2 p) {
                const Vec2 q0 = Rotated(p - centre, -radians);
                // The radius is taken out of the half size and given back at the end, so rounding
                // does not enlarge the box. With half (10, 5) and radius 2, a point 13 right of
                // the centre gives q = (5, -3) and distance 5 - 2 = 3.
                const Vec2 q{std::abs(q0.x) - half.x + radius, std::abs(q0.y) - half.y + radius};
                const Vec2 outside{std::max(q.x, 0.0F), std::max(q.y, 0.0F)};
                return Length(outside) + std::min(std::max(q.x, q.y), 0.0F) - radius;
            },
            {centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach}};
}

// Needs at least two points with no equal neighbours, since the squared edge length is a divisor.
Shape Polygon(std::vector<Vec2> points, float radius) {
    Box box{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
            std::numeric_limits<float>::lowest()};
    // The bounds must be read before the points are moved into the closure.
    for (const Vec2 v : points) box = box.United({v.x, v.y, v.x, v.y});
    return {[pts = std::move(points), radius](Vec2 p) {
                float d = Dot(p - pts[0], p - pts[0]);
                float s = 1.0F;
                for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i, ++i) {
                    const Vec2 e = pts[j] - pts[i];
                    const Vec2 w = p - pts[i];
                    const Vec2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
                    d = std::min(d, Dot(b, b));
                    const bool c0 = p.y >= pts[i].y;
                    const bool c1 = p.y < pts[j].y;
                    const bool c2 = e.x * w.y > e.y * w.x;
                    // An edge that crosses the ray from p flips the sign, so an odd number of
                    // crossings means inside, whichever way the points wind.
                    if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) s = -s;
                }
                return s * std::sqrt(d) - radius;
            },
            box.Grown(radius)};
}

Shape Arc(Vec2 centre, float radius, float halfThickness, float a0, float a1) {
    const Vec2 e0 = centre + Vec2{std::cos(a0), std::sin(a0)} * radius;
    const Vec2 e1 = centre + Vec2{std::cos(a1), std::sin(a1)} * radius;
    const float reach = radius + halfThickness;
    return {[=](Vec2 p) {
                const Vec2 q = p - centre;
                float a = std::atan2(q.y, q.x);
                // Bring the angle into [a0, a0 + 2π).
                while (a < a0) a += 2.0F * kPi;
                while (a >= a0 + 2.0F * kPi) a -= 2.0F * kPi;
                if (a <= a1) return std::abs(Length(q) - radius) - halfThickness;
                return std::min(Length(p - e0), Length(p - e1)) - halfThickness;
            },
            {centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach}};
}

Shape Above(float y) {
    return {[y](Vec2 q) { return q.y - y; }, {-1e4F, -1e4F, 1e4F, y}};
}

Shape Below(float y) {
    return {[y](Vec2 q) { return y - q.y; }, {-1e4F, y, 1e4F, 1e4F}};
}

Shape Union(const Shape& a, const Shape& b) {
    return {[a, b](Vec2 p) { return std::min(a(p), b(p)); }, a.bounds.United(b.bounds)};
}

Shape SmoothUnion(const Shape& a, const Shape& b, float k) {
    return {[a, b, k](Vec2 p) {
                const float da = a(p);
                const float db = b(p);
                // Beyond a difference of k this is the plain minimum. Where both distances are
                // equal, h is 0.5 and the result drops by k/4: with k = 4 and both at 0.5 it is
                // -0.5, so the seam fills.
                const float h = Clamp01(0.5F + 0.5F * (db - da) / k);
                return Lerp(db, da, h) - k * h * (1.0F - h);
            },
            a.bounds.United(b.bounds)};
}

Shape Intersect(const Shape& a, const Shape& b) {
    const Box box{std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
                  std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)};
    return {[a, b](Vec2 p) { return std::max(a(p), b(p)); }, box};
}

Shape Subtract(const Shape& a, const Shape& cut) {
    return {[a, cut](Vec2 p) { return std::max(a(p), -cut(p)); }, a.bounds};
}

Shape Grow(const Shape& a, float by) {
    return {[a, by](Vec2 p) { return a(p) - by; }, a.bounds.Grown(std::max(by, 0.0F))};
}

Shape Moved(const Shape& a, Vec2 by) {
    return {[a, by](Vec2 p) { return a(p - by); }, a.bounds.Shifted(by)};
}

Shape MirroredX(const Shape& a, float axisX) {
    return {[a, axisX](Vec2 p) {
                return a({2.0F * axisX - p.x, p.y});
            },
            {2.0F * axisX - a.bounds.x1, a.bounds.y0, 2.0F * axisX - a.bounds.x0, a.bounds.y1}};
}

Shape Transformed(const Shape& a, Vec2 pivot, float radians, float scale) {
    Box box{1e9F, 1e9F, -1e9F, -1e9F};
    for (const Vec2 corner : {Vec2{a.bounds.x0, a.bounds.y0}, Vec2{a.bounds.x1, a.bounds.y0},
                              Vec2{a.bounds.x0, a.bounds.y1}, Vec2{a.bounds.x1, a.bounds.y1}}) {
        const Vec2 q = pivot + Rotated(corner - pivot, radians) * scale;
        box = box.United({q.x, q.y, q.x, q.y});
    }
    // The point is carried back into the untransformed shape, and the distance is multiplied by
    // scale to be in output pixels again. At scale 2 a circle of radius 3 about the pivot, seen 8
    // pixels away, gives (4 - 3) * 2 = 2. The scale must be positive.
    return {
        [a, pivot, radians, scale](Vec2 p) { return a(pivot + Rotated(p - pivot, -radians) * (1.0F / scale)) * scale; },
        box};
}

}  // namespace tools
