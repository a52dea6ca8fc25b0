// Rectangles filled row by row against the same triangles drawn span by span: pixel for
// pixel the same, whether or not the row filler takes them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/rasteriser.h"

namespace engine {
namespace {

// Draws the same textured rectangles into two equal pictures, one with the row filler on and one
// with it off, and requires identical pixels. The span path is the reference; no fixed pixel
// values are stored. Draw builds picture, texture and rasteriser anew for each Case and reports
// how many rectangles the filler took, which separates a match made by rows from one made by
// falling back to spans. The later tests pass longer index lists in one call, where it matters
// which triangles are paired.
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A texture with every kind of alpha (none, full, in between) and distinct colours.
std::vector<uint32_t> Texels(int w, int h, bool opaque) {
    std::vector<uint32_t> texels(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t alphas[4] = {255, 0, 128, 37};
            // Each row shifts the alphas by two: row 0 begins 255, 0, 128, 37 and row 1 begins
            // 128, 37, 255, 0. Neighbours across and down therefore differ in alpha.
            const uint32_t a = opaque ? 255 : alphas[(x + 2 * y) % 4];
            // In a texture of 8 by 6, bits 16 to 23 differ for every column and bits 8 to 15 for
            // every row, so a texel fetched from the wrong place has another colour.
            texels[static_cast<size_t>(y * w + x)] =
                a << 24 | uint32_t(x * 37 % 256) << 16 | uint32_t(y * 53 % 256) << 8 | uint32_t((x * y * 11 + 7) % 256);
        }
    return texels;
}

// One rectangle and the state it is drawn under. The defaults mean the whole texture, untinted,
// blended and unclipped. Cases are filled by position, so a row must spell out every field before
// the last one it changes. The corners may be given in either direction, with x0 greater than x1.
struct Case {
    const char* what;
    float x0, y0, x1, y1;                 // picture pixels, corners (x0, y0) ... (x1, y1)
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coordinates at those corners
    SDL_Color colour = kWhite;
    bool opaque = false;    // the texture's texels all opaque
    bool blend = true;      // the texture blends (else it is copied)
    std::optional<SDL_Rect> clip = std::nullopt;
    int order = 0;          // 0: 0,1,2 0,2,3; 1: 0,1,3 1,2,3 (the other diagonal); 2: 2,3,0 1,2,0
    SDL_Color otherCorner = kWhite;  // the bottom-left corner's colour when not the same
    // Unless this is set, otherCorner is ignored and all four corners share one colour.
    bool ownCorner = false;
};

// The picture drawn by one texture of 8 × 6 texels, 40 × 30 pixels with a pattern under it.
std::vector<uint32_t> Draw(const Case& c, bool fillRectangles, int& filled) {
    constexpr int w = 40, h = 30, tw = 8, th = 6;
    std::vector<uint32_t> pixels(static_cast<size_t>(w * h));
    // The unsigned product wraps round, and the shift, which binds tighter than the or, leaves 24
    // varying bits under a full alpha. A stray write or a wrong blend then shows against the
    // background.
    for (int i = 0; i < w * h; ++i) pixels[static_cast<size_t>(i)] = 0xFF000000u | uint32_t(i * 2654435761u) >> 8;
    const std::vector<uint32_t> texels = Texels(tw, th, c.opaque);
    Rasteriser raster(pixels.data(), w, h, w);
    raster.FillRectangles(fillRectangles);
    if (c.clip) raster.Clip(&*c.clip);
    // The corners go round the rectangle, so 0 and 2 are opposite, as are 1 and 3. The index lists
    // below depend on this order.
    const SDL_Vertex v[4] = {{{c.x0, c.y0}, c.colour, {c.u0, c.v0}},
                             {{c.x1, c.y0}, c.colour, {c.u1, c.v0}},
                             {{c.x1, c.y1}, c.colour, {c.u1, c.v1}},
                             {{c.x0, c.y1}, c.ownCorner ? c.otherCorner : c.colour, {c.u0, c.v1}}};
    // Lists 0 and 2 cut the rectangle from corner 0 to corner 2, and list 1 cuts it from 1 to 3.
    const int orders[3][6] = {{0, 1, 2, 0, 2, 3}, {0, 1, 3, 1, 2, 3}, {2, 3, 0, 1, 2, 0}};
    raster.DrawTriangles({texels.data(), tw, th, c.blend}, v, 4, orders[c.order], 6);
    // The rasteriser is new in each call, so the count belongs to this one draw.
    filled = raster.RectanglesFilled();
    return pixels;
}

TEST(RasteriserRectangleTest, RowsGiveTheSpansPixelsForEveryKindOfRectangle) {
    const float huge = 1e30f;
    // In these cases a texel covers a whole number of pixels each way, counted after fractions of
    // positions are dropped: 3.7 to 11.9 becomes 3 to 11, eight pixels for eight texels. The two
    // directions may differ, as with 32 pixels over 8 texels and 12 over 6. The last texel may be
    // cut short: 11 pixels over 5.5 texels is still two each. A rectangle wholly outside the
    // picture or the clip counts as filled although it changes no pixel.
    const Case filled[] = {
        {"one texel a pixel, translucent", 3, 4, 11, 10},
        {"one texel a pixel, opaque and copied", 3, 4, 11, 10, 0, 0, 1, 1, kWhite, true, false},
        {"opaque texels that blend", 3, 4, 11, 10, 0, 0, 1, 1, kWhite, true, true},
        {"translucent texels copied", 3, 4, 11, 10, 0, 0, 1, 1, kWhite, false, false},
        {"tinted", 3, 4, 11, 10, 0, 0, 1, 1, {200, 90, 255, 255}},
        {"tinted and faded", 3, 4, 11, 10, 0, 0, 1, 1, {200, 90, 30, 100}},
        {"tinted and copied", 3, 4, 11, 10, 0, 0, 1, 1, {200, 90, 30, 100}, false, false},
        {"tinted and faded, seven pixels wide", 3, 4, 10, 10, 0, 0, 0.875f, 1, {200, 90, 30, 100}},
        {"tinted, flipped, two pixels a texel", 2, 3, 18, 15, 1, 0, 0, 1, {120, 250, 60, 180}},
        {"fractions of positions dropped", 3.7f, 4.2f, 11.9f, 10.5f},
        {"cut by the left and top edges", -3, -2, 5, 4},
        {"cut by the right and bottom edges", 36, 27, 44, 33},
        {"wholly outside the picture", 50, 40, 58, 46},
        {"cut by a clip rectangle", 3, 4, 19, 16, 0, 0, 1, 1, kWhite, false, true, SDL_Rect{6, 7, 7, 5}},
        {"outside the clip rectangle", 3, 4, 11, 10, 0, 0, 1, 1, kWhite, false, true, SDL_Rect{20, 20, 5, 5}},
        {"two pixels a texel", 2, 3, 18, 15},
        {"three pixels a texel, cut by the clip", 1, 2, 25, 20, 0, 0, 1, 1, kWhite, false, true, SDL_Rect{2, 4, 20, 9}},
        {"four pixels across, two down", 2, 3, 34, 15},
        {"two pixels a texel, cut by the left edge", -5, 3, 11, 15},
        {"flipped across", 3, 4, 11, 10, 1, 0, 0, 1},
        {"flipped down", 3, 4, 11, 10, 0, 1, 1, 0},
        {"flipped both ways, three pixels a texel", 4, 2, 28, 20, 1, 1, 0, 0},
        {"flipped and cut by the edge", -3, 4, 5, 10, 1, 0, 0, 1},
        {"part of the texture, odd sizes", 5, 6, 10, 9, 0.25f, 0.5f, 0.875f, 1},
        {"one texel, its lower edge not quite a float", 7, 7, 8, 8, 0.5f, 0.5f, 0.625f, 0.6666667f},
        {"odd sizes at two pixels a texel", 3, 3, 14, 10, 0.125f, 0, 0.8125f, 3.5f / 6},
        {"the other diagonal", 3, 4, 11, 10, 0, 0, 1, 1, kWhite, false, true, std::nullopt, 1},
        {"triangles given in another order", 3, 4, 11, 10, 0, 0, 1, 1, kWhite, false, true, std::nullopt, 2},
        {"corners given right to left and bottom up", 11, 10, 3, 4, 1, 1, 0, 0},
    };
    // Left to the spans.
    const Case spanned[] = {
        {"half a texel a pixel", 3, 4, 7, 7},
        {"a pixel and a half a texel", 3, 4, 15, 13},
        {"edge between texels", 3, 4, 11, 10, 0.0625f, 0, 1.0625f, 1},
        {"coordinates beyond the texture (clamped)", 3, 4, 19, 16, -0.5f, -0.5f, 1.5f, 1.5f},
        {"colours differing at a corner", 3, 4, 11, 10, 0, 0, 1, 1, kWhite, false, true, std::nullopt, 0,
         {255, 0, 0, 255}, true},
        {"no width", 5, 4, 5, 10},
        {"no height", 3, 6, 11, 6},
        {"huge", -huge, -huge, huge, huge},
        {"a corner not a number", kNaN, 4, 11, 10},
        {"a texture coordinate not a number", 3, 4, 11, 10, kNaN, 0, 1, 1},
        {"far away", 3e7f, 4, 3e7f + 8, 10},
    };
    auto check = [](const Case& c, bool filled) {
        SCOPED_TRACE(c.what);
        int byRows = 0, bySpans = 0;
        const std::vector<uint32_t> rows = Draw(c, true, byRows);
        const std::vector<uint32_t> spans = Draw(c, false, bySpans);
        EXPECT_EQ(byRows, filled ? 1 : 0);
        // Shows that the switch really turns the filler off; otherwise the rows would be compared
        // with themselves.
        EXPECT_EQ(bySpans, 0);
        int differing = 0;
        // Every differing pixel is counted, but only the first three are printed. The picture is
        // 40 pixels wide, so index 85 is reported as 5,2.
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] != spans[i] && differing++ < 3)
                ADD_FAILURE() << "pixel " << i % 40 << "," << i / 40 << ": rows " << std::hex << rows[i] << ", spans "
                              << spans[i];
        EXPECT_EQ(differing, 0);
    };
    for (const Case& c : filled) check(c, true);
    // The filler must decline these, and the picture must still equal the one from spans. For
    // example, 12 pixels over 8 texels is one and a half each, and a start at 0.0625 of 8 texels
    // lies half a texel in. Infinite-looking sizes and NaN corners have to take the same route
    // without being counted.
    for (const Case& c : spanned) check(c, false);
}

