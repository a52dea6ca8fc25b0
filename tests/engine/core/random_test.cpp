// The seedable generator: ranges, ends and repeatability.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

namespace engine {
namespace {

TEST(RandomTest, IntegerRangeExcludesItsMaximumAndReachesEveryValue) {
    // A fixed seed makes the draws the same on each run, so the check that every value turns up
    // cannot fail by chance.
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        seen.insert(v);
    }
    // The maximum is excluded, leaving 3, 4, 5, 6 and 7.
    EXPECT_EQ(seen.size(), 5u);
    // An empty or reversed range gives its minimum, while -3 to -2 holds just one value, -3.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
    // The distance between these ends is 4294967295, more than a signed 32-bit int can hold, so
    // the range arithmetic has to be wider.
    int wide = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random::Seed(7);
    for (int i = 0; i < 2000; ++i) {
        float v = Random::Range(1.0f, 2.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 2.0f);
        float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random::Seed(42);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
    Random::Seed(42);
    std::vector<int> b;
    for (int i = 0; i < 20; ++i) b.push_back(Random::Range(0, 1000));
    EXPECT_EQ(a, b);
    // Another seed must lead to another sequence, which rules out a generator that ignores its
    // seed.
    Random::Seed(43);
    std::vector<int> c;
    for (int i = 0; i < 20; ++i) c.push_back(Random::Range(0, 1000));
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace engine
