/*
 * Checks the library's colour helpers against tables of worked values, then the inversion of a
 * whole texture. The colour tests call plain functions and need no world, while the texture test
 * creates an asset and so runs on the engine fixture. GetHSL and ColorFromHSL are tested alone and
 * then as a round trip, where hue 1 is the one input that does not come back. HighContrast is
 * checked through GetHSL, so a fault in that conversion would show up in both places.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "core/utility_extensions.h"
#include "support/engine_fixture.h"

namespace UE = velmora::UtilityExtensions;
using engine::Color;
using engine::Color32;

namespace {

constexpr float kHslTolerance = 1e-5f;

TEST(ColourHelpers, WithAndInverse) {
    const Color c(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(UE::WithR(c, 1), Color(1, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(UE::WithG(c, 1), Color(0.1f, 1, 0.3f, 0.4f));
    EXPECT_EQ(UE::WithB(c, 1), Color(0.1f, 0.2f, 1, 0.4f));
    EXPECT_EQ(UE::WithA(c, 1), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_TRUE(engine::ApproximatelyEqual(UE::Inverse(c), Color(0.9f, 0.8f, 0.7f, 0.4f)));  // alpha kept
    // Inversion is 1 - x without clamping, so a channel of 2 gives -1, and alpha 0 stays 0.
    EXPECT_EQ(UE::Inverse(Color(0, 1, 2, 0)), Color(1, 0, -1, 0));
}

TEST(ColourHelpers, ApproximatelyIsStrictlyWithinOneHundredth) {
    const Color base(0, 0, 0, 0);
    EXPECT_TRUE(UE::Approximately(base, Color(0.009f, -0.009f, 0.009f, 0.009f)));
    for (int channel = 0; channel < 4; ++channel) {
        Color other = base;
        // One channel at a time sits exactly on the limit, alpha included, so a single channel
        // that is off by 0.01 must be enough to refuse the match.
        other[channel] = 0.01f;
        EXPECT_FALSE(UE::Approximately(base, other)) << "channel " << channel;
    }
}

TEST(ColourHelpers, FloatArrays) {
    const std::array<float, 4> rgba = UE::AsFloatArray(Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(rgba, (std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(UE::AsColor(rgba), Color(0.1f, 0.2f, 0.3f, 0.4f));

    struct Case {
        std::vector<float> f;
        Color expected;
    };
    const Case cases[] = {
        {{0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f, 1}},
        {{0.1f, 0.2f, 0.3f, 0.5f}, {0.1f, 0.2f, 0.3f, 0.5f}},
        {{0.1f, 0.2f, 0.3f, 0.5f, 0.6f}, {0.1f, 0.2f, 0.3f, 1}},  // only exactly four sets alpha
    };
    for (const Case& c : cases) EXPECT_EQ(UE::AsColor(c.f), c.expected) << c.f.size() << " values";

    try {
        // The throw has to leave this call before FAIL is reached. The message carries the number
        // of values received, here 2.
        UE::AsColor(std::vector<float>{1, 2});
        FAIL() << "two values were accepted";
    } catch (const engine::IndexOutOfRange& e) {
        EXPECT_STREQ(e.what(), "AsColor needs at least 3 channel values, got 2");
    }
    EXPECT_THROW(UE::AsColor(std::vector<float>{}), engine::IndexOutOfRange);
}

struct Hsl {
    float h, s, l;
};

TEST(ColourHelpers, GetHSL) {
    struct Case {
        Color rgb;
        Hsl expected;
    };
    // Lightness is half of max + min. Saturation is (max - min) / (max + min) for dark colours:
    // (0.8, 0.2, 0.2) gives 0.6 / 1 = 0.6. Light ones divide by 2 - max - min instead: (1, 0.8,
    // 0.8) has lightness 0.9 and 0.2 / 0.2 = 1. Greys have no spread, so hue and saturation are
    // both 0.
    const Case cases[] = {
        {{1, 0, 0}, {1, 1, 0.5f}},             // red is the full turn, not 0
        {{0.8f, 0.2f, 0.2f}, {1, 0.6f, 0.5f}},  // any r largest with g == b
        {{1, 0.8f, 0.8f, 0.3f}, {1, 1, 0.9f}},  // light: the other saturation rule; alpha ignored
        {{0, 1, 0}, {1 / 3.0f, 1, 0.5f}},
        {{0, 0, 1}, {2 / 3.0f, 1, 0.5f}},
        {{1, 1, 0}, {1 / 6.0f, 1, 0.5f}},
        {{0, 1, 1}, {0.5f, 1, 0.5f}},
        {{1, 0, 1}, {5 / 6.0f, 1, 0.5f}},
        {{1, 0.5f, 0}, {1 / 12.0f, 1, 0.5f}},
        {{0.2f, 0.1f, 0}, {1 / 12.0f, 1, 0.1f}},
        {{1, 1, 1}, {0, 0, 1}},
        {{0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The expected results are never negative, so an output that GetHSL left unwritten would
        // fail.
        float h = -1, s = -1, l = -1;
        UE::GetHSL(c.rgb, h, s, l);
        EXPECT_NEAR(h, c.expected.h, kHslTolerance) << c.rgb;
        EXPECT_NEAR(s, c.expected.s, kHslTolerance) << c.rgb;
        EXPECT_NEAR(l, c.expected.l, kHslTolerance) << c.rgb;
    }
}

TEST(ColourHelpers, ColorFromHSL) {
    struct Case {
        Hsl hsl;
        Color expected;
    };
    // Hue times 6 picks the sextant, truncated towards zero. Hue -0.1 gives -0.6, which truncates
    // to 0 and leaves -0.6 in green; hue -0.2 gives -1.2 and matches no sextant. With no sextant
    // chosen the three channels stay at the lightness, 0.5.
    const Case cases[] = {
        {{0, 1, 0.5f}, {1, 0, 0}},
        {{1, 1, 0.5f}, {0.5f, 0.5f, 0.5f}},  // a full turn is outside the sextants: grey
        {{1.5f, 1, 0.5f}, {0.5f, 0.5f, 0.5f}},
        {{-0.2f, 1, 0.5f}, {0.5f, 0.5f, 0.5f}},
        {{-0.1f, 1, 0.5f}, {1, -0.6f, 0}},  // above -1/6 still counts as the first sextant
        {{1 / 3.0f, 1, 0.5f}, {0, 1, 0}},
        {{2 / 3.0f, 1, 0.5f}, {0, 0, 1}},
        {{1 / 6.0f, 1, 0.5f}, {1, 1, 0}},
        {{0.5f, 1, 0.5f}, {0, 1, 1}},
        {{5 / 6.0f, 1, 0.5f}, {1, 0, 1}},
        {{1 / 12.0f, 1, 0.5f}, {1, 0.5f, 0}},
        {{0, 1, 0.75f}, {1, 0.5f, 0.5f}},
        {{0.3f, 0, 0.3f}, {0.3f, 0.3f, 0.3f}},
        {{0.3f, 1, 0}, {0, 0, 0}},
        {{0.3f, 1, 1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const Color got = UE::ColorFromHSL(c.hsl.h, c.hsl.s, c.hsl.l);
        EXPECT_TRUE(engine::ApproximatelyEqual(got, c.expected, kHslTolerance))
            << "h " << c.hsl.h << " s " << c.hsl.s << " l " << c.hsl.l << " gave " << got;
    }
    EXPECT_EQ(UE::ColorFromHSL(0.5f, 1, 0.5f).a, 1.0f);
}

TEST(ColourHelpers, HslRoundTripsExceptThroughTheFullTurn) {
    for (const Color c : {Color(0, 1, 0), Color(0.2f, 0.4f, 0.9f), Color(0.9f, 0.7f, 0.1f), Color(0.3f, 0.3f, 0.3f),
                          Color(0.6f, 0.2f, 0.4f)}) {
        float h = 0, s = 0, l = 0;
        UE::GetHSL(c, h, s, l);
        EXPECT_TRUE(engine::ApproximatelyEqual(UE::ColorFromHSL(h, s, l), c, 1e-5f)) << c;
    }
    // Red reads as hue 1, which converts back to grey.
    float h = 0, s = 0, l = 0;
    // Lightness is (0.8 + 0.2) / 2 = 0.5, and it is all that survives the trip, hence the grey of
    // 0.5.
    UE::GetHSL(Color(0.8f, 0.2f, 0.2f), h, s, l);
    EXPECT_TRUE(engine::ApproximatelyEqual(UE::ColorFromHSL(h, s, l), Color(0.5f, 0.5f, 0.5f), 1e-5f));
}

TEST(ColourHelpers, HighContrast) {
    struct Case {
        Color in, expected;
    };
    // Lightness moves by half and wraps: 0 becomes 0.5, 1 becomes 0.5, 0.2 becomes 0.7, and 0.5
    // becomes 0. Pure red has lightness 0.5, so it turns black whatever its hue.
    const Case cases[] = {
        {{0, 0, 0}, {0.5f, 0.5f, 0.5f}},
        {{1, 1, 1}, {0.5f, 0.5f, 0.5f}},
        {{0.5f, 0.5f, 0.5f}, {0, 0, 0}},
        {{1, 0, 0}, {0, 0, 0}},
        {{0.2f, 0.2f, 0.2f, 0.5f}, {0.7f, 0.7f, 0.7f}},  // half transparent gives opaque
    };
    for (const Case& c : cases)
        EXPECT_TRUE(engine::ApproximatelyEqual(UE::HighContrast(c.in), c.expected, kHslTolerance)) << c.in;

    // Lightness 0.3 becomes 0.8 with the opposite hue and the same saturation.
    const Color dark(0.1f, 0.1f, 0.5f, 0.25f);
    float h0 = 0, s0 = 0, l0 = 0, h = 0, s = 0, l = 0;
    UE::GetHSL(dark, h0, s0, l0);
    ASSERT_NEAR(l0, 0.3f, kHslTolerance);
    const Color bright = UE::HighContrast(dark);
    UE::GetHSL(bright, h, s, l);
    // The blue starts at hue 2/3, so its opposite is 1/6, a yellow. Subtracting 0.5 is right only
    // because h0 is above one half.
    EXPECT_NEAR(h, h0 - 0.5f, kHslTolerance);
    EXPECT_NEAR(s, s0, kHslTolerance);
    EXPECT_NEAR(l, 0.8f, kHslTolerance);
    EXPECT_EQ(bright.a, 1.0f);
}

TEST(ColourHelpers, HighContrastOfByteColours) {
    // Lightness 0.5 is 127.5 in bytes and comes out as 128. The alpha passed in is dropped, and
    // the answer is opaque.
    EXPECT_EQ(UE::HighContrast(Color32(0, 0, 0, 128)), Color32(128, 128, 128, 255));
    EXPECT_EQ(UE::HighContrast(Color32(255, 0, 0, 0)), Color32(0, 0, 0, 255));
    EXPECT_EQ(UE::HighContrast(Color32(255, 255, 255, 10)), Color32(128, 128, 128, 255));
}

}  // namespace

namespace velmora {
namespace {

class TextureHelpers : public engine::testing::EngineTest {};

TEST_F(TextureHelpers, InverseMakesANewInvertedTexture) {
    auto& t = engine::World::Current().CreateAsset<engine::Texture>("Kit", 2, 1);
    t.SetPixel(0, 0, engine::Color32(255, 0, 10, 128));
    t.SetPixel(1, 0, engine::Color32(0, 255, 100, 255));
    // Each colour byte becomes 255 - x, so 10 gives 245 and 100 gives 155, while alpha is carried
    // over as it is.
    engine::Texture& inv = UtilityExtensions::Inverse(&t);
    EXPECT_NE(&inv, &t);
    EXPECT_EQ(inv.Width(), 2);
    EXPECT_EQ(inv.Height(), 1);
    EXPECT_EQ(inv.GetPixel(0, 0), engine::Color32(0, 255, 245, 128));
    EXPECT_EQ(inv.GetPixel(1, 0), engine::Color32(255, 0, 155, 255));
    EXPECT_EQ(t.GetPixel(0, 0), engine::Color32(255, 0, 10, 128)) << "the source is unchanged";
    EXPECT_THROW(UtilityExtensions::Inverse(static_cast<const engine::Texture*>(nullptr)), engine::NullReference);
}

}  // namespace
}  // namespace velmora