TEST(RasteriserRectangleTest, TrianglesThatDoNotMakeOneRectangleAreDrawnOneByOne) {
    // Two halves of different rectangles, and the same half twice (blended twice where
    // it is translucent): neither is a rectangle; the second pair, after one lone
    // triangle, is.
    const std::vector<uint32_t> texels = Texels(8, 6, false);
    // Vertices 0 to 3 make a rectangle from (2, 2) to (10, 8). Vertices 4 and 5 lie lower down, at
    // y 20, and serve to make triangles that do not complete it.
    const SDL_Vertex v[6] = {{{2, 2}, kWhite, {0, 0}},  {{10, 2}, kWhite, {1, 0}}, {{10, 8}, kWhite, {1, 1}},
                             {{2, 8}, kWhite, {0, 1}},  {{2, 20}, kWhite, {0, 1}}, {{10, 20}, kWhite, {1, 1}}};
    // The first list ends at vertex 4 where a rectangle would need 3. In the last, the rectangle's
    // pair starts at the fourth index, so pairs cannot be assumed to begin at multiples of six.
    const std::vector<int> orders[] = {{0, 1, 2, 0, 2, 4}, {0, 1, 2, 0, 1, 2}, {3, 4, 5, 0, 1, 2, 0, 2, 3}};
    for (const std::vector<int>& indices : orders) {
        // The second picture is copied from the first, so both start with the same pixels.
        std::vector<uint32_t> rows(40 * 30, 0xFF102030u), spans = rows;
        Rasteriser byRows(rows.data(), 40, 30, 40), bySpans(spans.data(), 40, 30, 40);
        bySpans.FillRectangles(false);
        byRows.DrawTriangles({texels.data(), 8, 6, true}, v, 6, indices.data(), static_cast<int>(indices.size()));
        bySpans.DrawTriangles({texels.data(), 8, 6, true}, v, 6, indices.data(), static_cast<int>(indices.size()));
        // Only the list of nine indices contains a rectangle.
        EXPECT_EQ(byRows.RectanglesFilled(), indices.size() == 9 ? 1 : 0);
        EXPECT_EQ(rows, spans);
    }
}

