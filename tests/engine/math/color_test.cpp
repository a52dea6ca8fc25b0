/*
 * Checks colour conversion, parsing, formatting and arithmetic against values worked out by hand.
 * Most tests walk a table of cases and stream the input into the failure message, since one
 * assertion serves many rows. Conversion to bytes underlies much of it: the same rounding and
 * clamping shows up in Color32, in byte interpolation and in the hex strings. Comparisons are
 * exact where the result has to be exact, and go through IsNear or EXPECT_NEAR where float
 * rounding is expected.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/engine/math/math_test_util.h"

namespace engine {
namespace {

using test::IndexErrorMessage;
using test::IsNear;

// Checks each row in both directions. Hue is a fraction of a full turn, so green sits at 1/3 and
// blue at 2/3.
TEST(ColorTest, HsvConversionRoundTrips) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // For (0.2, 0.4, 0.6) the value is 0.6, the spread is 0.4, the saturation 0.4 / 0.6 = 2/3 and
    // the hue (4 - 0.5) / 6 = 7/12. Greys have no hue and black has no saturation either, and both
    // are expected as 0.
    const Case cases[] = {
        {Color::Red(), 0, 1, 1},
        {Color::Green(), 1.0f / 3, 1, 1},
        {Color::Blue(), 2.0f / 3, 1, 1},
        {{1, 1, 0, 1}, 1.0f / 6, 1, 1},
        {Color::Cyan(), 0.5f, 1, 1},
        {Color::Magenta(), 5.0f / 6, 1, 1},
        {{1, 0, 0.5f, 1}, 11.0f / 12, 1, 1},  // red is the largest channel but the hue lies below 1
        {{0.2f, 0.4f, 0.6f, 1}, 7.0f / 12, 2.0f / 3, 0.6f},
        {{0.5f, 0.25f, 0.25f, 1}, 0, 0.5f, 0.5f},
        {Color::Gray(), 0, 0, 0.5f},
        {Color::White(), 0, 0, 1},
        {Color::Black(), 0, 0, 0},
    };
    for (const auto& c : cases) {
        // -1 lies outside the range of all three results, so an output that is not written fails
        // the comparison.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb;
        EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb;
        EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb;
        // Starts from the table's values, not from the ones just computed, so an error in one
        // direction cannot hide an error in the other.
        EXPECT_TRUE(IsNear(Color::HSVToRGB(c.h, c.s, c.v), c.rgb, 1e-5f)) << c.h << " " << c.s << " " << c.v;
    }
    // Hue wraps round: 1 is red again.
    EXPECT_TRUE(IsNear(Color::HSVToRGB(1, 1, 1), Color::Red()));
    EXPECT_TRUE(IsNear(Color::HSVToRGB(1.25f, 1, 1), Color::HSVToRGB(0.25f, 1, 1)));
    // A NaN hue is treated like hue 0 and must not spread into the channels.
    EXPECT_TRUE(IsNear(Color::HSVToRGB(std::numeric_limits<float>::quiet_NaN(), 1, 1), Color::Red()));
}

TEST(ColorTest, FloatToByteRoundsToNearestAndClamps) {
    struct Case {
        float channel;
        int byte;
    };
    // 0.498 * 255 is about 126.99, so truncating would give 126 where 127 is expected. NaN needs
    // handling before the cast, because converting it to an integer is undefined.
    const Case cases[] = {
        {0, 0}, {1, 255}, {0.5f, 128}, {0.498f, 127}, {1.0f / 255, 1}, {254.4f / 255, 254}, {254.6f / 255, 255},
        {2, 255}, {-1, 0}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        const Color32 converted(Color{c.channel, c.channel, c.channel, c.channel});
        EXPECT_EQ(converted.r, c.byte) << c.channel;
        EXPECT_EQ(converted.a, c.byte) << c.channel;
    }
    // Every byte must survive the trip through float. The counter is an int because a std::uint8_t
    // would wrap from 255 to 0 and the loop would not end.
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        const Color32 original{b, b, b, b};
        ASSERT_EQ(Color32(Color(original)), original) << byte;
    }
    EXPECT_EQ(Color(Color32{255, 0, 51, 255}), (Color{1, 0, 0.2f, 1}));
    // Halves round up: 127.5 becomes 128 and 0.5 becomes 1.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 10, 1}, 0.5f), (Color32{128, 128, 5, 1}));
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 10, 1}, 2.0f), (Color32{255, 255, 10, 1}));
}

TEST(ColorTest, ParsesHexAndNamedColors) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Short forms double each digit, so #1234 reads as 11 22 33 44, and a missing alpha means FF.
    // Digits and names are matched without regard to case.
    const Case cases[] = {
        {"#FF0000", Color::Red()},
        {"#f00", Color::Red()},
        {"#0000FF80", {0, 0, 1, 128 / 255.0f}},
        {"#1234", Color32{0x11, 0x22, 0x33, 0x44}},
        {"#AbCdEf", Color32{0xAB, 0xCD, 0xEF, 0xFF}},
        {"red", Color::Red()},
        {"GREY", Color::Gray()},
        {"gray", Color::Gray()},
        {"Yellow", Color::Yellow()},
        {"clear", Color::Clear()},
        {"magenta", Color::Magenta()},
    };
    for (const auto& c : cases) {
        // No row expects black, so a parse that succeeds without writing its result is caught.
        Color parsed = Color::Black();
        EXPECT_TRUE(ParseHexColor(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed, c.expected) << c.text;
    }
}

// The output is written only on success, so a caller can put a default there first. Only 3, 4, 6
// or 8 digits after the # are accepted, and surrounding spaces are not trimmed.
TEST(ColorTest, RejectsMalformedColorsAndLeavesTheOutputAlone) {
    for (const char* text : {"", "#", "FF0000", "#GG0000", "#12345", "#1234567", "#123456789", " red", "red ",
                             "purple", "##fff", "#ff 000", "0x00FF00"}) {
        Color parsed{0.1f, 0.2f, 0.3f, 0.4f};
        EXPECT_FALSE(ParseHexColor(text, parsed)) << '"' << text << '"';
        EXPECT_EQ(parsed, (Color{0.1f, 0.2f, 0.3f, 0.4f})) << text;
    }
}

TEST(ColorTest, HtmlStringsUseUpperCaseHexAndParseBack) {
    EXPECT_EQ(ToHexRgb(Color::Red()), "FF0000");
    // 0.5 becomes 128, which is 80 in hex, and 0.25 * 255 = 63.75 becomes 64, which is 40.
    EXPECT_EQ(ToHexRgba({1, 0.5f, 0, 0.25f}), "FF800040");
    EXPECT_EQ(ToHexRgb({2, -1, 0.2f, 0}), "FF0033");
    const Color original{0.3f, 0.6f, 0.9f, 0.5f};
    Color parsed;
    const std::string text = std::string("#").append(ToHexRgba(original));
    ASSERT_TRUE(ParseHexColor(text, parsed)) << text;
    // The text holds only 8 bits per channel, so the result equals the original rounded to bytes:
    // alpha 0.5 comes back as 128 / 255.
    EXPECT_EQ(parsed, Color(Color32(original)));
}

TEST(ColorTest, ArithmeticAndQueries) {
    const Color c{0.2f, 0.4f, 0.6f, 0.5f};
    EXPECT_TRUE(IsNear(c * Color{0.5f, 0.5f, 0.5f, 0.5f}, Color{0.1f, 0.2f, 0.3f, 0.25f}));
    EXPECT_TRUE(IsNear(c + c, c * 2.0f));
    EXPECT_TRUE(IsNear(c - c, Color::Clear()));
    EXPECT_TRUE(IsNear(c / 2.0f, Color{0.1f, 0.2f, 0.3f, 0.25f}));
    EXPECT_TRUE(IsNear(Color::Lerp(Color::Black(), Color::White(), 0.25f), Color{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3), Color::White());
    // Neither the factor nor the result is clamped: 0.5 * 3 gives 1.5.
    EXPECT_TRUE(IsNear(Color::LerpUnclamped(Color::Black(), Color::Gray(), 3), Color{1.5f, 1.5f, 1.5f, 1}));
    EXPECT_NEAR(c.Grayscale(), 0.299f * 0.2f + 0.587f * 0.4f + 0.114f * 0.6f, 1e-6f);
    EXPECT_FLOAT_EQ(Color::White().Grayscale(), 1);
    // Alpha is left out, otherwise the answer would be 5.
    EXPECT_EQ((Color{0.1f, 0.9f, 0.3f, 5}).MaxColorComponent(), 0.9f);
    EXPECT_EQ(Vector4(c), (Vector4{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(Color::FromVector4({1, 2, 3, 4}), (Color{1, 2, 3, 4}));
    EXPECT_EQ(c[2], 0.6f);
    EXPECT_EQ(IndexErrorMessage([&] { (void)c[4]; }), "Invalid Color index!");
    EXPECT_EQ(Color(), Color::Black());
    EXPECT_EQ(Color::Yellow(), (Color{1, 0.92f, 0.016f, 1}));
    EXPECT_EQ(testing::PrintToString(Color::Yellow()), "(1.000, 0.920, 0.016, 1.000)");
    EXPECT_EQ(testing::PrintToString(Color32{1, 2, 3, 4}), "(1, 2, 3, 4)");
}

}  // namespace
}  // namespace engine
