/*
 * Draws textured triangles into small pixel buffers in memory and reads the resulting ARGB words
 * back, with no window or renderer around them. Picture owns the pixels that its Rasteriser writes
 * to, and Gradient supplies texels whose colour tells their position, so a misplaced sample shows
 * as a wrong colour. Expected works out a blended pixel with plain integer divisions and serves as
 * the reference for the test that runs through every alpha. Except for interpolated corner
 * colours, pixels are compared bit for bit, so a change of rounding by a single step fails here.
 */
#include "engine/render/rasteriser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr SDL_Color kWhite{255, 255, 255, 255};

// Alpha takes the top byte and blue the lowest. Nothing is masked, so each argument must be within
// 0..255 or it spills into the channel above.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// A small picture filled with one colour, and the quads drawn into it.
struct Picture {
    // The rasteriser is given a raw pointer into the vector, which has two consequences: pixels
    // must be declared before raster, because members are initialised in that order, and a Picture
    // must not be copied or its vector resized, or drawing would go to the old buffer.
    explicit Picture(int w = 16, int h = 16, uint32_t fill = kBlack)
        : width(w), height(h), pixels(static_cast<size_t>(w * h), fill), raster(pixels.data(), w, h, w) {}
    // Rows are stored one after another. The coordinates are not checked, so callers stay inside
    // the picture.
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    // An axis-aligned quad from (x0, y0) to (x1, y1), texture corners (u0, v0) to (u1, v1).
    void Quad(const Rasteriser::Source& texture, float x0, float y0, float x1, float y1, SDL_Color color = kWhite,
              float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
        const SDL_Vertex v[4] = {{{x0, y0}, color, {u0, v0}},
                                 {{x1, y0}, color, {u1, v0}},
                                 {{x1, y1}, color, {u1, v1}},
                                 {{x0, y1}, color, {u0, v1}}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        raster.DrawTriangles(texture, v, 4, indices, 6);
    }
    int width, height;
    std::vector<uint32_t> pixels;
    Rasteriser raster;
};

// A texture whose texel (x, y) is red x*40, green y*40, opaque.
struct Gradient {
    // Sides may be at most 7: texel 6 gives 240, while 7 would give 280 and overflow its byte. The
    // blend flag is only handed on to the source.
    explicit Gradient(int w, int h, bool blend = false) : texels(static_cast<size_t>(w * h)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) texels[static_cast<size_t>(y * w + x)] = Argb(255, x * 40, y * 40, 0);
        source = {texels.data(), w, h, blend};
    }
    std::vector<uint32_t> texels;
    // Points into texels, so the Gradient has to outlive every draw that uses it and must not be
    // copied.
    Rasteriser::Source source;
};

TEST(RasteriserTest, AQuadCoversThePixelsWhoseCentresItHoldsEachOnce) {
    // Half-transparent white over black: a pixel blended twice (the shared diagonal)
    // would come out lighter than one blended once.
    const uint32_t half = Argb(128, 255, 255, 255);
    Picture p;
    p.Quad({&half, 1, 1, true}, 2, 3, 10, 7);
    // One blend of this texel over black gives grey 128, and a second would give 128 + 127 * 128 /
    // 255 = 191. The edges are half open: columns 2 to 9 and rows 3 to 6 are covered.
    const uint32_t once = p.At(5, 5);
    EXPECT_NE(once, kBlack);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const bool inside = x >= 2 && x < 10 && y >= 3 && y < 7;
            EXPECT_EQ(p.At(x, y), inside ? once : kBlack);
        }
}

// Cutting 2.9 to 2 and 4.9 to 4 covers pixels 2 and 3. Rounding to the nearest, or keeping the
// fractions, would leave pixel 2 black and colour pixel 4, so these two pixels tell the rules
// apart.
TEST(RasteriserTest, PositionsDropTheirFractionsAsTheSoftwareRendererDoes) {
    Picture p;
    const uint32_t red = Argb(255, 255, 0, 0);
    p.Quad({&red, 1, 1, false}, 2.9f, 2.9f, 4.9f, 4.9f);
    EXPECT_EQ(p.At(2, 2), red);
    EXPECT_EQ(p.At(3, 3), red);
    EXPECT_EQ(p.At(4, 4), kBlack);
}

