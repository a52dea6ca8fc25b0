/*
 * Checks the vector, rect, camera, number and bit-mask helpers of UtilityExtensions against
 * literal expected values. Results that are exact in binary are compared with EXPECT_EQ, while
 * those that pass through sines, roots or divisions get a tolerance. The random helpers draw from
 * the engine's shared generator, so their tests seed it, draw the expected numbers by hand, seed
 * it again and then call the helper. Only the camera tests need the engine fixture, because they
 * create a scene object and set the screen size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/utility_extensions.h"
#include "engine/core/scene_object.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "support/engine_fixture.h"

namespace UE = velmora::UtilityExtensions;
using engine::Rect;
using engine::Vector3;

namespace {

TEST(VectorHelpers, WithReplacesOneComponent) {
    const Vector3 v(1, 2, 3);
    EXPECT_EQ(UE::WithX(v, 9), Vector3(9, 2, 3));
    EXPECT_EQ(UE::WithY(v, 9), Vector3(1, 9, 3));
    EXPECT_EQ(UE::WithZ(v, 9), Vector3(1, 2, 9));
    // The 2D forms stay 2D.
    EXPECT_EQ(UE::WithX(engine::Vector2(1, 2), 9), engine::Vector2(9, 2));
}

TEST(VectorHelpers, RectWithKeepsTheOtherThreeValues) {
    const Rect r(1, 2, 10, 20);
    EXPECT_EQ(UE::WithX(r, 5), Rect(5, 2, 10, 20));
    EXPECT_FLOAT_EQ(UE::WithX(r, 5).xMax(), 15.0f);  // the right edge moves with x
    EXPECT_EQ(UE::WithY(r, 5), Rect(1, 5, 10, 20));
    EXPECT_EQ(UE::WithWidth(r, 5), Rect(1, 2, 5, 20));
    EXPECT_EQ(UE::WithHeight(r, 5), Rect(1, 2, 10, 5));
}

TEST(VectorHelpers, ScaledAndSwaps) {
    const Vector3 v(1, 2, 3);
    EXPECT_EQ(UE::Scaled(v, Vector3(2, -1, 0.5f)), Vector3(2, -2, 1.5f));
    EXPECT_EQ(UE::SwapXY(v), Vector3(2, 1, 3));
    EXPECT_EQ(UE::SwapYZ(v), Vector3(1, 3, 2));
    EXPECT_EQ(UE::SwapXZ(v), Vector3(3, 2, 1));
}

TEST(VectorHelpers, RotateAppliesZThenXThenY) {
    // A quarter turn about y takes Forward to Right. The comparison is approximate because the
    // sine and cosine of 90 degrees are not exact in float.
    EXPECT_TRUE(engine::ApproximatelyEqual(UE::Rotate(Vector3::Forward(), Vector3(0, 90, 0)), Vector3::Right()));
    // z first turns Right to Up, then x turns Up to Forward; the other order would give Up.
    EXPECT_TRUE(engine::ApproximatelyEqual(UE::Rotate(Vector3::Right(), Vector3(90, 0, 90)), Vector3::Forward()));
    EXPECT_TRUE(engine::ApproximatelyEqual(UE::Rotate(Vector3(1, 2, 3), Vector3()), Vector3(1, 2, 3)));
}

TEST(VectorHelpers, MostSignificantAxisTiesGoToTheLaterAxis) {
    struct Case {
        Vector3 in, expected;
    };
    // The component with the largest absolute value keeps its sign and the others become 0. In {2,
    // -2, 1} the sizes of x and y tie at 2, so the later axis wins and the result is {0, -2, 0}.
    const Case cases[] = {
        {{-3, 2, 1}, {-3, 0, 0}}, {{1, -2, 1}, {0, -2, 0}}, {{0, 0, -5}, {0, 0, -5}},
        {{1, 1, 0}, {0, 1, 0}},   {{1, 0, 1}, {0, 0, 1}},   {{0, 1, 1}, {0, 0, 1}},
        {{1, 1, 1}, {0, 0, 1}},   {{2, -2, 1}, {0, -2, 0}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UE::MostSignificantAxis(c.in), c.expected) << c.in;
}

TEST(VectorHelpers, DistanceToLineIsToTheUnclampedLine) {
    struct Case {
        Vector3 p;
        float distance, t;
        Vector3 closest;
    };
    // The line runs along x with length 2, and t counts in units of b - a from a. A point at x = 3
    // therefore gives t = 3 / 2 = 1.5, and one at x = -2 gives t = -1; neither is clamped to 0..1.
    const Vector3 a(0, 0, 0), b(2, 0, 0);
    const Case cases[] = {
        {{0, 1, 0}, 1, 0, {0, 0, 0}},
        {{3, 1, 0}, 1, 1.5f, {3, 0, 0}},    // beyond b
        {{-2, 0, 3}, 3, -1, {-2, 0, 0}},    // before a
        {{1, 0, 0}, 0, 0.5f, {1, 0, 0}},    // on the segment
    };
    for (const Case& c : cases) {
        float t = 0;
        Vector3 closest;
        EXPECT_FLOAT_EQ(UE::DistanceToLine(c.p, a, b, t, closest), c.distance) << c.p;
        EXPECT_FLOAT_EQ(t, c.t) << c.p;
        EXPECT_TRUE(engine::ApproximatelyEqual(closest, c.closest)) << c.p;
        // The precalculated form takes the direction b - a where the other takes the point b. The
        // direction is passed unnormalised, since t would otherwise be a length instead of a
        // fraction, and both forms must agree to the last bit.
        float t2 = 0;
        Vector3 closest2;
        EXPECT_FLOAT_EQ(UE::DistanceToLinePrecalc(c.p, a, b - a, t2, closest2), c.distance);
        EXPECT_EQ(t2, t);
        EXPECT_EQ(closest2, closest);
    }
    // A line whose direction is not a unit vector nor along an axis.
    float t = 0;
    Vector3 closest;
    // Here the direction is (2, 2, 0) and the point lies at (-1, 1, 0) from the start. Their dot
    // product is 0, so t is 0, the closest point is the start itself and the distance is sqrt(1 +
    // 1).
    EXPECT_FLOAT_EQ(UE::DistanceToLine(Vector3(0, 2, 0), Vector3(1, 1, 0), Vector3(3, 3, 0), t, closest),
                    std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(t, 0.0f);
}

// Two equal points give a zero direction, and 0 / 0 for t is not a number, which carries on into
// the closest point and the distance. Nothing is thrown, so a caller that may pass equal points
// has to check for this itself.
TEST(VectorHelpers, DistanceToLineThroughOnePointIsNotANumber) {
    float t = 0;
    Vector3 closest;
    const float d = UE::DistanceToLine(Vector3(1, 1, 1), Vector3(2, 2, 2), Vector3(2, 2, 2), t, closest);
    EXPECT_TRUE(std::isnan(d));
    EXPECT_TRUE(std::isnan(t));
    EXPECT_TRUE(std::isnan(closest.x));
}

TEST(VectorHelpers, RandomEachDrawsEachAxisInOrderWithinItsRange) {
    // The helper must take its draws in the order x, y, z, each from minus the component to the
    // component. For z = -3 that means the range (3, -3), with its ends reversed. Another order of
    // draws or of ends would give different numbers from the same seed.
    engine::Random::Seed(11);
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(-20.0f, 20.0f);
    const float z = engine::Random::Range(3.0f, -3.0f);
    engine::Random::Seed(11);
    EXPECT_EQ(UE::RandomEach(Vector3(1, 20, -3)), Vector3(x, y, z));

    // A negative component limits the size just as a positive one does, and a zero component gives
    // exactly 0.
    engine::Random::Seed(3);
    for (int i = 0; i < 200; ++i) {
        const Vector3 r = UE::RandomEach(Vector3(1, -2, 0));
        EXPECT_LE(std::fabs(r.x), 1.0f);
        EXPECT_LE(std::fabs(r.y), 2.0f);
        EXPECT_EQ(r.z, 0.0f);
    }
}

TEST(VectorHelpers, RandomInteriorPointLiesInTheBox) {
    const engine::Bounds box(Vector3(10, -5, 2), Vector3(2, 4, 0));  // size, so extents (1, 2, 0)
    engine::Random::Seed(5);
    // Each draw is an offset within the extents, added to the centre: x falls in 9 to 11, y in -7
    // to -3, and z is exactly 2.
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(-2.0f, 2.0f);
    const float z = engine::Random::Range(0.0f, 0.0f);
    engine::Random::Seed(5);
    EXPECT_EQ(UE::RandomInteriorPoint(box), Vector3(10 + x, -5 + y, 2 + z));
    // The box has no depth, so each point lies on its z faces. The check passes only while
    // Contains counts the boundary as inside.
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(box.Contains(UE::RandomInteriorPoint(box)));
}

TEST(VectorHelpers, ToDetailStringUsesTheGeneralFloatForm) {
    EXPECT_EQ(UE::ToDetailString(Vector3(1.5f, 0, -2)), "1.5, 0, -2");
    EXPECT_EQ(UE::ToDetailString(Vector3(0.1f, 1e7f, 1234567)), "0.1, 1E+07, 1234567");
}

TEST(VectorHelpers, ToPrettyString) {
    struct Case {
        Vector3 v;
        std::string name;
        int decimals;
        std::string expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.125 and 0.375 are exact in binary, so they are true ties and round to 0.13 and 0.38. A
    // negative number of decimals acts as 0, a name such as {0} is copied as it stands instead of
    // being treated as a placeholder, and 1e30f prints all the digits of the nearest float.
    const Case cases[] = {
        {{1, 2.5f, -3}, "", 2, "(1.00, 2.50, -3.00)"},
        {{1, 2.5f, -3}, "pos", 2, "pos=(1.00, 2.50, -3.00)"},
        {{2.5f, -2.5f, 0.125f}, "", 0, "(3, -3, 0)"},          // halves away from zero
        {{0.125f, 0.375f, 9.995f}, "", 2, "(0.13, 0.38, 9.99)"},  // 9.995f lies just below 9.995
        {{9.9996f, -99.9996f, 0}, "", 3, "(10.000, -100.000, 0.000)"},
        {{-0.001f, -0.4f, 0}, "", 2, "(0.00, -0.40, 0.00)"},    // no sign on a rounded zero
        {{1, 2, 3}, "", -2, "(1, 2, 3)"},
        {{1, 2, 3}, "{0}", 1, "{0}=(1.0, 2.0, 3.0)"},
        {{nan, 1e30f, 0}, "", 1, "(NaN, 1000000015047466219876688855040.0, 0.0)"},
    };
    for (const Case& c : cases) EXPECT_EQ(UE::ToPrettyString(c.v, c.name, c.decimals), c.expected);
    EXPECT_EQ(UE::ToPrettyString(Vector3(1, 2, 3)), "(1.00, 2.00, 3.00)");
}

class CameraHelpers : public engine::testing::EngineTest {};

TEST_F(CameraHelpers, UnitSizesOfOrthographicAndPerspectiveCameras) {
    auto& camera = engine::SceneObject::Create("Camera").AddComponent<engine::Camera>();
    engine::Screen::SetSize(1920, 1080);
    camera.orthographic = true;
    camera.orthographicSize = 5;
    // orthographicSize is half the visible height, so 5 gives 10. The second argument of the
    // pointer form makes no difference to an orthographic camera.
    EXPECT_FLOAT_EQ(UE::UnitHeight(camera), 10.0f);
    EXPECT_FLOAT_EQ(UE::UnitHeight(&camera, 100.0f), 10.0f);
    EXPECT_FLOAT_EQ(UE::UnitWidth(camera), 10.0f * 1920.0f / 1080.0f);
    // Width is height times the screen's aspect ratio at the time of the call: 10 * 600 / 800 =
    // 7.5.
    engine::Screen::SetSize(600, 800);
    EXPECT_FLOAT_EQ(UE::UnitWidth(&camera, -3.0f), 7.5f);

    // Without a second argument a perspective camera has no single unit size, and both helpers
    // answer 0.
    camera.orthographic = false;
    EXPECT_EQ(UE::UnitHeight(camera), 0.0f);
    EXPECT_EQ(UE::UnitWidth(camera), 0.0f);

    // The cast gives the null a camera pointer type, which selects the pointer overload.
    EXPECT_THROW(UE::UnitHeight(static_cast<const engine::Camera*>(nullptr)), engine::NullReference);
    EXPECT_THROW(UE::UnitWidth(static_cast<const engine::Camera*>(nullptr)), engine::NullReference);
}

TEST_F(CameraHelpers, CameraIsARegisteredComponent) {
    const engine::Type* type = engine::Registry::Find("Camera");
    // Stops the test here on a failed lookup, because the lines below dereference `type`.
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->IsAssignableTo(engine::TypeOf<engine::SwitchableComponent>()));
    for (const char* field : {"orthographic", "orthographicSize", "fieldOfView"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
}

TEST(NumberHelpers, Squared) {
    EXPECT_EQ(UE::Squared(-1.5f), 2.25f);
    EXPECT_EQ(UE::Squared(-4), 16);
    // 46340 is the largest int whose square still fits. One more gives 2147488281, which less 2^32
    // is -2147479015, and 65536 squared is 2^32 itself, whose low 32 bits are 0.
    EXPECT_EQ(UE::Squared(46340), 2147395600);
    EXPECT_EQ(UE::Squared(46341), -2147479015);  // wraps around
    EXPECT_EQ(UE::Squared(65536), 0);
}

TEST(NumberHelpers, Near) {
    EXPECT_TRUE(UE::Near(1.0f, 1.5f, 0.5f));  // the range is inclusive
    EXPECT_TRUE(UE::Near(2.0f, 1.5f, 0.5f));
    EXPECT_FALSE(UE::Near(2.01f, 1.5f, 0.5f));
    // A negative range matches nothing, not even two equal values, because 0 is greater than -0.1.
    EXPECT_FALSE(UE::Near(1.0f, 1.0f, -0.1f));
}

TEST(NumberHelpers, BetweenExclusive) {
    struct Case {
        int t, a, b;
        bool expected;
    };
    // The ends may come in either order and are both excluded, so equal ends leave nothing between
    // them.
    const Case cases[] = {{5, 5, 9, false}, {9, 5, 9, false}, {6, 5, 9, true}, {6, 9, 5, true},
                          {4, 5, 9, false}, {5, 5, 5, false}, {-1, 0, -2, true}};
    for (const Case& c : cases)
        EXPECT_EQ(UE::BetweenExclusive(c.t, c.a, c.b), c.expected) << c.t << " " << c.a << " " << c.b;
    EXPECT_FALSE(UE::BetweenExclusive(0.5f, 0.5f, 1.0f));
    EXPECT_TRUE(UE::BetweenExclusive(0.50001f, 1.0f, 0.5f));
    EXPECT_FALSE(UE::BetweenExclusive(1.0f, 1.0f, 0.5f));
}

TEST(NumberHelpers, BitMasks) {
    struct Highest {
        int mask, expected;
    };
    // The result is the index of the highest set bit: 15 has bits 0 to 3 and gives 3. An empty
    // mask and the negative masks here give 0, the same answer as mask 1, so a caller cannot tell
    // these cases apart by the result.
    const Highest highest[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {8, 3}, {15, 3}, {0x40000000, 30},
                               {0x7fffffff, 30}, {-1, 0}, {std::numeric_limits<int>::min(), 0}};
    for (const Highest& h : highest) EXPECT_EQ(UE::BitMaskHighest(h.mask), h.expected) << h.mask;

    struct Contains {
        int mask, value;
        bool expected;
    };
    // The value is itself a mask, and all its bits must be present: 6 (110) contains 4 (100) but
    // not 5 (101). The value 0 asks for no bits and is therefore contained.
    const Contains contains[] = {{6, 4, true}, {6, 5, false}, {6, 6, true}, {6, 0, true},
                                 {0, 1, false}, {7, 6, true}, {-1, 12, true}};
    for (const Contains& c : contains)
        EXPECT_EQ(UE::BitMaskContains(c.mask, c.value), c.expected) << c.mask << " " << c.value;

    // Adding and removing work bit by bit, not by arithmetic: adding 4 to 6 changes nothing, and
    // removing 2 from 5 leaves 5, where a subtraction would give 3.
    EXPECT_EQ(UE::BitMaskAdd(4, 3), 7);
    EXPECT_EQ(UE::BitMaskAdd(6, 4), 6);
    EXPECT_EQ(UE::BitMaskRemove(7, 2), 5);
    EXPECT_EQ(UE::BitMaskRemove(5, 2), 5);
    EXPECT_TRUE(UE::BitMaskContains(UE::BitMaskAdd(0, 8), 8));
    EXPECT_FALSE(UE::BitMaskContains(UE::BitMaskRemove(15, 8), 8));
}

}  // namespace
