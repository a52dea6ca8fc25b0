#include "tools/ui/kit_art.h"

#include <algorithm>
#include <cmath>

#include "tools/common/geometry.h"
#include "tools/common/paint.h"

namespace tools {

namespace {

// The outward unit normal of a shape's edge nearest p.
Vec2 OutwardNormal(const Shape& shape, Vec2 p) { return EdgeNormal(shape, p, 0.25F); }

// 0 below `edge` and 1 above it, blended over one sample so band edges are anti-aliased.
float Step(float edge, float v, float width) { return SmoothStep(edge - 0.5F * width, edge + 0.5F * width, v); }

// Source-over of straight colour `top` on straight colour `under`.
Color Over(Color top, Color under) {
    const float a = top.a + under.a * (1.0F - top.a);
    if (a <= 0.0F) return {0, 0, 0, 0};
    const float k = under.a * (1.0F - top.a);
    return {(top.r * top.a + under.r * k) / a, (top.g * top.a + under.g * k) / a, (top.b * top.a + under.b * k) / a, a};
}

float PositiveMod(float v, float m) { return v - m * std::floor(v / m); }

// ---- The panel frame ----

constexpr int kFrameSize = 128;
constexpr float kFrameRadius = 20.0F;
constexpr float kFrameInset = 1.0F;  // a clear pixel round the outside keeps filtering clean
// Depths into the rim, in pixels in from its outer edge.
constexpr float kOuterLine = 1.5F;
constexpr float kGoldEnd = 10.5F;
constexpr float kTealStart = 11.5F;
constexpr float kTealEnd = 19.0F;
constexpr float kRimEnd = 20.0F;
constexpr float kPatternPeriod = 32.0F;  // the centre (64 px) holds two repeats

const Color kDarkTeal = Hex(0x062A2E);
const Color kTeal = Hex(0x17666B);
const Color kGold = Hex(0xE9B443);
const Color kGoldLight = Hex(0xFFF0B8);

// The centre's fill at p: a diamond lattice of period 32 in both directions, alternate diamonds
// a shade lighter, in translucent dark blue. It depends on position alone, so it runs on from
// the border into the centre without a seam.
Color FrameFill(Vec2 p) {
    const float u = PositiveMod(p.x + p.y - 16.0F, kPatternPeriod);
    const float v = PositiveMod(p.x - p.y - 16.0F, kPatternPeriod);
    const float toLine = std::min(std::min(u, kPatternPeriod - u), std::min(v, kPatternPeriod - v)) * 0.70710678F;
    const auto cellU = static_cast<int>(std::floor((p.x + p.y - 16.0F) / kPatternPeriod));
    const auto cellV = static_cast<int>(std::floor((p.x - p.y - 16.0F) / kPatternPeriod));
    const bool lighter = ((cellU + cellV) & 1) == 0;
    Color c = lighter ? Hex(0x1B3A6B) : Hex(0x152F59);
    // Each diamond brightens a little towards its upper-left facet, like a faint emboss.
    const float facet = (u < kPatternPeriod * 0.5F ? 1.0F : -1.0F) * (v < kPatternPeriod * 0.5F ? 1.0F : -1.0F);
    c = Scaled(c, 1.0F + 0.035F * facet);
    const float line = 1.0F - SmoothStep(0.35F, 1.15F, toLine);
    c = Mix(c, Hex(0x3A64A6), 0.45F * line);
    return WithAlpha(c, 0.9F);
}

// The rim's colour at depth s (pixels in from the outer edge) where the edge's outward normal is n.
Color FrameRim(float s, Vec2 n, float aa) {
    // Gold bevel: a rounded bar, its outer half leaning out and its inner half leaning in.
    const float tg = Clamp01((s - kOuterLine) / (kGoldEnd - kOuterLine));
    const Vec2 gl = Lit(n, 1.5F * std::cos(kPi * tg), 24.0F);
    Color gold = Scaled(kGold, 0.42F + 0.78F * gl.x);
    gold = Mix(gold, kGoldLight, 0.75F * gl.y);
    // Teal channel: a shallow groove, leaning the other way to the gold.
    const float tt = Clamp01((s - kTealStart) / (kTealEnd - kTealStart));
    const Vec2 tl = Lit(n, -0.7F * std::cos(kPi * tt), 16.0F);
    Color teal = Scaled(kTeal, 0.55F + 0.6F * tl.x);
    teal = Mix(teal, Hex(0x7FD3CF), 0.25F * tl.y);

    Color c = kDarkTeal;
    c = Mix(c, gold, Step(kOuterLine, s, aa) * (1.0F - Step(kGoldEnd, s, aa)));
    c = Mix(c, teal, Step(kTealStart, s, aa) * (1.0F - Step(kTealEnd, s, aa)));
    return c;
}

Style GoldDome(float radius) {
    Style s;
    s.fill = kGold;
    s.outline = kDarkTeal;
    s.outlineWidth = 1.1F;
    s.depth = radius;
    s.shading = 1.4F;
    s.gloss = 0.9F;
    return s;
}

// A gold stud on the teal channel, with a soft shadow to its lower right.
void Stud(Canvas& c, Vec2 at) {
    const Shape stud = Circle(at, 3.8F);
    ShadeUnder(c, stud, {0.8F, 1.2F}, 1.4F, 0.45F);
    FillShape(c, stud, GoldDome(3.8F));
}

// A corner rivet: a gold dome in a dark teal collar, sitting across the gold and teal bands.
void Rivet(Canvas& c, Vec2 at) {
    const Shape collar = Circle(at, 7.2F);
    ShadeUnder(c, collar, {1.0F, 1.5F}, 1.8F, 0.5F);
    Style ring;
    ring.fill = Hex(0x0D4549);
    ring.outline = kDarkTeal;
    ring.outlineWidth = 1.0F;
    ring.depth = 2.5F;
    ring.shading = 1.2F;
    FillShape(c, collar, ring);
    FillShape(c, Circle(at, 5.0F), GoldDome(5.0F));
    FillFlat(c, Circle(at + Vec2{-1.7F, -1.8F}, 1.1F), Hex(0xFFFFFF, 0.85F));
}

// ---- The button ----

// A button's colours: its raised face (top to bottom), the lit rim and the gloss; its lip
// (top to bottom) and outline; its pressed face (top to bottom) and the light on its lower edge.
struct ButtonPalette {
    Color faceTop, faceBottom, rim, gloss;
    Color lipTop, lipBottom, outline;
    Color pressedTop, pressedBottom, pressedRim;
};

const ButtonPalette kOrange{Hex(0xFFB54C), Hex(0xF27816), Hex(0xFFE2A6), Hex(0xFFF6E2), Hex(0xC45A10),
                            Hex(0x93400A), Hex(0x7A3106), Hex(0xC8601A), Hex(0xE07A22), Hex(0xF7A04C)};
const ButtonPalette kSlate{Hex(0x5C8FD6), Hex(0x2F5DA8), Hex(0xBFD8FF), Hex(0xEEF5FF), Hex(0x24457E),
                           Hex(0x172F5A), Hex(0x0F1F3E), Hex(0x28508F), Hex(0x3A68B0), Hex(0x8DB4F0)};

// One look of a button in the cell of `width`×128 pixels whose top row is `top`.
void ButtonLook(Canvas& c, float top, bool pressed, float width, float radius, const ButtonPalette& colours) {
    const float x0 = 4.0F;
    const float x1 = width - 4.0F;
    const float faceHeight = 110.0F;
    const float baseBottom = top + 119.0F;  // the bottom of the darker lip under the face
    const float faceTop = top + (pressed ? 7.0F : 3.0F);
    const float cx = 0.5F * (x0 + x1);
    const float halfW = 0.5F * (x1 - x0);
    const Shape face = RoundBox({cx, faceTop + 0.5F * faceHeight}, {halfW, 0.5F * faceHeight}, radius);
    const Shape base = RoundBox({cx, baseBottom - 0.5F * faceHeight}, {halfW, 0.5F * faceHeight}, radius);
    const Shape body = Union(face, base);
    const float px = 1.0F / static_cast<float>(c.Scale());
    const Box cell{0.0F, top, width, top + 128.0F};

    if (!pressed) {
        // A soft drop shadow under the base, fading out before the cell's last row.
        const Shape shadow = Moved(base, {0.0F, 3.0F});
        c.Paint(cell, [&](Vec2 p) {
            const float a = 0.5F * (1.0F - SmoothStep(-4.0F, 4.0F, shadow(p)));
            return Color{0.02F, 0.03F, 0.08F, a};
        });
    }
    // The lip: the button's darker side, showing under the face.
    c.Paint(cell, [&](Vec2 p) {
        const float coverage = Clamp01(0.5F - body(p) / px);
        if (coverage <= 0.0F) return Color{0, 0, 0, 0};
        const float v = Clamp01((p.y - top) / 128.0F);
        Color side = Mix(colours.lipTop, colours.lipBottom, v);
        side = Mix(side, colours.outline, Step(-1.4F, body(p), px));
        return WithAlpha(side, coverage);
    });
    // The face.
    const Shape innerShadow = Moved(face, {0.0F, 6.0F});
    const float glossRadius = std::min(21.0F, halfW - 14.0F);
    const Shape gloss = RoundBox({cx, faceTop + 27.0F}, {halfW - 14.0F, 21.0F}, glossRadius);
    c.Paint(cell, [&](Vec2 p) {
        const float d = face(p);
        const float coverage = Clamp01(0.5F - d / px);
        if (coverage <= 0.0F) return Color{0, 0, 0, 0};
        const float v = Clamp01((p.y - faceTop) / faceHeight);
        const Vec2 n = OutwardNormal(face, p);
        Color col;
        if (!pressed) {
            col = Mix(colours.faceTop, colours.faceBottom, SmoothStep(0.0F, 1.0F, v));
            // A bright bevelled rim, strongest where it faces the light.
            const float rim = 1.0F - SmoothStep(1.5F, 5.0F, -d);
            const Vec2 l = Lit(n, 1.2F, 12.0F);
            col = Mix(col, colours.rim, rim * (0.12F + 0.88F * l.x));
            // A glossy band over the upper half of the face, fading downwards.
            const float g = gloss(p);
            const float inGloss = Clamp01(0.5F - g / px) * (1.0F - SmoothStep(0.0F, 0.45F, v));
            col = Mix(col, colours.gloss, 0.3F * inGloss);
        } else {
            col = Mix(colours.pressedTop, colours.pressedBottom, SmoothStep(0.0F, 1.0F, v));
            // The shadow the lip casts into the pressed face, heaviest at the top.
            const float shade = SmoothStep(-5.0F, 4.0F, innerShadow(p));
            col = Scaled(col, 1.0F - 0.42F * shade);
            // Light caught on the lower inner edge.
            const float rim = 1.0F - SmoothStep(1.0F, 4.0F, -d);
            const float lower = Clamp01(n.y);
            col = Mix(col, colours.pressedRim, 0.6F * rim * lower);
        }
        col = Mix(col, colours.outline, Step(-1.4F, d, px));
        return WithAlpha(col, coverage);
    });
}

}  // namespace

Canvas KitFrame() {
    Canvas c(kFrameSize, kFrameSize, 4);
    const float half = 0.5F * kFrameSize - kFrameInset;
    const Vec2 centre{0.5F * kFrameSize, 0.5F * kFrameSize};
    const Shape outer = RoundBox(centre, {half, half}, kFrameRadius);
    const float aa = 1.0F / static_cast<float>(c.Scale());
    c.Paint({0.0F, 0.0F, static_cast<float>(kFrameSize), static_cast<float>(kFrameSize)}, [&](Vec2 p) {
        const float d = outer(p);
        const float coverage = Clamp01(0.5F - d / aa);
        if (coverage <= 0.0F) return Color{0, 0, 0, 0};
        const float s = -d;
        Color fill = FrameFill(p);
        // A soft shadow the rim casts on the fill, gone well before the border's inner edge.
        const float shadow = 1.0F - SmoothStep(kRimEnd, kRimEnd + 7.0F, s);
        fill = Scaled(fill, 1.0F - 0.45F * shadow);
        const Color rim = FrameRim(s, OutwardNormal(outer, p), aa);
        Color col = Mix(rim, fill, Step(kRimEnd, s, aa));
        col.a *= coverage;
        return col;
    });
    // Two studs on each edge strip, one in the middle of each 32-pixel half so the strip tiles
    // end to end.
    const float studDepth = kFrameInset + 0.5F * (kTealStart + kTealEnd);
    const float far = kFrameSize - studDepth;
    for (const float along : {48.0F, 80.0F}) {
        Stud(c, {along, studDepth});
        Stud(c, {along, far});
        Stud(c, {studDepth, along});
        Stud(c, {far, along});
    }
    // A rivet in each corner, where the rim turns, between the gold and the teal.
    const float arcCentre = kFrameInset + kFrameRadius;
    const float reach = (kFrameRadius - 0.5F * (kGoldEnd + kTealStart)) * 0.70710678F;
    const float near = arcCentre - reach;
    const float opposite = kFrameSize - near;
    for (const Vec2 at : {Vec2{near, near}, Vec2{opposite, near}, Vec2{near, opposite}, Vec2{opposite, opposite}}) {
        Rivet(c, at);
    }
    return c;
}

Canvas KitButtons() {
    Canvas c(256, 256, 3);
    ButtonLook(c, 0.0F, false, 256.0F, 36.0F, kOrange);
    ButtonLook(c, 128.0F, true, 256.0F, 36.0F, kOrange);
    return c;
}

Canvas KitKey() {
    Canvas c(128, 256, 3);
    ButtonLook(c, 0.0F, false, 128.0F, 28.0F, kSlate);
    ButtonLook(c, 128.0F, true, 128.0F, 28.0F, kSlate);
    return c;
}

Canvas KitField() {
    Canvas c(96, 96, 4);
    const Shape box = RoundBox({48.0F, 48.0F}, {47.0F, 47.0F}, 14.0F);
    const Shape shadowEdge = Moved(box, {0.0F, 3.5F});
    const float px = 1.0F / static_cast<float>(c.Scale());
    const Color slate = Hex(0x56677D);
    c.Paint({0.0F, 0.0F, 96.0F, 96.0F}, [&](Vec2 p) {
        const float d = box(p);
        const float coverage = Clamp01(0.5F - d / px);
        if (coverage <= 0.0F) return Color{0, 0, 0, 0};
        Color col = Hex(0xF8FAFD);
        // A faint inner shadow under the top edge, fading out long before the centre.
        const float shade = SmoothStep(-4.0F, 3.0F, shadowEdge(p));
        col = Mix(col, Hex(0xB4C0CF), 0.7F * shade);
        // The slate outline.
        col = Mix(col, slate, Step(-1.5F, d, px));
        return WithAlpha(col, coverage);
    });
    return c;
}

Canvas KitGlow() {
    Canvas c(96, 96, 4);
    // The outline's centre line: 10 px in, its corner arcs centred exactly on the 32-px border.
    const Shape line = RoundBox({48.0F, 48.0F}, {38.0F, 38.0F}, 22.0F);
    const float px = 1.0F / static_cast<float>(c.Scale());
    c.Paint({0.0F, 0.0F, 96.0F, 96.0F}, [&](Vec2 p) {
        const float d = line(p);
        // The glow: a soft falloff that reaches nothing at the picture's edge outside and well
        // before the border's inner edge inside.
        const float reach = d > 0.0F ? 9.5F : 17.0F;
        const float g = std::pow(1.0F - Clamp01(std::abs(d) / reach), 1.7F) * (d > 0.0F ? 0.85F : 0.7F);
        const Color glow{1.0F, 0.85F, 0.46F, g};
        // The bright core of the outline, 3 px wide.
        const float core = Clamp01(0.5F - (std::abs(d) - 1.5F) / px);
        const Color coreColour{1.0F, 0.97F, 0.84F, core};
        return Over(coreColour, glow);
    });
    return c;
}

}  // namespace tools