TEST(RasteriserTest, TexelsLandWhereTheirCoordinatesSay) {
    struct Case {
        const char* what;
        float u0, v0, u1, v1;
        int scale;     // pixels per texel
        bool mirror;   // u runs right to left
    };
    const Case cases[] = {
        {"one texel per pixel", 0, 0, 1, 1, 1, false},
        {"two pixels per texel", 0, 0, 1, 1, 2, false},
        {"mirrored", 1, 0, 0, 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gradient texture(4, 4);
        Picture p;
        p.Quad(texture.source, 0, 0, 4.0f * c.scale, 4.0f * c.scale, kWhite, c.u0, c.v0, c.u1, c.v1);
        for (int y = 0; y < 4 * c.scale; ++y)
            for (int x = 0; x < 4 * c.scale; ++x) {
                // Whole division finds the texel under a pixel: at two pixels per texel, pixel 5
                // shows texel 2, or 3 - 2 = 1 when mirrored.
                const int tx = c.mirror ? 3 - x / c.scale : x / c.scale, ty = y / c.scale;
                ASSERT_EQ(p.At(x, y), Argb(255, tx * 40, ty * 40, 0)) << x << "," << y;
            }
    }
}

// The texel is multiplied by the vertex colour first, and the alpha that results decides the
// blend. A source that does not blend stores the tinted word as it is, so an alpha of 128 tinted
// by 128 is written as 64 whatever lay beneath.
TEST(RasteriserTest, TexelsAreTintedThenBlendedOrCopied) {
    struct Case {
        const char* what;
        uint32_t texel;
        bool blend;
        SDL_Color color;
        uint32_t under;
        uint32_t want;
    };
    // The channels differ from one another, so a swapped pair would show.
    const uint32_t under = Argb(255, 100, 50, 200);
    const Case cases[] = {
        {"opaque texel replaces", Argb(255, 10, 20, 30), true, kWhite, under, Argb(255, 10, 20, 30)},
        {"clear texel keeps the picture", Argb(0, 10, 20, 30), true, kWhite, under, under},
        // 200 * 128 / 255 = 100; 100 + 127 * 100 / 255 = 149 ...
        {"half alpha mixes", Argb(128, 200, 0, 255), true, kWhite, under,
         Argb(255, 100 + 127 * 100 / 255, 127 * 50 / 255, 128 + 127 * 200 / 255)},
        {"colour multiplies", Argb(255, 200, 100, 50), true, {128, 255, 0, 255}, under,
         Argb(255, 200 * 128 / 255, 100, 0)},
        {"colour alpha blends an opaque texel", Argb(255, 255, 255, 255), true, {255, 255, 255, 0}, under, under},
        {"a texture that does not blend copies, alpha and all", Argb(128, 200, 0, 255), false, {255, 255, 255, 128},
         under, Argb(128 * 128 / 255, 200, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture p(4, 4, c.under);
        p.Quad({&c.texel, 1, 1, c.blend}, 0, 0, 4, 4, c.color);
        // One texel and one colour cover the whole picture, so any pixel stands for the rest.
        EXPECT_EQ(p.At(1, 2), c.want);
    }
}

TEST(RasteriserTest, DivisionBy255WithoutDividingIsExactForEveryProductOfTwoBytes) {
    int wrong = 0;
    // Covers products from 0 to 65025 and says nothing of larger inputs. The counter only moves on
    // a mismatch, so the first wrong product is printed and the others are just counted.
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t b = 0; b < 256; ++b)
            if (Rasteriser::DivideBy255(a * b) != a * b / 255u && wrong++ == 0)
                ADD_FAILURE() << a << " * " << b << " / 255 gives " << Rasteriser::DivideBy255(a * b);
    EXPECT_EQ(wrong, 0);
}

// The software renderer's steps for one pixel, written plainly with divisions.
uint32_t Expected(uint32_t dst, uint32_t texel, SDL_Color tint, bool blend) {
    auto at = [](uint32_t w, int shift) { return (w >> shift) & 0xFFu; };
    // Each product is cut to a whole number here, before blending, and the blend then works on
    // these cut values.
    uint32_t a = at(texel, 24) * tint.a / 255, r = at(texel, 16) * tint.r / 255, g = at(texel, 8) * tint.g / 255,
             b = at(texel, 0) * tint.b / 255;
    if (blend) {
        // This return and the test for 255 below are shortcuts: the formula itself gives the old
        // pixel at alpha 0 and the source at 255.
        if (a == 0) return dst;
        if (a < 255) {
            // The two products are divided separately, and each loses its fraction. Source 1 over
            // 1 at alpha 100 gives 0 + 0 = 0, where a single division of the sum would give 1; the
            // rasteriser has to match this loss.
            const uint32_t keep = 255 - a;
            r = r * a / 255 + keep * at(dst, 16) / 255;
            g = g * a / 255 + keep * at(dst, 8) / 255;
            b = b * a / 255 + keep * at(dst, 0) / 255;
            // Alpha changes last, because the three colour lines above still need the source
            // alpha.
            a = a + keep * at(dst, 24) / 255;
        }
    }
    return Argb(a, r, g, b);
}

TEST(RasteriserTest, EveryAlphaBlendsAsTheSoftwareRendererDoesHoweverTheSpanWalksTheTexture) {
    // 64 × 64 texels holding every alpha 16 times, with colours from 0 to 255 in each channel.
    constexpr int kSide = 64;
    std::vector<uint32_t> texels(kSide * kSide);
    // Alpha counts up along the rows and starts again every four rows of 64. The masks keep each
    // channel within the byte that Argb expects.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            texels[static_cast<size_t>(y * kSide + x)] =
                Argb((y * kSide + x) & 255, (x * 37 + y * 11) & 255, (x * 5 + y * 91) & 255, (255 - x * 3 - y) & 255);
    struct Layout {
        const char* what;
        int scale;                   // pixels per texel
        float u[4], v[4];            // texture corners at top-left, top-right, bottom-right, bottom-left
        int (*tx)(int x, int y), (*ty)(int x, int y);  // the texel under pixel (x, y) at scale 1
    };
    // The lambdas capture nothing, so they convert to plain function pointers; kSide can be read
    // inside them because it is a constant. In the last layout a step to the right moves down a
    // texture column: pixel (3, 10) shows texel (10, 3).
    const Layout layouts[] = {
        {"one texel per pixel", 1, {0, 1, 1, 0}, {0, 0, 1, 1}, [](int x, int) { return x; }, [](int, int y) { return y; }},
        {"stretched", 2, {0, 1, 1, 0}, {0, 0, 1, 1}, [](int x, int) { return x; }, [](int, int y) { return y; }},
        {"mirrored", 1, {1, 0, 0, 1}, {0, 0, 1, 1}, [](int x, int) { return kSide - 1 - x; },
         [](int, int y) { return y; }},
        {"turned on its side", 1, {0, 0, 1, 1}, {0, 1, 1, 0}, [](int, int y) { return y; }, [](int x, int) { return x; }},
    };
    struct Case {
        const char* what;
        SDL_Color tint;
        bool blend;
        uint32_t under;
    };
    // The pixels beneath range from opaque to wholly clear, so the resulting alpha is tested along
    // with the colours. A tint alpha of 100 keeps even opaque texels below full alpha, which
    // leaves them all to the mixing formula or the clear case.
    const Case cases[] = {
        {"untinted over opaque", kWhite, true, Argb(255, 100, 50, 200)},
        {"untinted over see-through", kWhite, true, Argb(77, 255, 0, 128)},
        {"untinted over white", kWhite, true, 0xFFFFFFFFu},
        {"untinted over nothing", kWhite, true, 0},
        {"tinted over opaque", {200, 90, 255, 255}, true, Argb(255, 100, 50, 200)},
        {"tinted and faded over see-through", {255, 1, 128, 100}, true, Argb(128, 255, 255, 0)},
        {"tinted copy", {13, 255, 254, 128}, false, Argb(255, 100, 50, 200)},
    };
    for (const Layout& layout : layouts)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(layout.what) + ", " + c.what);
            const int side = kSide * layout.scale;
            // The picture is just as large as the quad, 128 a side when stretched and 64
            // otherwise, so every pixel has a texel to be checked against.
            Picture p(side, side, c.under);
            const SDL_Vertex v[4] = {{{0, 0}, c.tint, {layout.u[0], layout.v[0]}},
                                     {{float(side), 0}, c.tint, {layout.u[1], layout.v[1]}},
                                     {{float(side), float(side)}, c.tint, {layout.u[2], layout.v[2]}},
                                     {{0, float(side)}, c.tint, {layout.u[3], layout.v[3]}}};
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            p.raster.DrawTriangles({texels.data(), kSide, kSide, c.blend}, v, 4, indices, 6);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    // Brings the pixel back to scale 1 before the layout maps it: stretched pixel
                    // (5, 9) becomes (2, 4), which is texel 4 * 64 + 2 = 258, with alpha 2.
                    const int sx = x / layout.scale, sy = y / layout.scale;
                    const uint32_t texel = texels[static_cast<size_t>(layout.ty(sx, sy) * kSide + layout.tx(sx, sy))];
                    ASSERT_EQ(p.At(x, y), Expected(c.under, texel, c.tint, c.blend)) << x << "," << y;
                }
        }
}

