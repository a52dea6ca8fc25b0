// make_field ASSETS_FOLDER: paints the ground, the pitch, the stumps, the ball, the boundary
// and the stands into ASSETS_FOLDER/art/field.

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/common/canvas.h"
#include "tools/common/paint.h"
#include "tools/common/program.h"
#include "tools/common/random.h"
#include "tools/common/text.h"

namespace tools {

namespace {

// Mixes the coordinates and the seed into one repeatable value from 0 to 1, both included.
// Neighbouring pixels get unrelated values, so it serves as grain; it does not repeat like
// TilingNoise, but grain this uncorrelated shows no seam where tiles meet.
float Hash01(int x, int y, std::uint32_t seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 73856093U ^ static_cast<std::uint32_t>(y) * 19349663U ^ seed * 83492791U;
    h = (h ^ (h >> 13U)) * 1274126177U;
    return static_cast<float>((h ^ (h >> 16U)) & 0xFFFFU) / 65535.0F;
}

// 256×256, tiling: mown stripes across in two greens, with mottling and fine blade noise.
Canvas Grass() {
    Canvas c(256, 256, 1);
    // Periods times cell sizes must come to 256 for the tile to close: 4 cells of 64 here, and for
    // the blades 128 of 2 across and 32 of 8 down. The tall narrow cells give upright blades.
    const TilingNoise mottle(3, 4);
    const TilingNoise blades(5, 128, 32);
    const Color light = Hex(0x74B943);
    const Color dark = Hex(0x57A033);
    c.Paint({0, 0, 256, 256}, [&](Vec2 p) {
        // tanh squares off one cosine wave, giving one light and one dark stripe of 128 rows with
        // soft borders. The light one is centred on the top edge, so it carries on across the
        // seam.
        const float band = 0.5F + 0.5F * std::tanh(5.0F * std::cos(2.0F * kPi * (p.y - 0.5F) / 256.0F));
        Color g = Mix(dark, light, band);
        const float m = mottle.Fractal(p.x / 64.0F, p.y / 64.0F, 3) - 0.5F;
        const float b = blades.Fractal(p.x / 2.0F, p.y / 8.0F, 2) - 0.5F;
        const float grain = Hash01(static_cast<int>(p.x), static_cast<int>(p.y), 9) - 0.5F;
        g = Scaled(g, 1.0F + 0.16F * m + 0.14F * b + 0.07F * grain);
        g.g += 0.02F * m;
        return g;
    });
    return c;
}

// 64×512: the strip along y, creases at both ends (see assets/README.md for the rows).
constexpr float kBowlingCreaseTop = 44.0F;
// Mirrors the top crease: 512 - 44 = 468.
constexpr float kBowlingCreaseBottom = 468.0F;
constexpr float kCreaseToPopping = 26.0F;
constexpr float kReturnCreaseFromMiddle = 27.8F;
// Measured back from the popping crease, so at the top it runs from 70 to 70 - 51 = 19, past the
// bowling crease at 44.
constexpr float kReturnCreaseBehind = 51.0F;

Canvas Pitch() {
    Canvas c(64, 512, 2);
    const TilingNoise soil(21, 8, 64);
    const TilingNoise worn(22, 4, 32);
    const Color base = Hex(0xD8BF86);
    const Color baked = Hex(0xE6D4A4);
    const Color rough = Hex(0xB89762);
    c.Paint({0, 0, 64, 512}, [&](Vec2 p) {
        const float n = soil.Fractal(p.x / 8.0F, p.y / 8.0F, 4);
        const float grain = Hash01(static_cast<int>(p.x * 2.0F), static_cast<int>(p.y * 2.0F), 4) - 0.5F;
        // The middle of the strip is baked paler; the edges carry a hint of grass.
        const float centre = 1.0F - std::abs(p.x - 32.0F) / 32.0F;
        Color col = Mix(base, baked, 0.35F * SmoothStep(0.2F, 0.9F, centre) + 0.25F * (n - 0.5F));
        const float edge = 1.0F - SmoothStep(0.0F, 5.0F, std::min(p.x, 64.0F - p.x));
        col = Mix(col, Hex(0x9DB060), 0.35F * edge);
        // Footmarks and scuffs around each batting crease, where bowlers land and batters stand.
        const float endDistance =
            std::min(std::abs(p.y - (kBowlingCreaseTop + 22.0F)), std::abs(p.y - (kBowlingCreaseBottom - 22.0F)));
        // Wear is full within 14 pixels of rows 66 and 446, and gone 46 pixels away.
        const float zone = 1.0F - SmoothStep(14.0F, 46.0F, endDistance);
        const float w = worn.Fractal(p.x / 16.0F, p.y / 16.0F, 4);
        // The noise breaks the zone into patches: rough wear starts where w passes 0.45, and the
        // pale scuffs below need w under 0.38, so the two do not overlap.
        const float patch = zone * SmoothStep(0.45F, 0.7F, w);
        col = Mix(col, rough, 0.75F * patch);
        col = Mix(col, Hex(0xEFE3C0), 0.35F * zone * SmoothStep(0.62F, 0.8F, 1.0F - w));
        col = Scaled(col, 1.0F + 0.06F * grain + 0.08F * (n - 0.5F));
        return col;
    });
    const Color chalk = Hex(0xF8F6EF, 0.95F);
    auto line = [&](Vec2 a, Vec2 b) {
        FillFlat(
            c, RoundBox(Lerp(a, b, 0.5F), {std::abs(b.x - a.x) * 0.5F + 1.0F, std::abs(b.y - a.y) * 0.5F + 1.0F}, 0.3F),
            chalk);
    };
    for (const float bowling : {kBowlingCreaseTop, kBowlingCreaseBottom}) {
        // The sign lets one set of offsets serve both ends: the popping creases fall on 44 + 26 =
        // 70 and 468 - 26 = 442.
        const float towards = bowling < 256.0F ? 1.0F : -1.0F;  // towards the middle of the pitch
        const float popping = bowling + towards * kCreaseToPopping;
        line({32.0F - kReturnCreaseFromMiddle, bowling}, {32.0F + kReturnCreaseFromMiddle, bowling});
        line({0.0F, popping}, {64.0F, popping});
        for (const float side : {-1.0F, 1.0F}) {
            const float x = 32.0F + side * kReturnCreaseFromMiddle;
            line({x, popping}, {x, popping - towards * kReturnCreaseBehind});
        }
    }
    return c;
}

Style StumpStyle() {
    Style s;
    s.fill = Hex(0xF4ECD9);
    // Nearly the stump's radius, so the rounding reaches almost to the midline and the post looks
    // round.
    s.depth = 2.4F;
    s.gloss = 0.35F;
    s.outlineShade = 0.6F;
    s.outlineWidth = 0.9F;
    return s;
}

// The base stays put and the top swings about it; a positive lean tips it to the right. The
// shading step darkens whatever is painted so far, so it must come before the stump's own fill,
// and overlapping stumps must be painted from back to front.
void PaintStump(Canvas& c, Vec2 base, float height, float lean) {
    const Vec2 top = base + Rotated({0.0F, -height}, lean);
    const Shape stump = Capsule(base, top, 2.9F, 2.7F);
    ShadeUnder(c, stump, {1.0F, 1.0F}, 1.2F, 0.25F);
    FillShape(c, stump, StumpStyle());
    // A coloured band near the top, as the match stumps carry.
    const Vec2 b0 = Lerp(top, base, 0.12F);
    const Vec2 b1 = Lerp(top, base, 0.2F);
    FillFlat(c, Capsule(b0, b1, 2.5F), Hex(0x2C6FB3, 0.85F));
}

void PaintBail(Canvas& c, Vec2 centre, float radians) {
    // Half the bail's length along its direction; the end knobs sit 5% further out, at 4.83, and
    // swell to radius 1.8 over the bar's 1.4.
    const Vec2 half = Rotated({4.6F, 0.0F}, radians);
    const Shape bail = Union(Capsule(centre - half, centre + half, 1.4F),
                             Union(Circle(centre - half * 1.05F, 1.8F), Circle(centre + half * 1.05F, 1.8F)));
    ShadeUnder(c, bail, {0.8F, 1.0F}, 1.0F, 0.25F);
    Style s = StumpStyle();
    s.fill = Hex(0xEFE3C6);
    s.depth = 1.4F;
    FillShape(c, bail, s);
}

Canvas Stumps(bool broken) {
    Canvas c(48, 96, 4);
    const float ground = 88.0F;
    GroundShadow(c, {27.0F, ground + 0.5F}, {17.0F, 3.6F}, Hex(0x1E3214), 0.4F);
    if (!broken) {
        for (const float x : {14.0F, 24.0F, 34.0F}) PaintStump(c, {x, ground}, 72.0F, 0.0F);
        PaintBail(c, {19.0F, ground - 73.2F}, 0.0F);
        PaintBail(c, {29.0F, ground - 73.2F}, 0.0F);
    } else {
        // Knocked back: the middle stump leans away (so looks shorter), the others splay.
        PaintStump(c, {24.0F, ground}, 52.0F, 0.08F);
        PaintStump(c, {16.0F, ground}, 62.0F, -0.17F);
        PaintStump(c, {33.0F, ground}, 58.0F, 0.2F);
        PaintBail(c, {12.0F, 12.0F}, -0.9F);
        PaintBail(c, {35.0F, 7.0F}, 0.6F);
        // Motion streaks behind the flying bails.
        FillFlat(c, Capsule({17.0F, 19.0F}, {21.0F, 25.0F}, 0.6F), Hex(0xFFFFFF, 0.55F));
        FillFlat(c, Capsule({30.0F, 14.0F}, {27.0F, 20.0F}, 0.6F), Hex(0xFFFFFF, 0.55F));
        // Puffs of dust at the foot of the stumps.
        Random r(77);
        for (int i = 0; i < 7; ++i) {
            // Braces evaluate from left to right, so x takes its draw before y and the puffs
            // repeat exactly. Arguments of a function call would leave that order open.
            const Vec2 at{r.Range(8.0F, 40.0F), ground - r.Range(0.0F, 6.0F)};
            FillFlat(c, Circle(at, r.Range(1.5F, 3.2F)), Hex(0xD9C795, 0.35F));
        }
    }
    return c;
}

Canvas Ball() {
    Canvas c(32, 32, 4);
    const Vec2 centre{16.0F, 16.0F};
    const float radius = 14.0F;
    const Shape ball = Circle(centre, radius);
    Style leather;
    leather.fill = Hex(0xC4262C);
    // With the depth equal to the radius, s in ShadeAt is the distance from the centre over 14,
    // which gives the normals of a true sphere.
    leather.depth = radius;
    leather.shading = 1.4F;
    leather.gloss = 0.85F;
    leather.outlineShade = 0.55F;
    leather.outlineWidth = 1.0F;
    FillShape(c, ball, leather);
    // The seam: a tilted great circle seen at an angle, with stitches on both sides.
    const Vec2 radii{5.5F, radius - 0.6F};
    const float tilt = 0.5F;
    // The difference of two ellipses leaves a ring about 2 pixels wide. Its long axis reaches 14.4
    // pixels, beyond the ball's 14, so the outer circle trims it to 12.8. Trimming can follow the
    // turn, since a circle about the pivot looks the same at any angle.
    const Shape seam = Intersect(Transformed(Subtract(Ellipse(centre, {radii.x + 1.0F, radii.y + 1.0F}),
                                                      Ellipse(centre, {radii.x - 1.0F, radii.y - 1.0F})),
                                             centre, tilt, 1.0F),
                                 Circle(centre, radius - 1.2F));
    FillFlat(c, seam, Hex(0x8E1519, 0.9F));
    for (int i = 0; i < 40; ++i) {
        const float t = 2.0F * kPi * static_cast<float>(i) / 40.0F;
        const Vec2 onEllipse{std::cos(t) * radii.x, std::sin(t) * radii.y};
        // The tangent is the derivative of the ellipse point, and turning it a quarter gives the
        // outward normal: at t = 0 they are (0, 1) and (1, 0).
        const Vec2 tangent = Normalized({-std::sin(t) * radii.x, std::cos(t) * radii.y});
        const Vec2 normal{tangent.y, -tangent.x};
        for (const float side : {-1.0F, 1.0F}) {
            // Stitches sit 1.9 pixels off the seam's middle, clear of its 1 pixel half width. They
            // are laid out upright and turned as a last step, so they follow the same tilt.
            const Vec2 a = centre + Rotated(onEllipse + normal * (side * 1.9F) - tangent * 0.5F, tilt);
            const Vec2 b = centre + Rotated(onEllipse + normal * (side * 1.9F) + tangent * 0.5F, tilt);
            if (Length(Lerp(a, b, 0.5F) - centre) > radius - 2.0F) continue;
            FillFlat(c, Capsule(a, b, 0.45F), Hex(0xF4E8D4, 0.85F));
        }
    }
    // The shine, soft and to the upper left.
    c.Edit({0, 0, 32, 32}, [&](Vec2 p, Color& d) {
        const float h = 1.0F - SmoothStep(0.0F, 5.0F, Length(p - (centre + Vec2{-5.0F, -6.0F})));
        const float a = 0.45F * h * d.a;
        // Colours carry alpha already multiplied in, so white at this pixel is d.a and not 1.
        // Moving towards d.a leaves the clear corners clear.
        d.r += (d.a - d.r) * a;
        d.g += (d.a - d.g) * a;
        d.b += (d.a - d.b) * a;
    });
    return c;
}

// 64×16, tiling along x: a thick white rope lying on the grass.
Canvas Rope() {
    Canvas c(64, 16, 4);
    const float cy = 7.5F;
    const float r = 4.2F;
    c.Paint({0, 0, 64, 16}, [&](Vec2 p) {
        // The shadow on the grass below the rope.
        const float dy = p.y - (cy + 2.8F);
        // Centred at 10.3, the shadow fades out by 15.3, just inside the 16-pixel height, so it is
        // not cut off.
        const float shadow = 0.35F * (1.0F - SmoothStep(2.0F, 5.0F, std::abs(dy)));
        return Color{0.1F, 0.18F, 0.08F, shadow};
    });
    c.Paint({0, 0, 64, 16}, [&](Vec2 p) {
        const float d = std::abs(p.y - cy) - r;
        // The factor 4 is the canvas scale, making the edge ramp one sample wide; the two must
        // change together.
        const float coverage = Clamp01(0.5F - d * 4.0F);
        if (coverage <= 0.0F) return Color{0, 0, 0, 0};
        const float v = (p.y - cy) / r;  // -1 top .. 1 bottom
        // Strands: diagonal grooves every 8 pixels (64 holds exactly eight).
        const float phase = std::fmod(p.x + (p.y - cy) * 1.1F + 64.0F, 8.0F) / 8.0F;
        // Adding 64 keeps the fmod argument positive for rows above the middle, where the slant is
        // negative, and shifts the pattern by whole strands. The sine is brightest in the middle
        // of a strand.
        const float strand = std::sin(phase * kPi);
        // The cubic term darkens both rims, while the linear one favours the top. At the bottom (v
        // = 1) in a groove this gives 0.34 before the further cut, so the clamp lifts it to 0.45.
        float light = 0.78F + 0.26F * (-v) + 0.12F * strand - 0.18F * std::pow(std::abs(v), 3.0F);
        if (phase < 0.1F || phase > 0.9F) light -= 0.18F;
        Color col = Scaled(Hex(0xF7F6F0), std::clamp(light, 0.45F, 1.05F));
        if (d > -0.9F) col = Scaled(Hex(0xF7F6F0), 0.6F);
        return WithAlpha(col, coverage);
    });
    return c;
}

// 512×48: four advertising boards of 128 pixels, tiling along x.
Canvas Boards() {
    Canvas c(512, 48, 2);
    struct Board {
        const char* word;
        unsigned background;
        unsigned letters;
        unsigned accent;
    };
    const std::array<Board, 4> boards = {{{"WILLOW", 0x1F7A4D, 0xF6EFD6, 0xE3B23C},
                                          {"SIXER", 0xF08A24, 0xFFFFFF, 0xC0262B},
                                          {"TEA TIME", 0x213C8F, 0xFFD84A, 0x4FA3E0},
                                          {"GREEN TOP", 0xF5F5EF, 0x2E8B3A, 0x9ACD32}}};
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const Board& b = boards[i];
        const float x0 = 128.0F * static_cast<float>(i);
        const Color bg = Hex(b.background);
        // The face, a little lighter at the top, with a thin frame between boards.
        c.Paint({x0, 0, x0 + 128.0F, 48}, [&](Vec2 p) {
            if (p.x < x0 || p.x >= x0 + 128.0F) return Color{0, 0, 0, 0};
            if (p.y < 3.0F) return Color{0, 0, 0, 0};
            if (p.y > 43.0F) return Scaled(Hex(0x3A3F47), 1.0F - 0.3F * (p.y - 43.0F) / 5.0F);
            const float v = (p.y - 3.0F) / 40.0F;
            Color col = Scaled(bg, 1.08F - 0.16F * v);
            const float edge = std::min(p.x - x0, x0 + 128.0F - p.x);
            if (edge < 1.0F || p.y < 4.0F || p.y > 42.0F) col = Scaled(bg, 0.62F);
            return col;
        });
        // An accent stripe across the bottom and a swoosh of the brand colour.
        FillFlat(c, RoundBox({x0 + 64.0F, 38.5F}, {60.0F, 1.6F}, 1.0F), Hex(b.accent));
        FillFlat(c, Intersect(Arc({x0 + 16.0F, 52.0F}, 30.0F, 2.0F, -1.9F, -1.1F), Below(4.5F)), Hex(b.accent, 0.9F));
        // The largest lettering that leaves room for the badge inside the board.
        int size = 24;
        // Set at the canvas scale, so one text pixel lands on one canvas sample.
        TextCoverage text = SetText(b.word, size * c.Scale());
        while (static_cast<float>(text.width) / static_cast<float>(c.Scale()) > 96.0F && size > 10) {
            --size;
            text = SetText(b.word, size * c.Scale());
        }
        const float tw = static_cast<float>(text.width) / static_cast<float>(c.Scale());
        const float th = static_cast<float>(text.height) / static_cast<float>(c.Scale());
        // Shifted right by 7 to make room for the badge. A word 96 wide covers 23 to 119 of the
        // board, and its badge reaches from 9.5 to 19.5.
        const float tx = x0 + 64.0F - tw * 0.5F + 7.0F;
        const float ty = 21.0F - th * 0.5F;
        const int scale = c.Scale();
        const Color shadow = Scaled(bg, 0.45F);
        const Color ink = Hex(b.letters);
        // The shadow pass comes first, one pixel down and right, so the ink lands on top of it.
        for (const bool isShadow : {true, false}) {
            const float ox = isShadow ? 1.0F : 0.0F;
            c.Paint({tx - 1.0F, ty - 1.0F, tx + tw + 2.0F, ty + th + 2.0F}, [&](Vec2 p) {
                // floor is needed here: a point just left of the word must map to -1, where At
                // returns 0. Truncating would map it to 0 and repeat the first column.
                const int sx = static_cast<int>(std::floor((p.x - tx - ox) * static_cast<float>(scale)));
                const int sy = static_cast<int>(std::floor((p.y - ty - ox) * static_cast<float>(scale)));
                const float a = text.At(sx, sy);
                return WithAlpha(isShadow ? shadow : ink, a * (isShadow ? 0.8F : 1.0F));
            });
        }
        // A little round badge to the left of the word.
        const Vec2 badge{tx - 8.5F, 21.0F};
        Style s;
        s.fill = Hex(b.accent);
        s.depth = 3.0F;
        FillShape(c, Circle(badge, 5.0F), s);
        FillFlat(c, Circle(badge + Vec2{-1.2F, -1.2F}, 2.0F), Hex(0xFFFFFF, 0.6F));
    }
    return c;
}

// 1024×256, tiling along x: a roof edge, tiers of seats full of people, a front wall.
Canvas Stands() {
    constexpr int kWidth = 1024;
    Canvas c(kWidth, 256, 2);
    const float roofBottom = 26.0F;
    const float wallTop = 222.0F;
    // The back: the shadowy concourse under the roof.
    c.Paint({0, 0, 1024, 256}, [&](Vec2 p) {
        // Rows above 6 stay clear, and the rest stacks downwards: roof to 26, concourse to 222,
        // wall to 256. The order of the tests matters, as a later one relies on the earlier ones
        // having returned.
        if (p.y < 6.0F) return Color{0, 0, 0, 0};
        if (p.y < roofBottom) {
            // The roof fascia: painted steel, lit from above, with a lighter lip.
            const float v = (p.y - 6.0F) / (roofBottom - 6.0F);
            Color col = Scaled(Hex(0xE9ECEF), 1.05F - 0.35F * v);
            if (p.y < 8.0F) col = Hex(0xB8BEC6);
            if (p.y > roofBottom - 3.0F) col = Hex(0x5E6670);
            return col;
        }
        if (p.y < wallTop) {
            const float v = (p.y - roofBottom) / (wallTop - roofBottom);
            return Scaled(Hex(0x4C5563), 0.55F + 0.45F * v);
        }
        const float v = (p.y - wallTop) / (256.0F - wallTop);
        Color col = Scaled(Hex(0x2F6B45), 1.05F - 0.25F * v);
        if (p.y < wallTop + 3.0F) col = Hex(0xE9EEE6);
        return col;
    });
    const std::array<unsigned, 14> shirts = {0xE63946, 0xF1FAEE, 0x1D70B8, 0xFFB703, 0x2A9D8F, 0xF77F00, 0x8E44AD,
                                             0x06D6A0, 0xEF476F, 0x118AB2, 0xFFD166, 0x3D5A80, 0xFF8FAB, 0x90BE6D};
    const std::array<unsigned, 6> skins = {0xF1C7A5, 0xE0AC83, 0xC68863, 0x9C6644, 0x7A4B2E, 0xF5D6BE};
    const std::array<unsigned, 5> hair = {0x2B1D14, 0x5A3B26, 0x8C5A2B, 0xD9B26F, 0x3A3A3A};
    // One generator feeds the whole crowd in a fixed order, so one more or one fewer draw changes
    // the people after it.
    Random r(2024);
    const int rows = 10;
    const float rowHeight = (wallTop - roofBottom - 4.0F) / static_cast<float>(rows);
    // Rows go from back to front, so nearer people cover those behind. Row 0 has its seats near y
    // = 51.2 and the next ones follow 19.2 lower.
    for (int row = 0; row < rows; ++row) {
        const float seatY = roofBottom + 6.0F + rowHeight * static_cast<float>(row + 1);
        const float depth = static_cast<float>(row) / static_cast<float>(rows - 1);  // 0 back .. 1 front
        const float light = 0.62F + 0.38F * depth;                                   // the roof shades the back rows
        const float scale = 0.86F + 0.14F * depth;
        // The step and the seat backs of this row.
        FillFlat(c, RoundBox({512.0F, seatY + 1.0F}, {520.0F, 1.4F}, 0.5F), Scaled(Hex(0x9AA3AE), light));
        float x = r.Range(0.0F, 6.0F);
        while (x < static_cast<float>(kWidth)) {
            const float step = r.Range(9.5F, 12.0F) * scale;
            const bool empty = r.Unit() < 0.06F;
            const Color seat = Scaled(Hex(row % 4 == 3 ? 0xC0392B : 0x2E5FA8), light);
            // Repeats the seat one picture width to either side, so one that crosses the edge
            // shows its other part at the opposite edge and the picture tiles. A seat at 1020 is
            // painted there and at -4; the copy at 2044 is skipped.
            for (const float wrap : {0.0F, -static_cast<float>(kWidth), static_cast<float>(kWidth)}) {
                const float px = x + wrap;
                if (px < -16.0F || px > static_cast<float>(kWidth) + 16.0F) continue;
                FillShape(c, RoundBox({px, seatY - 3.0F}, {4.2F * scale, 3.4F * scale}, 1.5F),
                          Style{.fill = seat, .outlineWidth = 0.7F, .depth = 2.0F});
            }
            if (!empty) {
                // Drawn before the wrap loop, so both copies of a person at the seam look the
                // same.
                const Color shirt = Scaled(Hex(shirts[static_cast<std::size_t>(r.Int(0, shirts.size() - 1))]), light);
                const Color skin = Scaled(Hex(skins[static_cast<std::size_t>(r.Int(0, skins.size() - 1))]), light);
                const Color hairColour = Scaled(Hex(hair[static_cast<std::size_t>(r.Int(0, hair.size() - 1))]), light);
                const float lean = r.Range(-1.2F, 1.2F);
                const float rise = r.Range(0.0F, 2.5F);  // some sit up, some stand
                const int gesture = r.Int(0, 9);         // 0–1 both arms up, 2 one arm, 3 a flag, 4 a hat
                // The second draw is skipped when gesture is 4. About a fifth of the people wear
                // hats: 0.1 + 0.9 * 0.12 = 0.21.
                const bool hat = gesture == 4 || r.Unit() < 0.12F;
                const Color hatColour =
                    Scaled(Hex(shirts[static_cast<std::size_t>(r.Int(0, shirts.size() - 1))]), light);
                const Color flagColour =
                    Scaled(Hex(shirts[static_cast<std::size_t>(r.Int(0, shirts.size() - 1))]), light);
                for (const float wrap : {0.0F, -static_cast<float>(kWidth), static_cast<float>(kWidth)}) {
                    const float px = x + wrap;
                    if (px < -20.0F || px > static_cast<float>(kWidth) + 20.0F) continue;
                    const Vec2 body{px + lean * 0.5F, seatY - 7.0F * scale - rise};
                    const Vec2 head{px + lean, body.y - 7.5F * scale};
                    Style s{.fill = shirt, .outlineWidth = 0.7F, .depth = 3.0F};
                    // Arms and flags go first and the torso covers their lower ends, then the head
                    // and the hat or hair go on top.
                    if (gesture <= 2) {
                        for (const float side : {-1.0F, 1.0F}) {
                            if (gesture == 2 && side < 0.0F) continue;
                            const Vec2 shoulder = body + Vec2{side * 3.6F * scale, -3.0F * scale};
                            const Vec2 hand = shoulder + Vec2{side * 2.5F * scale, -10.0F * scale};
                            FillShape(c, Capsule(shoulder, hand, 1.5F * scale), s);
                            FillShape(c, Circle(hand, 1.6F * scale),
                                      Style{.fill = skin, .outlineWidth = 0.6F, .depth = 1.5F});
                        }
                    }
                    if (gesture == 3) {
                        const Vec2 pole0 = body + Vec2{3.5F * scale, -2.0F};
                        const Vec2 pole1 = pole0 + Vec2{1.5F, -18.0F * scale};
                        FillFlat(c, Capsule(pole0, pole1, 0.5F), Scaled(Hex(0xDDDDDD), light));
                        FillShape(c,
                                  Polygon({pole1, pole1 + Vec2{11.0F * scale, 2.0F},
                                           pole1 + Vec2{10.0F * scale, 8.0F * scale}, pole1 + Vec2{0.3F, 7.0F * scale}},
                                          0.5F),
                                  Style{.fill = flagColour, .outlineWidth = 0.6F, .depth = 2.0F});
                    }
                    FillShape(c, RoundBox(body, {4.3F * scale, 5.2F * scale}, 3.0F * scale), s);
                    FillShape(c, Circle(head, 3.4F * scale), Style{.fill = skin, .outlineWidth = 0.6F, .depth = 2.0F});
                    if (hat) {
                        FillShape(c, Intersect(Circle(head + Vec2{0.0F, -0.6F}, 3.7F * scale), Above(head.y - 0.8F)),
                                  Style{.fill = hatColour, .outlineWidth = 0.6F, .depth = 1.5F});
                    } else {
                        FillShape(c, Intersect(Circle(head + Vec2{0.0F, -0.5F}, 3.6F * scale), Above(head.y - 1.2F)),
                                  Style{.fill = hairColour, .outlineWidth = 0.5F, .depth = 1.5F});
                    }
                }
            }
            x += step;
        }
    }
    // Roof supports every 256 pixels, and the shadow the roof throws on the top rows.
    c.Edit({0, 0, 1024, 256}, [&](Vec2 p, Color& d) {
        if (p.y < roofBottom || p.y > wallTop) return;
        // Brightness starts at 0.65 under the roof edge and is back to full 30 pixels lower. This
        // darkens what is painted so far, so the supports are added afterwards.
        const float k = 1.0F - 0.35F * (1.0F - SmoothStep(roofBottom, roofBottom + 30.0F, p.y));
        d.r *= k;
        d.g *= k;
        d.b *= k;
    });
    for (int i = 0; i < 4; ++i) {
        // Posts at 128, 384, 640 and 896 keep the same 256-pixel gap across the seam.
        const float x = 128.0F + 256.0F * static_cast<float>(i);
        FillShape(c, RoundBox({x, (roofBottom + wallTop) * 0.5F}, {2.2F, (wallTop - roofBottom) * 0.5F}, 0.5F),
                  Style{.fill = Hex(0xC9CED6), .outlineWidth = 0.8F, .depth = 1.5F});
    }
    return c;
}

// 256×256: a summer sky, deep blue above to pale at the horizon, with soft clouds; tiles along x.
Canvas Sky() {
    Canvas c(256, 256, 1);
    // Across, 4 cells of 64 and 16 of 16 close at 256. Down, 256 / 40 is 6.4 cells, so the clouds
    // do not tile vertically.
    const TilingNoise clouds(31, 4, 4);
    const TilingNoise detail(32, 16, 16);
    const Color top = Hex(0x2F7FD8);
    const Color horizon = Hex(0xCDEBFA);
    auto density = [&](float x, float y) {
        const float n = clouds.Fractal(x / 64.0F, y / 40.0F, 5) * 0.8F + detail.At(x / 16.0F, y / 16.0F) * 0.2F;
        const float band = SmoothStep(20.0F, 110.0F, y) * (1.0F - SmoothStep(200.0F, 250.0F, y));
        // The band favours clouds between about rows 110 and 200: a noise of 0.6 gives 0.45 and no
        // cloud outside it, but 0.66 and a density of about 0.82 within it.
        return SmoothStep(0.5F, 0.72F, n * (0.75F + 0.35F * band));
    };
    c.Paint({0, 0, 256, 256}, [&](Vec2 p) {
        const float v = p.y / 256.0F;
        Color sky = Mix(top, horizon, std::pow(v, 1.4F));
        const float d = density(p.x, p.y);
        if (d > 0.0F) {
            // Lit from above: a cloud is brighter where there is less cloud above it.
            const float above = density(p.x - 2.0F, p.y - 4.0F);
            const float lit = Clamp01(0.75F + 0.6F * (d - above));
            const Color cloud = Mix(Hex(0xC9D6E6), Hex(0xFFFFFF), lit);
            sky = Mix(sky, cloud, d * 0.92F);
        }
        return sky;
    });
    return c;
}

}  // namespace

}  // namespace tools

int main(int argc, char** argv) {
    return tools::RunProgram(argc, argv, [](const std::filesystem::path& assets) {
        const std::filesystem::path folder = assets / "art" / "field";
        tools::EnsureFolder(folder);
        auto save = [&](const tools::Canvas& c, const char* name) { tools::SavePng(c, (folder / name).string()); };
        // Pictures are painted and saved one at a time. If a painter throws, as Boards does when
        // no font is found, the files saved before it remain and RunProgram returns 1.
        save(tools::Grass(), "grass.png");
        save(tools::Pitch(), "pitch.png");
        save(tools::Stumps(false), "stumps.png");
        save(tools::Stumps(true), "stumps_broken.png");
        save(tools::Ball(), "ball.png");
        save(tools::Rope(), "rope.png");
        save(tools::Boards(), "boards.png");
        save(tools::Stands(), "stands.png");
        save(tools::Sky(), "sky.png");
    });
}
