// Rect, Bounds, Ray and Plane.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "tests/engine/math/math_test_util.h"

namespace engine {
namespace {

using test::IsNear;

TEST(RectTest, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
    const Rect rect{0, 0, 10, 5};
    struct Case {
        Vector2 point;
        bool inside;
    };
    // Each axis is half-open, here 0 <= x < 10 and 0 <= y < 5, so {10, 0} fails on x alone and {0,
    // 5} on y alone.
    const Case cases[] = {
        {{0, 0}, true},      {{5, 2.5f}, true},  {{9.999f, 4.999f}, true}, {{10, 0}, false},
        {{0, 5}, false},     {{10, 5}, false},   {{-0.001f, 1}, false},    {{5, -0.001f}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point;
    // Two rects tiling the plane share no point.
    const Rect right{10, 0, 10, 5};
    EXPECT_TRUE(right.Contains({10, 0}));
    // The ends are not swapped for a negative width: -0.5 lies between 0 and -1, yet no x
    // satisfies 0 <= x < -1. A zero-sized rect likewise refuses even its own position.
    EXPECT_FALSE((Rect{0, 0, -1, 1}).Contains({-0.5f, 0.5f}));
    EXPECT_FALSE((Rect{0, 0, 0, 0}).Contains({0, 0}));
}

TEST(RectTest, OverlapsNeedsSharedArea) {
    const Rect rect{0, 0, 10, 10};
    EXPECT_TRUE(rect.Overlaps({5, 5, 10, 10}));
    EXPECT_TRUE(rect.Overlaps({2, 2, 1, 1}));    // inside
    EXPECT_TRUE(rect.Overlaps({-5, -5, 20, 20}));  // around
    // The comparison is strict, unlike Bounds::Intersects. The other rect starts at x = 10 where
    // this one ends, so the shared width is 0.
    EXPECT_FALSE(rect.Overlaps({10, 0, 5, 5}));  // touching edge
    EXPECT_FALSE(rect.Overlaps({10, 10, 5, 5}));  // touching corner
    EXPECT_FALSE(rect.Overlaps({0, 11, 10, 10}));
}

TEST(RectTest, EdgesCornersAndNormalizedCoordinates) {
    Rect rect = Rect::MinMaxRect(1, 2, 5, 10);
    // The arguments are two corners, while the rect is compared as position and size: 5 - 1 = 4
    // wide and 10 - 2 = 8 high.
    EXPECT_EQ(rect, (Rect{1, 2, 4, 8}));
    EXPECT_EQ(rect.Center(), (Vector2{3, 6}));
    EXPECT_EQ(rect.Max(), (Vector2{5, 10}));
    // Moving one edge changes the size so that the opposite edge stays put: width goes from 4 to 5
    // here, and the next call cuts height from 8 to 2.
    rect.SetXMin(0);  // keeps xMax
    rect.SetYMax(4);  // keeps yMin
    EXPECT_EQ(rect, (Rect{0, 2, 5, 2}));
    rect.SetYMin(3);
    rect.SetXMax(1);
    EXPECT_EQ(rect, (Rect{0, 3, 1, 1}));
    EXPECT_EQ(rect.Position(), (Vector2{0, 3}));
    EXPECT_EQ(rect.Size(), (Vector2{1, 1}));

    const Rect screen{100, 50, 200, 100};
    EXPECT_EQ(Rect::NormalizedToPoint(screen, {0.5f, 0.25f}), (Vector2{200, 75}));
    // The normalized point is clamped to 0..1 first, so {2, -1} acts as {1, 0} and gives the
    // corner 100 + 200, 50 + 0.
    EXPECT_EQ(Rect::NormalizedToPoint(screen, {2, -1}), (Vector2{300, 50}));
    EXPECT_EQ(Rect::PointToNormalized(screen, {150, 150}), (Vector2{0.25f, 1}));
    // A rect without size has nothing to divide by, so both coordinates come out as 0 instead of
    // infinity or NaN.
    EXPECT_EQ(Rect::PointToNormalized(Rect{1, 1, 0, 0}, {5, 5}), (Vector2{0, 0}));
    EXPECT_EQ(testing::PrintToString(screen), "(x:100.00, y:50.00, width:200.00, height:100.00)");
}

TEST(BoundsTest, EncapsulateGrowsToIncludePointsAndBoxes) {
    // A zero size makes the box a single point, so the corners checked below come only from the
    // three points themselves.
    Bounds box({1, 1, 1}, Vector3::Zero());
    box.Encapsulate(Vector3{3, -1, 1});
    box.Encapsulate(Vector3{2, 0, 4});
    EXPECT_EQ(box.Min(), (Vector3{1, -1, 1}));
    EXPECT_EQ(box.Max(), (Vector3{3, 1, 4}));
    // This box spans -0.5 to 0.5 on each axis. It lowers min x and z, but min y stays at -1
    // because that is already lower.
    box.Encapsulate(Bounds({0, 0, 0}, {1, 1, 1}));
    EXPECT_EQ(box.Min(), (Vector3{-0.5f, -1, -0.5f}));
    EXPECT_EQ(box.Max(), (Vector3{3, 1, 4}));
    box.Encapsulate(Vector3{0, 0, 0});  // already inside: unchanged
    EXPECT_EQ(box.Max(), (Vector3{3, 1, 4}));

    // The size given to the constructor is the full size, not the extents.
    const Bounds b({0, 0, 0}, {2, 4, 6});
    EXPECT_EQ(b.extents, (Vector3{1, 2, 3}));
    EXPECT_EQ(b.Size(), (Vector3{2, 4, 6}));
    Bounds grown = b;
    // The amount is added to the full size, so each face moves out by 1, not by 2.
    grown.Expand(2);
    EXPECT_EQ(grown.Size(), (Vector3{4, 6, 8}));
    Bounds set;
    set.SetMinMax({-1, 0, 2}, {1, 4, 3});
    EXPECT_EQ(set, Bounds({0, 2, 2.5f}, {2, 4, 1}));
}

TEST(BoundsTest, ContainmentClosestPointAndDistance) {
    const Bounds box({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(box.Contains({1, 1, 1}));  // surface counts
    EXPECT_FALSE(box.Contains({1.001f, 0, 0}));
    EXPECT_EQ(box.ClosestPoint({0.5f, 0, 0}), (Vector3{0.5f, 0, 0}));
    EXPECT_EQ(box.ClosestPoint({3, 0.5f, -4}), (Vector3{1, 0.5f, -1}));
    // The offset to the closest point is 2 in x, 0 in y and 3 in z, and the squares are summed
    // without a root.
    EXPECT_FLOAT_EQ(box.SqrDistance({3, 0.5f, -4}), 4 + 9);
    EXPECT_EQ(box.SqrDistance({0.2f, 0.3f, 0.4f}), 0);
    EXPECT_TRUE(box.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces
    EXPECT_FALSE(box.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(box.Intersects(Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f})));
}

TEST(BoundsTest, IntersectRayReportsTheEntryDistance) {
    const Bounds box({0, 0, 0}, {2, 2, 2});
    struct Case {
        Vector3 origin, direction;
        bool hit;
        float distance;
    };
    // Distances are in world units whatever the length of the direction, so {0, 0, 10} still gives
    // 4 and not 0.4. The diagonal covers 4 on each axis, hence 4 * sqrt(3). The ray {1, 3, 0} has
    // already climbed to y = 12 when it reaches the face at x = -1. A zero direction hits only if
    // the origin is inside.
    const Case cases[] = {
        {{0, 0, -5}, Vector3::Forward(), true, 4},
        {{0, 0, -5}, {0, 0, 10}, true, 4},  // direction need not be unit length
        {{0, 0, -5}, Vector3::Back(), false, 0},
        {{0, 0, 5}, Vector3::Forward(), false, 0},  // box behind the origin
        {{0.5f, 0, 0}, Vector3::Right(), true, 0},  // starting inside
        {{0, 2, -5}, Vector3::Forward(), false, 0},  // parallel, outside the slab
        {{0, 1, -5}, Vector3::Forward(), true, 4},  // grazing the top face
        {{-5, -5, -5}, {1, 1, 1}, true, 4 * std::sqrt(3.0f)},
        {{-5, 0, 0}, {1, 3, 0}, false, 0},  // passes above
        {{0, 0, 0}, Vector3::Zero(), true, 0},
        {{0, 0, -5}, Vector3::Zero(), false, 0},
    };
    for (const auto& c : cases) {
        // The start value differs from every expected one, so the check on distance also proves
        // that a miss writes 0.
        float distance = -1;
        EXPECT_EQ(box.IntersectRay(c.origin, c.direction, distance), c.hit) << c.origin << c.direction;
        EXPECT_NEAR(distance, c.distance, 1e-4f) << c.origin << c.direction;
    }
}

TEST(RayTest, DirectionIsNormalised) {
    const Ray ray({1, 2, 3}, {0, 0, 5});
    EXPECT_EQ(ray.direction, Vector3::Forward());
    // With the unit direction, 2 means two units: z = 3 + 2 rather than 3 + 2 * 5.
    EXPECT_EQ(ray.GetPoint(2), (Vector3{1, 2, 5}));
    EXPECT_EQ(Ray().direction, Vector3::Forward());
    EXPECT_EQ(testing::PrintToString(ray), "Origin: (1.00, 2.00, 3.00), Dir: (0.00, 0.00, 1.00)");
}

TEST(PlaneTest, RaycastGivesSignedDistanceAlongTheRay) {
    const Plane ground(Vector3::Up(), Vector3{0, 1, 0});
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    // The return value is needed as well as the distance: 0 comes with true when the ray starts on
    // the plane and with false when it runs parallel. The slanted ray drops 4 while moving 4
    // sideways, so it travels 4 * sqrt(2).
    const Case cases[] = {
        {{{0, 5, 0}, Vector3::Down()}, true, 4},
        {{{3, -2, 7}, Vector3::Up()}, true, 3},  // from below also hits
        {{{0, 5, 0}, {1, -1, 0}}, true, 4 * std::sqrt(2.0f)},
        {{{0, 5, 0}, Vector3::Up()}, false, -4},  // plane behind
        {{{0, 5, 0}, Vector3::Right()}, false, 0},  // parallel
        {{{2, 1, 2}, Vector3::Down()}, true, 0},  // starting on the plane
    };
    for (const auto& c : cases) {
        float enter = 99;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit) << c.ray;
        EXPECT_NEAR(enter, c.enter, 1e-5f) << c.ray;
    }
}

TEST(PlaneTest, SidesDistancesAndConstruction) {
    // The normal is scaled to unit length before the distance is taken as -Dot(normal, point),
    // which gives -1 and not -2.
    const Plane plane({0, 2, 0}, Vector3{0, 1, 0});
    EXPECT_EQ(plane.normal, Vector3::Up());
    EXPECT_EQ(plane.distance, -1);
    // The signed distance is Dot(normal, point) + distance, here 3 - 1 = 2.
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint({5, 3, 5}), 2);
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint({5, -3, 5}), -4);
    EXPECT_TRUE(plane.GetSide({0, 1.5f, 0}));
    // A point exactly on the plane does not count as being on the positive side.
    EXPECT_FALSE(plane.GetSide({0, 1, 0}));
    EXPECT_EQ(plane.ClosestPointOnPlane({4, 7, -2}), (Vector3{4, 1, -2}));
    EXPECT_EQ(Plane(Vector3::Down(), 3.0f).GetDistanceToPoint({0, 3, 0}), 0);

    // The order of the points decides which way the normal faces: the edges from the first point
    // are Forward and Right, and Cross(Forward, Right) is Up.
    const Plane through(Vector3{0, 2, 0}, Vector3{0, 2, 1}, Vector3{1, 2, 0});
    EXPECT_TRUE(IsNear(through.normal, Vector3::Up()));
    EXPECT_FLOAT_EQ(through.distance, -2);
}

}  // namespace
}  // namespace engine