// White texels that are copied leave just the interpolated corner colour.
TEST(RasteriserTest, CornerColoursBlendAcrossTheTriangle) {
    const uint32_t white = Argb(255, 255, 255, 255);
    Picture p(16, 1);
    const SDL_Vertex v[4] = {{{0, 0}, {255, 0, 0, 255}, {0, 0}},
                             {{16, 0}, {0, 0, 255, 255}, {1, 0}},
                             {{16, 1}, {0, 0, 255, 255}, {1, 1}},
                             {{0, 1}, {255, 0, 0, 255}, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    p.raster.DrawTriangles({&white, 1, 1, false}, v, 4, indices, 6);
    auto red = [&](int x) { return (p.At(x, 0) >> 16) & 0xFF; };
    auto blue = [&](int x) { return p.At(x, 0) & 0xFF; };
    EXPECT_GT(red(0), 230u);
    EXPECT_LT(blue(0), 25u);
    // Colours are taken at the pixel's centre: for pixel 8 that is 8.5 of 16, so red is about 255
    // * 7.5 / 16 = 120 and blue about 135. The tolerance leaves room for the rasteriser's own
    // rounding.
    EXPECT_NEAR(static_cast<int>(red(8)), 120, 12);
    EXPECT_NEAR(static_cast<int>(blue(8)), 135, 12);
    EXPECT_LT(red(15), 25u);
    // The diagonal crosses this single row at x = 8, so pixels 7 and 8 come from different
    // triangles; red must not rise at that seam either.
    for (int x = 1; x < 16; ++x) EXPECT_LE(red(x), red(x - 1));
}

TEST(RasteriserTest, DrawsOnlyInsideTheClipAndThePicture) {
    const uint32_t red = Argb(255, 255, 0, 0);
    Picture p;
    // Position, then size: columns and rows 4 to 9 stay open.
    const SDL_Rect area{4, 4, 6, 6};
    p.raster.Clip(&area);
    // Reaching a million pixels past the picture every way.
    const SDL_Vertex v[3] = {{{-1e6f, -1e6f}, kWhite, {0, 0}}, {{1e6f, -1e6f}, kWhite, {1, 0}},
                             {{0, 1e6f}, kWhite, {0.5f, 1}}};
    const int indices[3] = {0, 1, 2};
    p.raster.DrawTriangles({&red, 1, 1, false}, v, 3, indices, 3);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(p.At(x, y), x >= 4 && x < 10 && y >= 4 && y < 10 ? red : kBlack) << x << "," << y;
    // A clip reaching out of the picture is cut to it.
    const SDL_Rect beyond{-5, 12, 40, 40};
    // Replaces the earlier clip instead of narrowing it: pixel (0, 15) lies outside the first area
    // and still turns red. Cut to the picture, the new one leaves rows 12 to 15, so row 11 stays
    // untouched.
    p.raster.Clip(&beyond);
    p.Quad({&red, 1, 1, false}, -100, -100, 100, 100);
    EXPECT_EQ(p.At(0, 15), red);
    EXPECT_EQ(p.At(15, 11), kBlack);
}

TEST(RasteriserTest, BadTrianglesDrawNothing) {
    const uint32_t red = Argb(255, 255, 0, 0);
    // Converting such a value to an integer is undefined in C++, so a vertex that has one must be
    // turned down before its numbers are made whole.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        SDL_Vertex third;
        int index;
    };
    // Each case spoils one thing. The index 3 is just one past the three vertices, and the corner
    // (4, 0) lies on the edge between the other two.
    const Case cases[] = {
        {"index past the vertices", {{0, 8}, kWhite, {0, 1}}, 3},
        {"negative index", {{0, 8}, kWhite, {0, 1}}, -1},
        {"position not a number", {{nan, 8}, kWhite, {0, 1}}, 2},
        {"infinite texture coordinate", {{0, 8}, kWhite, {inf, 1}}, 2},
        {"no area", {{4, 0}, kWhite, {0, 1}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture p;
        const SDL_Vertex v[3] = {{{0, 0}, kWhite, {0, 0}}, {{8, 0}, kWhite, {1, 0}}, c.third};
        const int indices[3] = {0, 1, c.index};
        p.raster.DrawTriangles({&red, 1, 1, false}, v, 3, indices, 3);
        // Compares all 16 × 16 pixels, so a stray write anywhere in the picture fails the case.
        EXPECT_EQ(p.pixels, std::vector<uint32_t>(256, kBlack));
    }
}

}  // namespace
}  // namespace engine
