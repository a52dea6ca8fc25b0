/*
 * Checks the scalar helpers: angle differences, wrapping, tolerant comparison, interpolation,
 * stepping, rounding to int and damped motion. The wrapping and angle tests run tables of
 * ScalarCase rows, while the others state single calls. Most expectations sit at the edges, such
 * as seams, equal bounds, overflow, NaN and a zero time step, since that is where a rewrite is
 * likely to change behaviour.
 */
#include "engine/math/math_util.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine::math {
namespace {

// Inputs and result for a function of two arguments. What a and b stand for depends on the test:
// start and target angle for DeltaAngle, value and length for Repeat and PingPong.
struct ScalarCase {
    float a;
    float b;
    float expected;
};

TEST(MathUtilTest, DeltaAngleIsTheShortestSignedTurn) {
    // Results lie above -180 and up to 180 inclusive, so a half turn is reported as +180 whichever
    // way it was written. From 0 to 180.5 the short way is 180.5 - 360 = -179.5.
    const ScalarCase cases[] = {
        {0, 90, 90},     {90, 0, -90},    {0, 180, 180}, {180, 0, 180},   {0, -180, 180},  {350, 10, 20},
        {10, 350, -20},  {0, 540, 180},   {720, -30, -30}, {-190, 170, 0}, {0, 179.5f, 179.5f}, {0, 180.5f, -179.5f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(DeltaAngle(c.a, c.b), c.expected) << c.a << " -> " << c.b;
}

TEST(MathUtilTest, RepeatWrapsIntoTheHalfOpenRange) {
    const ScalarCase cases[] = {
        {0, 3, 0}, {3, 3, 0}, {4, 3, 1}, {-1, 3, 2}, {-3, 3, 0}, {7.5f, 2.5f, 0}, {-0.5f, 2.5f, 2},
        // Rounding would give exactly the length; the wrap point is 0.
        {-1e-7f, 360, 0},
        // A length that is not positive has no range to wrap into.
        {5, 0, 0}, {5, -2, 0},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Repeat(c.a, c.b), c.expected) << c.a << " mod " << c.b;
}

TEST(MathUtilTest, PingPongBouncesBetweenZeroAndLength) {
    // The pattern repeats every two lengths: 5.5 with length 2 wraps at 4 to 1.5, while 3 is 1
    // past the top and comes back down to 1. Negative input wraps the same way, so -3 acts like 1.
    const ScalarCase cases[] = {
        {0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 1}, {4, 2, 0}, {5.5f, 2, 1.5f}, {-1, 2, 1}, {-3, 2, 1},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(PingPong(c.a, c.b), c.expected) << c.a << " over " << c.b;
}

TEST(MathUtilTest, ApproximatelyIsRelativeAwayFromZeroAndTightAtZero) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(Approximately(0.0f, kEpsilon));
    EXPECT_FALSE(Approximately(0.0f, 1e-30f));
    // kEpsilon is positive, yet half of it is already zero, so it cannot serve as an everyday
    // tolerance.
    EXPECT_GT(kEpsilon, 0.0f);
    EXPECT_EQ(kEpsilon / 2.0f, 0.0f);
}

TEST(MathUtilTest, InterpolationClampsWhereTheNameSaysSo) {
    EXPECT_FLOAT_EQ(Lerp(2, 4, 1.5f), 4);
    EXPECT_FLOAT_EQ(Lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_FLOAT_EQ(InverseLerp(0, 10, 2.5f), 0.25f);
    EXPECT_FLOAT_EQ(InverseLerp(0, 10, 15), 1);
    // The bounds may run downwards: (2.5 - 10) / (0 - 10) = 0.75. Equal bounds, on the next line,
    // must give 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(InverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_FLOAT_EQ(InverseLerp(2, 2, 5), 0);
    EXPECT_FLOAT_EQ(SmoothStep(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(SmoothStep(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-5, 0, 3), 0);
}

TEST(MathUtilTest, MoveTowardsNeverOvershoots) {
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(MoveTowards(10, 0, 3), 7);
    // Across the 0/360 seam the short way round, and the target itself once within reach.
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 5), 355);
    // The target is returned as passed in, 370 and not 10. LerpAngle does not wrap its result
    // either: 350 plus half of the 20 degree turn is 360.
    EXPECT_FLOAT_EQ(MoveTowardsAngle(355, 370, 30), 370);
    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(LerpAngle(10, 350, 0.25f), 5);
}

TEST(MathUtilTest, IntConversionsRoundAsNamedAndSaturate) {
    EXPECT_EQ(RoundToInt(2.5f), 3);
    EXPECT_EQ(RoundToInt(-2.5f), -3);
    EXPECT_EQ(RoundToInt(2.49f), 2);
    EXPECT_EQ(FloorToInt(-0.5f), -1);
    EXPECT_EQ(CeilToInt(-0.5f), 0);
    EXPECT_EQ(CeilToInt(1.01f), 2);
    // Converting an out-of-range float to int is undefined in C++, so these helpers must saturate
    // first and map NaN to 0.
    EXPECT_EQ(RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(FloorToInt(-kInfinity), INT_MIN);
    EXPECT_EQ(CeilToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    // Zero counts as positive, whatever its sign bit, so Sign gives 1 for it and not 0.
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(-3.0f), -1.0f);
}

TEST(MathUtilTest, SmoothDampSettlesOnTheTargetWithoutOvershootOrSpeeding) {
    const float dt = 1.0f / 60.0f;
    // The 600 frames cover 10 seconds. At a top speed of 2 the distance of 10 takes at least 5
    // seconds, so the limited run also has time to settle.
    for (float maxSpeed : {kInfinity, 2.0f}) {
        float value = 0.0f;
        float velocity = 0.0f;
        float previous = value;
        for (int frame = 0; frame < 600; ++frame) {
            // velocity is both input and output; it has to be carried from frame to frame, or the
            // motion would start from rest each time.
            value = SmoothDamp(value, 10.0f, velocity, 0.3f, maxSpeed, dt);
            ASSERT_LE(value, 10.0f) << "frame " << frame;
            ASSERT_GE(value, previous) << "frame " << frame;
            ASSERT_LE((value - previous) / dt, maxSpeed * 1.001f) << "frame " << frame;
            previous = value;
        }
        EXPECT_NEAR(value, 10.0f, 1e-3f) << "max speed " << maxSpeed;
    }
    // With a zero time step both the value and the caller's velocity must stay as they are.
    float velocity = 4.0f;
    EXPECT_EQ(SmoothDamp(1.0f, 10.0f, velocity, 0.3f, kInfinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 4.0f);
}

}  // namespace
}  // namespace engine::math
