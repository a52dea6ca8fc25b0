/*
 * Checks the global screen size and DPI: their starting values, how sizes are clamped, and how bad
 * DPI values are refused with a logged error.
 */
#include "engine/os/screen.h"

#include <climits>
#include <limits>

#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace engine {
namespace {

// Puts the screen back the way a fresh program has it.
class ScreenTest : public ::testing::Test {
protected:
    // The values are static, so without this reset the test of the starting values would depend on
    // the order in which tests run.
    void TearDown() override {
        Screen::SetSize(1280, 720);
        Screen::SetDpi(96);
    }
};

TEST_F(ScreenTest, StartsAt1280By720And96Dpi) {
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    EXPECT_EQ(Screen::Dpi(), 96.0f);
}

TEST_F(ScreenTest, SizesBelowOneAreClamped) {
    // Each row is the width and height given, then those expected. Only a lower limit exists:
    // INT_MAX passes unchanged.
    const int cases[][4] = {
        {1920, 1080, 1920, 1080}, {1, 1, 1, 1}, {0, 0, 1, 1}, {-5, 300, 1, 300}, {INT_MIN, INT_MAX, 1, INT_MAX},
    };
    for (const auto& c : cases) {
        Screen::SetSize(c[0], c[1]);
        EXPECT_EQ(Screen::Width(), c[2]) << c[0] << "x" << c[1];
        EXPECT_EQ(Screen::Height(), c[3]) << c[0] << "x" << c[1];
    }
}

TEST_F(ScreenTest, DpiRefusesValuesThatAreNotPositive) {
    Screen::SetDpi(144.5f);
    EXPECT_EQ(Screen::Dpi(), 144.5f);

    LogCapture log;
    // NaN fails every comparison, so a bare "not above zero" style check needs care to catch it.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        Screen::SetDpi(bad);
    EXPECT_EQ(Screen::Dpi(), 144.5f);
    // Stops here on a wrong count, before the indexing below.
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[0],
              (LogLine{LogLevel::Error, "Screen.SetDpi: 0 is not a positive finite number; the DPI stays 144.5"}));
    EXPECT_EQ(log.Texts()[2], "Screen.SetDpi: nan is not a positive finite number; the DPI stays 144.5");
}

}  // namespace
}  // namespace engine
