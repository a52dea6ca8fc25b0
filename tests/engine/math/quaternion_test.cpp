/*
 * Checks that quaternions turn vectors the expected way and that the ways of building, combining,
 * blending and reading them agree. Most tests apply a rotation to a known direction or compare it
 * with an AngleAxis result, which the first test ties to the left-handed convention. A quaternion
 * and its negation are the same rotation, and IsNear accepts either sign, while EXPECT_EQ does
 * not. Angles are in degrees throughout.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/math_test_util.h"

namespace engine {
namespace {

using test::IsNear;

TEST(QuaternionTest, PositiveAnglesFollowTheLeftHandedRule) {
    struct Case {
        Quaternion rotation;
        Vector3 input, expected;
    };
    // The axis need not have unit length, as (0, 5, 0) shows, and a zero axis gives no rotation at
    // all. A turn of 120 degrees about (1, 1, 1) passes the axes round in a cycle, x to y to z, so
    // Right ends at Up.
    const Case cases[] = {
        {Quaternion::AngleAxis(90, Vector3::Up()), Vector3::Forward(), Vector3::Right()},
        {Quaternion::AngleAxis(90, Vector3::Up()), Vector3::Right(), Vector3::Back()},
        {Quaternion::AngleAxis(90, Vector3::Right()), Vector3::Forward(), Vector3::Down()},
        {Quaternion::AngleAxis(90, Vector3::Forward()), Vector3::Right(), Vector3::Up()},
        {Quaternion::AngleAxis(-90, {0, 5, 0}), Vector3::Forward(), Vector3::Left()},
        {Quaternion::AngleAxis(120, {1, 1, 1}), Vector3::Right(), Vector3::Up()},
        {Quaternion::AngleAxis(45, Vector3::Zero()), {1, 2, 3}, {1, 2, 3}},
    };
    for (const auto& c : cases) EXPECT_TRUE(IsNear(c.rotation * c.input, c.expected)) << c.rotation;
}

TEST(QuaternionTest, ProductAppliesTheRightOperandFirst) {
    const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::Up());
    const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::Right());
    // Pitch takes Forward to Down, which yaw leaves alone; the other order ends at Right.
    EXPECT_TRUE(IsNear(yaw * pitch * Vector3::Forward(), Vector3::Down()));
    // Yaw takes Forward to Right first; Right is the axis of the pitch, which therefore leaves it
    // alone.
    EXPECT_TRUE(IsNear(pitch * yaw * Vector3::Forward(), Vector3::Right()));
    // Rotating by the product must equal rotating in two steps, also for a vector that lies on no
    // axis.
    EXPECT_TRUE(IsNear((yaw * pitch) * Vector3{1, 2, 3}, yaw * (pitch * Vector3{1, 2, 3})));
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // Z first turns Up to Left, then Y turns Left to Forward; any other order ends elsewhere.
    EXPECT_TRUE(IsNear(Quaternion::Euler(0, 90, 90) * Vector3::Up(), Vector3::Forward()));
    // X first tips Forward down, then Y swings the result round.
    EXPECT_TRUE(IsNear(Quaternion::Euler(90, 90, 0) * Vector3::Forward(), Vector3::Down()));
    // X tips Up to Forward, then Y turns Forward to Right.
    EXPECT_TRUE(IsNear(Quaternion::Euler(90, 90, 0) * Vector3::Up(), Vector3::Right()));
    // A positive pitch lowers the nose: y = -sin 30 = -0.5 and z = cos 30, the square root of
    // 0.75.
    EXPECT_TRUE(IsNear(Quaternion::Euler(30, 0, 0) * Vector3::Forward(), Vector3{0, -0.5f, std::sqrt(0.75f)}));
    EXPECT_TRUE(IsNear(Quaternion::Euler({0, 0, 30}) * Vector3::Right(), Vector3{std::sqrt(0.75f), 0.5f, 0}));
}

TEST(QuaternionTest, EulerAnglesRoundTripIncludingGimbalLock) {
    struct Case {
        Vector3 input;
        // Whether EulerAngles returns the input itself (mod 360) rather than another triple for the rotation.
        bool sameAngles;
    };
    // A pitch beyond 90 degrees has another triple for the same rotation: (120, 0, 0) equals (60,
    // 180, 180). At a pitch of 90 the y and z turns share one axis and only their combination
    // survives, so (90, 30, 40) can come back as y = 30 - 40 = -10, reported as 350, with z = 0.
    const Case cases[] = {
        {{0, 0, 0}, true},      {{10, 20, 30}, true},   {{-10, -20, -30}, true}, {{45, 180, 270}, true},
        {{89, 10, 20}, true},   {{-89, 350, 5}, true},  {{0, 359.5f, 0}, true},  {{30, -170, 100}, true},
        {{120, 0, 0}, false},   {{200, 45, 10}, false}, {{90, 30, 0}, false},    {{-90, 30, 0}, false},
        {{90, 30, 40}, false},  {{-90, 0, 60}, false},  {{270, 10, 10}, false},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::Euler(c.input);
        const Vector3 angles = q.EulerAngles();
        // Every angle must be in the half-open range from 0 to 360, so an input of -10 comes back
        // as 350 and 360 itself is not allowed.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f) << c.input << " gave " << angles;
            EXPECT_LT(angles[i], 360.0f) << c.input << " gave " << angles;
        }
        // This must hold for each row, including those whose angles come back different: the
        // triple may change, but the rotation may not.
        EXPECT_TRUE(IsNear(Quaternion::Euler(angles), q, 2e-4f)) << c.input << " gave " << angles;
        if (c.sameAngles) {
            // DeltaAngle compares modulo 360, so 350 matches an input of -10.
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(math::DeltaAngle(angles[i], c.input[i]), 0, 2e-3f) << c.input << " gave " << angles;
        }
        // Pitch stays within [-90, 90]; at the poles all of the heading is reported as y.
        EXPECT_TRUE(angles.x <= 90.0f + 1e-3f || angles.x >= 270.0f - 1e-3f) << c.input << " gave " << angles;
        // Wrapping the input first finds the poles however they are written; 270 becomes -90 and
        // counts as one.
        if (std::fabs(math::DeltaAngle(0, c.input.x)) == 90.0f) {
            EXPECT_EQ(angles.z, 0.0f) << c.input;
        }
    }
}

TEST(QuaternionTest, LookRotationPointsForwardWithUpAsCloseAsPossible) {
    struct Case {
        Vector3 forward, up;
    };
    // The forward vectors are not all unit length, and up need not be perpendicular to forward:
    // with Forward and (0, 1, 1) the part of up along forward is dropped and (0, 1, 0) remains.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Up()}, {Vector3::Right(), Vector3::Up()},  {{0, 0, -3}, Vector3::Up()},
        {{1, 2, 3}, Vector3::Up()},          {Vector3::Forward(), {0, 1, 1}},    {Vector3::Forward(), Vector3::Right()},
        {{0, -1, 1}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        const Vector3 forward = c.forward.Normalized();
        EXPECT_TRUE(IsNear(q * Vector3::Forward(), forward)) << c.forward << c.up;
        // Forward is met exactly, and up only as far as that allows: its projection on the plane
        // perpendicular to forward is the closest direction left.
        EXPECT_TRUE(IsNear(q * Vector3::Up(), Vector3::ProjectOnPlane(c.up, forward).Normalized())) << c.forward << c.up;
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f);
    }
    // With up left to its default, looking back is a half turn about the vertical, so the object
    // does not end upside down.
    EXPECT_TRUE(IsNear(Quaternion::LookRotation(Vector3::Back()), Quaternion::AngleAxis(180, Vector3::Up())));
}

TEST(QuaternionTest, LookRotationCopesWithDegenerateInput) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Forward parallel to up: the shortest turn from Forward.
    for (const Vector3& forward : {Vector3::Up(), Vector3::Down(), Vector3{0, 5, 0}}) {
        const Quaternion q = Quaternion::LookRotation(forward, Vector3::Up());
        EXPECT_TRUE(IsNear(q * Vector3::Forward(), forward.Normalized())) << forward;
        // Up gives no hint about roll here, so the result is pinned to what FromToRotation
        // returns; a change to either function can fail this line.
        EXPECT_TRUE(IsNear(q, Quaternion::FromToRotation(Vector3::Forward(), forward))) << forward;
    }
    // A zero up vector must not spoil the aim; only the direction of forward is required here.
    EXPECT_TRUE(IsNear(Quaternion::LookRotation(Vector3::Right(), Vector3::Zero()) * Vector3::Forward(),
                       Vector3::Right()));
}

TEST(QuaternionTest, FromToRotationTakesTheShortestArc) {
    struct Case {
        Vector3 from, to;
    };
    // Besides ordinary pairs, the table holds vectors of different length in the same direction,
    // exact opposites, for which the cross product vanishes and an axis has to be chosen, and a
    // pair just short of opposite.
    const Case cases[] = {
        {Vector3::Right(), Vector3::Up()}, {Vector3::Forward(), {1, 1, 0}}, {{1, 2, 3}, {-3, 0.5f, 2}},
        {Vector3::Up(), {0, 3, 0}},        {Vector3::Forward(), Vector3::Back()}, {Vector3::Up(), Vector3::Down()},
        {Vector3::Right(), Vector3::Left()}, {{1, 2, 3}, {-2, -4, -6}}, {{1, 0, 0}, {-1, 1e-4f, 0}},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f) << c.from << c.to;
        EXPECT_TRUE(IsNear(q * c.from.Normalized(), c.to.Normalized())) << c.from << c.to << " by " << q;
        // No rotation between two directions can be smaller than the angle between them, so
        // equality shows that no extra spin about the target direction was added.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 1e-2f);
    }
    // Nearly opposite directions still map exactly (the rotation axis must not drown in rounding).
    const Vector3 from = Vector3{1, 2, 3}.Normalized();
    // The cross product gives a unit vector perpendicular to from. Adding a small multiple of it
    // to -from makes a target that misses the exact opposite by about offset radians.
    const Vector3 side = Vector3::Cross(from, {0.3f, -1, 0.2f}).Normalized();
    for (float offset : {1e-3f, 1e-4f, 3e-5f}) {
        const Vector3 to = (side * offset - from).Normalized();
        // With an offset of 3e-5, 1 plus the dot product is about 4.5e-10, far below the float
        // spacing near 1, so a formula built on that sum loses the axis. The tolerance of 2e-6 is
        // smaller than each offset, so treating the pair as exact opposites would fail too.
        EXPECT_TRUE(IsNear(Quaternion::FromToRotation(from, to) * from, to, 2e-6f)) << offset;
    }
    // Turning round keeps the vertical where it can.
    EXPECT_TRUE(IsNear(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Up(), Vector3::Up()));
    // A zero vector has no direction to turn from, so the answer is no rotation.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(QuaternionTest, SlerpAndLerpFollowTheShorterArc) {
    const Quaternion quarter = Quaternion::AngleAxis(90, Vector3::Up());
    EXPECT_TRUE(IsNear(Quaternion::Slerp(Quaternion::Identity(), quarter, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())));
    EXPECT_TRUE(IsNear(Quaternion::Slerp(Quaternion::Identity(), quarter, 0.25f),
                       Quaternion::AngleAxis(22.5f, Vector3::Up())));
    // Lerp is compared only at the midpoint, where symmetry makes it agree with Slerp. At other
    // fractions a normalized linear blend does not turn at a constant rate.
    EXPECT_TRUE(IsNear(Quaternion::Lerp(Quaternion::Identity(), quarter, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())));
    // 270 one way is 90 the other.
    const Quaternion threeQuarters = Quaternion::AngleAxis(270, Vector3::Up());
    EXPECT_TRUE(IsNear(Quaternion::Slerp(Quaternion::Identity(), threeQuarters, 0.5f),
                       Quaternion::AngleAxis(-45, Vector3::Up())));
    // Slerp clamps t = 3 to 1 and stops at the quarter turn, while SlerpUnclamped with t = 2
    // carries on to 180 degrees.
    EXPECT_TRUE(IsNear(Quaternion::Slerp(Quaternion::Identity(), quarter, 3.0f), quarter));
    EXPECT_TRUE(IsNear(Quaternion::SlerpUnclamped(Quaternion::Identity(), quarter, 2.0f),
                       Quaternion::AngleAxis(180, Vector3::Up())));
    // Nearly equal rotations take the linear path without dividing by a vanishing sine.
    const Quaternion tiny = Quaternion::AngleAxis(0.01f, Vector3::Right());
    // Half of this turn has an x component of only about 4.4e-5, so a tolerance of 1e-4 on the
    // components would accept even the identity; hence the tighter 1e-6.
    EXPECT_TRUE(IsNear(Quaternion::Slerp(Quaternion::Identity(), tiny, 0.5f), Quaternion::AngleAxis(0.005f, Vector3::Right()),
                       1e-6f));
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    // The squared length of (1, 2, 3, 4) is 30, so flipping the sign of x, y and z is not enough:
    // the product would have w = 30. Inverse must also divide by the squared length.
    const Quaternion cases[] = {
        Quaternion::Identity(), Quaternion::AngleAxis(90, Vector3::Up()), Quaternion::Euler(10, 200, -35),
        Quaternion{1, 2, 3, 4},  // not unit length
    };
    for (const auto& q : cases) {
        EXPECT_TRUE(IsNear(Quaternion::Inverse(q) * q, Quaternion::Identity())) << q;
        EXPECT_TRUE(IsNear(q * Quaternion::Inverse(q), Quaternion::Identity())) << q;
    }
    const Quaternion q = Quaternion::Euler(10, 200, -35);
    EXPECT_TRUE(IsNear(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), Vector3{1, 2, 3}));
    // An all-zero quaternion has neither an inverse nor a direction to normalize, so both
    // functions return the identity instead of dividing by zero.
    EXPECT_EQ(Quaternion::Inverse({0, 0, 0, 0}), Quaternion::Identity());
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::Identity());
}

TEST(QuaternionTest, AngleAndRotateTowardsMeasureTheRelativeTurn) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(30, {1, 1, 0})), 30, 1e-3f);
    // The turn from 10 to 350 degrees is 20 the short way, not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::AngleAxis(10, Vector3::Up()), Quaternion::AngleAxis(350, Vector3::Up())), 20,
                1e-3f);
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // Negating every component leaves the rotation unchanged, so the angle must be 0; ignoring the
    // sign of the dot product would give 360.
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}), 0, 1e-3f);
    // For so small a turn the cosine of the half angle is about 1 - 9.5e-8, less than two float
    // steps below 1. An arc cosine of that rounded value would give roughly 0.040 or 0.056
    // degrees, both outside this tolerance.
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::AngleAxis(0.05f, Vector3::Right()) * q), 0.05f, 2e-3f);

    const Quaternion target = Quaternion::AngleAxis(90, Vector3::Up());
    EXPECT_TRUE(IsNear(Quaternion::RotateTowards(Quaternion::Identity(), target, 30), Quaternion::AngleAxis(30, Vector3::Up())));
    // The step of 200 exceeds the 90 degrees left, so the target itself is returned and not a
    // rotation past it.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity(), target, 200), target);
}

TEST(QuaternionTest, ToAngleAxisRecoversAngleAxis) {
    float degrees = -1;
    // The same two outputs are reused by the three calls below, so each call has to write both;
    // the identity case would otherwise still show 300 degrees about Up.
    Vector3 axis;
    Quaternion::AngleAxis(120, {0, 0, 2}).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 120, 1e-3f);
    EXPECT_TRUE(IsNear(axis, Vector3::Forward()));
    // Angles above 180 are kept as they are, not turned into 60 degrees about Down.
    Quaternion::AngleAxis(300, Vector3::Up()).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 300, 1e-3f);
    EXPECT_TRUE(IsNear(axis, Vector3::Up()));
    // Any axis would do for no rotation; the rule is 0 degrees about Right, so callers still
    // receive a unit axis.
    Quaternion::Identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0);
    EXPECT_EQ(axis, Vector3::Right());
}

TEST(QuaternionTest, ApproximatelyEqualTreatsNegatedQuaternionsAsTheSameRotation) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    // Equality compares components, so it tells the two signs apart; use ApproximatelyEqual to ask
    // whether two quaternions are the same rotation.
    EXPECT_NE(q, negated);
    EXPECT_TRUE(ApproximatelyEqual(q, negated));
    // One degree of difference must still be noticed, otherwise the IsNear checks in this suite
    // would prove little.
    EXPECT_FALSE(ApproximatelyEqual(q, Quaternion::Euler(10, 20, 31)));
    EXPECT_EQ(testing::PrintToString(Quaternion::Identity()), "(0.00000, 0.00000, 0.00000, 1.00000)");
}

}  // namespace
}  // namespace engine