TEST(RasteriserRectangleTest, RectanglesOfOneSizeInOneCallEachFallOnTheirOwnTexels) {
    // Eight by six pixels each: at whole pixels, at broken ones, cut by the picture's edge,
    // half a texel along the texture (left to the spans), flipped, and at whole pixels again.
    const std::vector<uint32_t> texels = Texels(8, 6, false);
    // Top-left corner and the texture's left and right coordinates; the size is the same for all.
    // The quad at x -3 loses three columns, so picture column 0 must show texel 3.
    struct Quad {
        float x, y, u0, u1;
    } quads[] = {{2, 2, 0, 1}, {13.5f, 3.25f, 0, 1}, {-3, 20, 0, 1}, {26, 12, 0.0625f, 1.0625f}, {14, 20, 1, 0}, {30, 2, 0, 1}};
    std::vector<SDL_Vertex> v;
    std::vector<int> indices;
    for (const Quad& q : quads) {
        // Each quad has four vertices of its own, so its indices are shifted by those already
        // added: the third quad uses 8, 9, 10 and 8, 10, 11.
        const int base = static_cast<int>(v.size());
        v.push_back({{q.x, q.y}, kWhite, {q.u0, 0}});
        v.push_back({{q.x + 8, q.y}, kWhite, {q.u1, 0}});
        v.push_back({{q.x + 8, q.y + 6}, kWhite, {q.u1, 1}});
        v.push_back({{q.x, q.y + 6}, kWhite, {q.u0, 1}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    std::vector<uint32_t> rows(40 * 30, 0xFF102030u), spans = rows;
    Rasteriser byRows(rows.data(), 40, 30, 40), bySpans(spans.data(), 40, 30, 40);
    bySpans.FillRectangles(false);
    // All six go in one call, so anything wrongly carried from one rectangle to the next of equal
    // size would show as differing pixels.
    byRows.DrawTriangles({texels.data(), 8, 6, true}, v.data(), static_cast<int>(v.size()), indices.data(),
                         static_cast<int>(indices.size()));
    bySpans.DrawTriangles({texels.data(), 8, 6, true}, v.data(), static_cast<int>(v.size()), indices.data(),
                          static_cast<int>(indices.size()));
    // The quad left to the spans is the fourth of six, so the filler has to take up again after
    // it.
    EXPECT_EQ(byRows.RectanglesFilled(), 5);
    EXPECT_EQ(rows, spans);
}

}  // namespace
}  // namespace engine
