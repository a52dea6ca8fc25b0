// The four pitch pictures of the match setup: the strip seen from above, framed.

#include <cmath>
#include <string>

#include "tools/common/random.h"
#include "tools/menu/menu_art.h"

namespace tools {

namespace {

struct Surface {
    Color grass;         // the outfield around the strip
    Color soil;          // the strip's base colour
    Color soilLight;     // its paler, baked patches
    float grassOnStrip;  // 0..1: how much live grass covers the strip
    float cracks;        // 0..1: fine cracks
    float rough;         // 0..1: rough patches and footmarks
    float damp;          // 0..1: dark damp tint and sheen
    float overcast;      // 0..1: grey light over everything
};

float Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 73856093U ^ static_cast<std::uint32_t>(y) * 19349663U ^ seed * 83492791U;
    h = (h ^ (h >> 13U)) * 1274126177U;
    return static_cast<float>((h ^ (h >> 16U)) & 0xFFFFU) / 65535.0F;
}

constexpr float kW = 360.0F;
constexpr float kH = 220.0F;
// The strip runs across the picture, between these x, about the middle row.
constexpr float kStripX0 = 34.0F;
constexpr float kStripX1 = 326.0F;
constexpr float kStripHalf = 40.0F;
constexpr float kMidY = 110.0F;

Canvas Pitch(const Surface& s, std::uint32_t seed) {
    Canvas c(360, 220, 2);
    const TilingNoise noise(seed, 8, 8);
    const TilingNoise fine(seed + 1, 32, 32);
    const TilingNoise crack(seed + 2, 16, 16);
    const Shape frame = RoundBox({kW * 0.5F, kH * 0.5F}, {kW * 0.5F - 2.0F, kH * 0.5F - 2.0F}, 22.0F);
    const Shape inner = RoundBox({kW * 0.5F, kH * 0.5F}, {kW * 0.5F - 10.0F, kH * 0.5F - 10.0F}, 15.0F);
    // The white frame, glossy, with a soft shadow inside the picture's edge.
    Style white = Glossy(Hex(0xF7F8FA), 5.0F);
    white.outline = Hex(0x9AA3B0);
    white.outlineWidth = 1.2F;
    FillShape(c, frame, white);
    FillWith(c, inner, [&](Vec2 p, float d) {
        // The outfield: mown bands across the strip's line.
        const float band = 0.5F + 0.5F * std::tanh(4.0F * std::sin(p.x / 26.0F * kPi));
        Color g = Mix(Scaled(s.grass, 0.88F), Scaled(s.grass, 1.08F), band);
        g = Scaled(g, 1.0F + 0.12F * (noise.Fractal(p.x / 40.0F, p.y / 40.0F, 3) - 0.5F) +
                          0.05F * (Hash(static_cast<int>(p.x * 2), static_cast<int>(p.y * 2), seed) - 0.5F));
        // The strip.
        const float ex = std::max(kStripX0 - p.x, p.x - kStripX1);
        const float ey = std::abs(p.y - kMidY) - kStripHalf;
        const float stripD = std::max(ex, ey);
        const float inStrip = 1.0F - SmoothStep(-1.0F, 1.0F, stripD);
        if (inStrip > 0.0F) {
            const float n = noise.Fractal(p.x / 30.0F, p.y / 30.0F, 4);
            const float f = fine.Fractal(p.x / 6.0F, p.y / 6.0F, 2);
            Color soil = Mix(s.soil, s.soilLight, Clamp01(0.5F + 1.2F * (n - 0.5F)));
            // Live grass on the strip, in streaks along the mowing.
            const float grassK = s.grassOnStrip * Clamp01(0.55F + 0.9F * (f - 0.5F) + 0.3F * std::sin(p.y * 0.9F));
            soil = Mix(soil, Mix(s.grass, Hex(0x9CC860), 0.25F), grassK);
            // Fine cracks: thin dark lines where the crack noise crosses its middle.
            if (s.cracks > 0.0F) {
                const float cv = crack.Fractal(p.x / 18.0F, p.y / 18.0F, 3);
                const float line = 1.0F - SmoothStep(0.0F, 0.012F, std::abs(cv - 0.5F));
                const float line2 =
                    1.0F - SmoothStep(0.0F, 0.01F, std::abs(fine.Fractal(p.x / 11.0F + 3.0F, p.y / 11.0F, 2) - 0.5F));
                soil = Mix(soil, Scaled(s.soil, 0.55F), s.cracks * std::max(line, 0.7F * line2));
            }
            // Rough: darker worn patches and scuffs in front of each crease.
            if (s.rough > 0.0F) {
                for (const float end : {kStripX0 + 64.0F, kStripX1 - 64.0F}) {
                    const float zone =
                        1.0F - SmoothStep(10.0F, 44.0F, Length({(p.x - end) * 0.8F, (p.y - kMidY) * 1.3F}));
                    const float patch = zone * SmoothStep(0.42F, 0.62F, fine.Fractal(p.x / 10.0F, p.y / 10.0F, 3));
                    soil = Mix(soil, Scaled(s.soil, 0.7F), s.rough * patch);
                }
                const float speck =
                    SmoothStep(0.8F, 0.95F, Hash(static_cast<int>(p.x), static_cast<int>(p.y), seed + 5));
                soil = Mix(soil, Scaled(s.soilLight, 1.1F), s.rough * 0.5F * speck);
            }
            soil = Scaled(soil,
                          1.0F + 0.07F * (Hash(static_cast<int>(p.x * 2), static_cast<int>(p.y * 2), seed + 9) - 0.5F));
            g = Mix(g, soil, inStrip);
        }
        if (s.damp > 0.0F) {
            g = Mix(g, Scaled(g, 0.72F), s.damp * 0.5F);
            // Wet blotches, darker where the water sits.
            g = Mix(g, Scaled(g, 0.7F),
                    s.damp * 0.3F * SmoothStep(0.48F, 0.66F, noise.Fractal(p.x / 22.0F + 5.0F, p.y / 22.0F, 3)));
            // A sheen of moisture: a broad soft highlight across the upper left.
            const float sheen = std::exp(-std::pow((p.x * 0.5F + p.y - 120.0F) / 50.0F, 2.0F));
            g = Mix(g, Hex(0xDDE8EE), s.damp * 0.3F * sheen);
        }
        if (s.overcast > 0.0F) {
            const float grey = (g.r + g.g + g.b) / 3.0F;
            g = Mix(g, Color{grey * 0.95F, grey, grey * 1.08F, 1.0F}, s.overcast * 0.35F);
        }
        // Inner shadow under the frame.
        g = Scaled(g, 1.0F - 0.35F * (1.0F - SmoothStep(-6.0F, 0.0F, -d - 6.0F)));
        return g;
    });
    // Creases and stumps at both ends.
    const Color chalk = Hex(0xFAFAF4, 0.95F);
    auto line = [&](Vec2 a, Vec2 b) { FillFlat(c, Capsule(a, b, 1.1F), chalk); };
    for (const float side : {-1.0F, 1.0F}) {
        const float bowling = side < 0.0F ? kStripX0 + 18.0F : kStripX1 - 18.0F;
        const float popping = bowling - side * 20.0F;
        line({bowling, kMidY - 22.0F}, {bowling, kMidY + 22.0F});
        line({popping, kMidY - kStripHalf + 2.0F}, {popping, kMidY + kStripHalf - 2.0F});
        for (const float across : {-22.0F, 22.0F})
            line({popping, kMidY + across}, {popping + side * 34.0F, kMidY + across});
        // The stumps from above: three round tops with bails across them, casting a shadow.
        const Shape stumps = Union(Union(Circle({bowling, kMidY - 6.0F}, 2.4F), Circle({bowling, kMidY}, 2.4F)),
                                   Circle({bowling, kMidY + 6.0F}, 2.4F));
        const Shape bails = Capsule({bowling, kMidY - 7.0F}, {bowling, kMidY + 7.0F}, 1.1F);
        DropShadow(c, Union(stumps, bails), {3.0F, 3.0F}, 2.0F, Hex(0x000000, 0.35F));
        Style wood = Glossy(Hex(0xF2E6C8), 2.0F);
        wood.outlineWidth = 0.8F;
        FillShape(c, stumps, wood);
        Style bail = Glossy(Hex(0xE6CFA0), 1.0F);
        bail.outlineWidth = 0.6F;
        FillShape(c, bails, bail);
        // Footmarks for the turner: dark ovals where the bowlers land.
        if (s.rough > 0.6F) {
            Random r(seed + static_cast<std::uint32_t>(side > 0 ? 7 : 3));
            for (int i = 0; i < 9; ++i) {
                const Vec2 at{bowling - side * r.Range(40.0F, 80.0F), kMidY + r.Range(-30.0F, 30.0F)};
                FillFlat(c, Ellipse(at, {r.Range(3.0F, 5.0F), r.Range(2.0F, 3.2F)}),
                         WithAlpha(Scaled(s.soil, 0.55F), 0.7F));
            }
        }
    }
    return c;
}

}  // namespace

void MakePitches(const std::filesystem::path& folder) {
    const Surface surfaces[] = {
        {Hex(0x4FA83A), Hex(0x8FAE5A), Hex(0xA9C06E), 0.85F, 0.0F, 0.0F, 0.0F, 0.0F},
        {Hex(0x62A844), Hex(0xD9C08A), Hex(0xEADBB0), 0.05F, 0.7F, 0.0F, 0.0F, 0.0F},
        {Hex(0x74A446), Hex(0xC8864A), Hex(0xDDA66A), 0.0F, 0.35F, 1.0F, 0.0F, 0.0F},
        {Hex(0x3E7A3A), Hex(0x6E6A3E), Hex(0x7E7A4A), 0.5F, 0.0F, 0.0F, 1.0F, 1.0F},
    };
    for (int i = 0; i < 4; ++i) {
        SavePng(Pitch(surfaces[i], 40U + static_cast<std::uint32_t>(i) * 10U),
                (folder / ("pitch_" + std::to_string(i + 1) + ".png")).string());
    }
}

}  // namespace tools
