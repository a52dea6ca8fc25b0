// The faces the game tints and stretches: the round and wide buttons, the panel frame, and
// the loading overlay's ball.

#include <cmath>

#include "tools/menu/menu_art.h"

namespace tools {

namespace {

// A white glossy face over `shape`: bright at the top, a soft grey towards the bottom, a glassy
// highlight over the upper half and a darker rim, so that any tint keeps its depth.
void PaintWhiteFace(Canvas& c, const Shape& shape, const Shape& highlight) {
    const float y0 = shape.bounds.y0;
    const float h = shape.bounds.y1 - shape.bounds.y0;
    FillWith(c, shape, [&](Vec2 p, float d) {
        const float v = Clamp01((p.y - y0) / h);
        float value = 0.98F - 0.2F * v;
        // The rim: darker just inside the edge, with a lighter lip at the bottom (light bouncing back).
        value -= 0.22F * (1.0F - SmoothStep(-4.0F, -1.0F, d));
        value += 0.12F * (1.0F - SmoothStep(-7.0F, -3.0F, d)) * SmoothStep(0.6F, 1.0F, v);
        return Color{value, value, value, 1.0F};
    });
    const float hy0 = highlight.bounds.y0;
    const float hh = highlight.bounds.y1 - highlight.bounds.y0;
    FillWith(c, highlight, [&](Vec2 p, float) {
        const float v = Clamp01((p.y - hy0) / hh);
        return Hex(0xFFFFFF, 0.75F - 0.6F * v);
    });
}

Canvas RoundButton() {
    Canvas c(128, 128, 4);
    const Vec2 mid{64.0F, 62.0F};
    DropShadow(c, Circle(mid, 58.0F), {0.0F, 3.0F}, 3.0F, Hex(0x000000, 0.35F));
    const Shape face = Circle(mid, 58.0F);
    const Shape shine = Intersect(Ellipse({64.0F, 36.0F}, {44.0F, 28.0F}), Grow(face, -5.0F));
    PaintWhiteFace(c, face, shine);
    return c;
}

Canvas WideButton() {
    // The nine-slice border is 36 px left and right and 30 top and bottom: the rounded ends and
    // the corners of the shine stay within it, so the middle stretches cleanly.
    Canvas c(256, 80, 4);
    const Vec2 mid{128.0F, 40.0F};
    const Shape face = RoundBox(mid, {124.0F, 35.0F}, 25.0F);
    DropShadow(c, face, {0.0F, 3.0F}, 2.5F, Hex(0x000000, 0.35F));
    const Shape shine = Intersect(RoundBox({128.0F, 22.0F}, {114.0F, 12.0F}, 12.0F), Grow(face, -5.0F));
    PaintWhiteFace(c, face, shine);
    return c;
}

Canvas PanelFrame() {
    // Corners of radius 28 within the 40 px nine-slice border.
    Canvas c(128, 128, 4);
    const Shape outer = RoundBox({64.0F, 64.0F}, {63.0F, 63.0F}, 28.0F);
    FillWith(c, outer, [&](Vec2 p, float d) {
        const float v = p.y / 128.0F;
        Color base = Mix(Hex(0x1A2440), Hex(0x0E1426), v);
        // A faint lighter band just inside the edge gives the glass its thickness.
        base = Mix(base, Hex(0x3A4A70), 0.5F * (1.0F - SmoothStep(-3.0F, -0.5F, d)));
        return WithAlpha(base, 0.86F);
    });
    // The thin gold rim, 6 px in from the edge, brighter along the top.
    const Shape rim =
        Subtract(RoundBox({64.0F, 64.0F}, {57.0F, 57.0F}, 22.0F), RoundBox({64.0F, 64.0F}, {55.0F, 55.0F}, 20.0F));
    FillWith(c, rim, [&](Vec2 p, float) {
        const float v = p.y / 128.0F;
        return Mix(Hex(0xFFE08A), Hex(0xC08A2A), v);
    });
    return c;
}

Canvas LoadingBall() {
    Canvas c(128, 128, 4);
    DropShadow(c, Circle({64.0F, 64.0F}, 54.0F), {0.0F, 3.0F}, 4.0F, Hex(0x000000, 0.35F));
    PaintBall(c, {64.0F, 64.0F}, 54.0F, -0.55F);
    return c;
}

}  // namespace

void MakeFaces(const std::filesystem::path& folder) {
    SavePng(RoundButton(), (folder / "button_round.png").string());
    SavePng(WideButton(), (folder / "button_wide.png").string());
    SavePng(PanelFrame(), (folder / "panel_frame.png").string());
    SavePng(LoadingBall(), (folder / "loading_ball.png").string());
}

}  // namespace tools
