/*
 * Checks the arithmetic, conversions, geometry helpers and printing of the two, three and four
 * component vectors. The tests share no state and can run in any order, each building its own
 * values and comparing them with results worked out by hand. Results expected to come out exactly
 * are compared with EXPECT_EQ, while those that pass through roots or trigonometry mostly use
 * IsNear or a tolerance. Where the direction of a result is free, the tests check only its length
 * and its angles to other vectors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <type_traits>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "tests/engine/math/math_test_util.h"

namespace engine {
namespace {

using test::IndexErrorMessage;
using test::IsNear;

TEST(VectorTest, IndexingReachesEachComponentAndRejectsOthers) {
    Vector3 v{1, 2, 3};
    v[2] = 7;
    EXPECT_EQ(v, (Vector3{1, 2, 7}));
    const Vector4 w{1, 2, 3, 4};
    EXPECT_EQ(w[3], 4);
    // The three bad indices are one past the end, a negative one and one past the end on a const
    // vector, so both bounds and the const access are covered. The message must name the type that
    // was indexed.
    EXPECT_EQ(IndexErrorMessage([] { Vector2 a; (void)a[2]; }), "Invalid Vector2 index!");
    EXPECT_EQ(IndexErrorMessage([] { Vector3 a; (void)a[-1]; }), "Invalid Vector3 index!");
    EXPECT_EQ(IndexErrorMessage([] { const Vector4 a; (void)a[4]; }), "Invalid Vector4 index!");
}

TEST(VectorTest, WideningConvertsImplicitlyAndNarrowingOnlyExplicitly) {
    Vector3 fromTwo = Vector2{1, 2};
    EXPECT_EQ(fromTwo, (Vector3{1, 2, 0}));
    EXPECT_EQ(Vector2(Vector3{1, 2, 3}), (Vector2{1, 2}));
    Vector4 fromThree = Vector3{1, 2, 3};
    // Widening fills the added components with 0, including w, so a converted vector does not get
    // w = 1.
    EXPECT_EQ(fromThree, (Vector4{1, 2, 3, 0}));
    Vector4 fromTwoToFour = Vector2{1, 2};
    EXPECT_EQ(fromTwoToFour, (Vector4{1, 2, 0, 0}));
    EXPECT_EQ(Vector3(Vector4{1, 2, 3, 4}), (Vector3{1, 2, 3}));
    EXPECT_EQ(Vector2(Vector4{1, 2, 3, 4}), (Vector2{1, 2}));
    // Mixed arithmetic happens in the wider type.
    EXPECT_EQ((Vector3{1, 2, 3} + Vector2{1, 1}), (Vector3{2, 3, 3}));
    // These fail the build rather than the run if a narrowing constructor loses its explicit. The
    // casts written out above must go on compiling.
    static_assert(!std::is_convertible_v<Vector3, Vector2>);
    static_assert(!std::is_convertible_v<Vector4, Vector3>);
}

TEST(VectorTest, ArithmeticIsComponentWise) {
    Vector3 v{1, 2, 3};
    EXPECT_EQ(v + Vector3::One(), (Vector3{2, 3, 4}));
    EXPECT_EQ(v - Vector3::One(), (Vector3{0, 1, 2}));
    EXPECT_EQ(-v, (Vector3{-1, -2, -3}));
    EXPECT_EQ(2.0f * v, v * 2.0f);
    EXPECT_EQ(v / 2.0f, (Vector3{0.5f, 1, 1.5f}));
    // Traced through both steps, {1, 2, 3} doubles to {2, 4, 6} and then loses one on each axis.
    v *= 2;
    v -= Vector3::One();
    EXPECT_EQ(v, (Vector3{1, 3, 5}));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), (Vector3{2, 6, 12}));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 3, 4}), (Vector3{1, 3, 3}));
    EXPECT_EQ(Vector4::Max({1, 5, 3, 0}, {2, 3, 4, -1}), (Vector4{2, 5, 4, 0}));
    EXPECT_FLOAT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10);
}

TEST(VectorTest, NormalizedGivesZeroBelowTheThreshold) {
    // The cut-off lies between these two lengths, 0.9e-5 and 1.1e-5. Below it the result is zero,
    // which avoids blowing rounding noise up into a unit vector.
    EXPECT_EQ((Vector3{0.9e-5f, 0, 0}.Normalized()), Vector3::Zero());
    EXPECT_TRUE(IsNear(Vector3{1.1e-5f, 0, 0}.Normalized(), Vector3::Right()));
    EXPECT_TRUE(IsNear(Vector3{3, 0, 4}.Normalized(), Vector3{0.6f, 0, 0.8f}));
    Vector2 v{0, -5};
    v.Normalize();
    EXPECT_EQ(v, Vector2::Down());
    // A zero vector stays zero instead of becoming NaN from a division by its length.
    EXPECT_EQ(Vector4{}.Normalized(), Vector4::Zero());
    EXPECT_FLOAT_EQ((Vector4{1, 1, 1, 1}).Magnitude(), 2);
}

TEST(VectorTest, CrossFollowsTheLeftHandedAxes) {
    // All three products follow the cycle Right, Up, Forward, where each axis crossed with the
    // next gives the third. Swapping the operands would negate the result.
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
}

TEST(VectorTest, AnglesAreInDegreesAndAccurateWhenSmall) {
    struct Case {
        Vector3 from, to;
        float expected;
    };
    // The inputs need not have unit length, and a zero vector gives 0. The last pair is the
    // accuracy check: the angle is about 0.001 radians, whose cosine is only 5e-7 below 1. A float
    // holds that difference in steps of about 6e-8, so an arc cosine would miss the 1e-4 degree
    // tolerance.
    const Case cases[] = {
        {Vector3::Right(), Vector3::Up(), 90},  {Vector3::Right(), {-2, 0, 0}, 180},
        {{1, 1, 0}, {3, 3, 0}, 0},              {Vector3::Zero(), Vector3::Right(), 0},
        {{1, 0, 0}, {1, 1, 1}, 54.7356f},       {{1, 0, 0}, {1, 1e-3f, 0}, 0.0572958f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, 1e-4f) << c.from << c.to;

    // The sign is that of the turn about the third argument: Cross(Forward, Right) points along
    // Up, so this turn is positive.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90, 1e-4f);
    // In two dimensions the positive turn is from Right to Up, so swapping the arguments changes
    // the sign but not the size.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::Up(), Vector2::Right()), 90, 1e-4f);
}

TEST(VectorTest, SlerpTurnsAlongTheArcAndLerpsTheLength) {
    // Direction and length are blended separately: half of the quarter turn, and a length halfway
    // from 2 to 4, which is 3. A plain Lerp would give {1, 0, 2}.
    EXPECT_TRUE(IsNear(Vector3::Slerp({2, 0, 0}, {0, 0, 4}, 0.5f), Vector3{1, 0, 1}.Normalized() * 3.0f));
    EXPECT_TRUE(IsNear(Vector3::Slerp({2, 0, 0}, {0, 0, 4}, 7.0f), Vector3{0, 0, 4}));
    // Twice the quarter turn from Right to Forward goes on to 180 degrees, while the clamped call
    // above stops at the target.
    EXPECT_TRUE(IsNear(Vector3::SlerpUnclamped(Vector3::Right(), Vector3::Forward(), 2.0f), Vector3::Left()));
    // Opposite directions swing through the horizontal, turning as a positive rotation about Up would.
    EXPECT_TRUE(IsNear(Vector3::Slerp(Vector3::Forward(), Vector3::Back(), 0.5f), Vector3::Right()));
    // Between Up and Down any horizontal direction is a valid midpoint, so only the length and the
    // right angle to Up are checked.
    const Vector3 halfTurn = Vector3::Slerp(Vector3::Up(), Vector3::Down(), 0.5f);
    EXPECT_NEAR(halfTurn.Magnitude(), 1, 1e-5f) << halfTurn;
    EXPECT_NEAR(Vector3::Dot(halfTurn, Vector3::Up()), 0, 1e-5f) << halfTurn;
}

TEST(VectorTest, RotateTowardsLimitsBothTurnAndLengthChange) {
    // The vectors are 90 degrees apart, so a turn of 30 leaves 60. The length wants to go from 1
    // to 2 but may change by only 0.25.
    Vector3 turned = Vector3::RotateTowards(Vector3::Forward(), {2, 0, 0}, 30, 0.25f);
    EXPECT_NEAR(Vector3::Angle(turned, Vector3::Forward()), 30, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(turned, Vector3::Right()), 60, 1e-3f);
    EXPECT_NEAR(turned.Magnitude(), 1.25f, 1e-5f);
    EXPECT_TRUE(IsNear(Vector3::RotateTowards(Vector3::Forward(), {2, 0, 0}, 1000, 1000), Vector3{2, 0, 0}));
    // Turning away stops at the opposite direction.
    EXPECT_TRUE(IsNear(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right(), -1000, 0), Vector3::Left()));
    // A zero vector has no direction to turn from, so it takes the target's direction and only its
    // length is limited.
    EXPECT_TRUE(IsNear(Vector3::RotateTowards(Vector3::Zero(), Vector3::Up(), 10, 0.5f), Vector3{0, 0.5f, 0}));
}

TEST(VectorTest, ProjectionReflectionAndClamping) {
    // The vector projected onto need not have unit length: 8 / 4 = 2 times {0, 2, 0} gives {0, 4,
    // 0}.
    EXPECT_TRUE(IsNear(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3{0, 4, 0}));
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::Zero()), Vector3::Zero());
    EXPECT_TRUE(IsNear(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), Vector3{3, 0, 5}));
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::Up()), (Vector3{1, 1, 0}));
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::Up()), (Vector2{1, 1}));
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
    EXPECT_TRUE(IsNear(Vector3::ClampMagnitude({0, 0, 10}, 2), Vector3{0, 0, 2}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2), (Vector3{0, 1, 0}));
    // The allowed step of 10 exceeds the distance of 5, so the target itself is returned and the
    // exact comparison holds.
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 10), (Vector2{3, 4}));
    EXPECT_TRUE(IsNear(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 2.5f), Vector3{1.5f, 2, 0}));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5);
}

TEST(VectorTest, OrthoNormalizeBuildsAUnitBasisEvenFromDegenerateInput) {
    Vector3 normal{0, 2, 0}, tangent{1, 1, 0};
    // The first vector keeps its direction and is only normalized. The second loses its part along
    // the first, so {1, 1, 0} becomes {1, 0, 0}.
    Vector3::OrthoNormalize(normal, tangent);
    EXPECT_TRUE(IsNear(normal, Vector3::Up()));
    EXPECT_TRUE(IsNear(tangent, Vector3::Right()));

    // Here t is parallel to n and b is zero, so nothing is left of either after removing the part
    // along n. Replacement directions must be found, and the checks ask only for unit lengths and
    // right angles.
    Vector3 n{0, 0, 3}, t{0, 0, 1}, b{0, 0, 0};
    Vector3::OrthoNormalize(n, t, b);
    for (const Vector3& v : {n, t, b}) EXPECT_NEAR(v.Magnitude(), 1, 1e-5f) << v;
    EXPECT_NEAR(Vector3::Dot(n, t), 0, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(n, b), 0, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(t, b), 0, 1e-5f);
}

TEST(VectorTest, SmoothDampReachesTheTargetWithoutPassingIt) {
    Vector3 position{0, 0, 0}, velocity;
    const Vector3 target{3, 0, 4};
    for (int frame = 0; frame < 300; ++frame) {
        // The velocity is read and updated by each call, so the caller must keep it between
        // frames. The 300 frames make 5 seconds, or 25 times the smoothing time.
        position = Vector3::SmoothDamp(position, target, velocity, 0.2f, math::kInfinity, 1.0f / 60.0f);
        // The path starts at the origin, so a positive dot product would mean that the position
        // had gone beyond the target along its direction.
        ASSERT_LE(Vector3::Dot(position - target, target), 1e-4f) << "frame " << frame;
    }
    EXPECT_TRUE(IsNear(position, target, 1e-3f));
}

TEST(VectorTest, PrintsWithTwoDecimals) {
    // These values are exact at two decimals, so the expected text does not depend on how ties are
    // rounded.
    std::ostringstream out;
    out << Vector2{1, 2} << ' ' << Vector3{1, 2.25f, -3} << ' ' << Vector4{0.5f, 0, 0, 1};
    EXPECT_EQ(out.str(), "(1.00, 2.00) (1.00, 2.25, -3.00) (0.50, 0.00, 0.00, 1.00)");
}

}  // namespace
}  // namespace engine
