#include "tools/ui/gallery_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/common/geometry.h"
#include "tools/common/paint.h"
#include "tools/common/text.h"

namespace tools {

namespace {

// An opaque colour from hue (turns, 0..1), saturation and value, each 0..1.
Color FromHsv(float hue, float saturation, float value) {
    const float h = (hue - std::floor(hue)) * 6.0F;
    const float c = value * saturation;
    const float x = c * (1.0F - std::abs(std::fmod(h, 2.0F) - 1.0F));
    const float m = value - c;
    float r = 0.0F, g = 0.0F, b = 0.0F;
    if (h < 1.0F) {
        r = c, g = x;
    } else if (h < 2.0F) {
        r = x, g = c;
    } else if (h < 3.0F) {
        g = c, b = x;
    } else if (h < 4.0F) {
        g = x, b = c;
    } else if (h < 5.0F) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    return {r + m, g + m, b + m, 1.0F};
}

// ---- Lettering with an outline ----

// Bold lettering set at the canvas's sample resolution, with its ink box and a dilated copy of
// its coverage for the outline.
struct Lettering {
    TextCoverage ink;
    std::vector<float> outline;                      // coverage grown by the outline width, same grid as `ink`
    int pad = 0;                                     // samples of room round the ink grid in `outline`
    int inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0;  // the ink's box in samples (inclusive)

    float Outline(int x, int y) const {
        const int w = ink.width + 2 * pad;
        const int h = ink.height + 2 * pad;
        x += pad;
        y += pad;
        if (x < 0 || y < 0 || x >= w || y >= h) return 0.0F;
        return outline[static_cast<std::size_t>(y) * w + x];
    }
};

// Sets `text` `pixelHeight` pixels high for a canvas of `scale` samples a pixel, with an
// outline `outlineWidth` pixels wide.
Lettering SetOutlined(const std::string& text, int pixelHeight, int scale, float outlineWidth) {
    Lettering l;
    l.ink = SetText(text, pixelHeight * scale);
    const float reach = outlineWidth * static_cast<float>(scale);
    l.pad = static_cast<int>(std::ceil(reach)) + 1;
    const int w = l.ink.width + 2 * l.pad;
    const int h = l.ink.height + 2 * l.pad;
    l.outline.assign(static_cast<std::size_t>(w) * h, 0.0F);
    // The offsets within the outline's disc, each weighted by how far inside the disc it lies.
    struct Offset {
        int dx, dy;
        float weight;
    };
    std::vector<Offset> disc;
    for (int dy = -l.pad; dy <= l.pad; ++dy) {
        for (int dx = -l.pad; dx <= l.pad; ++dx) {
            const float weight = Clamp01(reach + 0.5F - std::sqrt(static_cast<float>(dx * dx + dy * dy)));
            if (weight > 0.0F) disc.push_back({dx, dy, weight});
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float best = 0.0F;
            for (const Offset& o : disc) {
                best = std::max(best, o.weight * l.ink.At(x - l.pad + o.dx, y - l.pad + o.dy));
                if (best >= 1.0F) break;
            }
            l.outline[static_cast<std::size_t>(y) * w + x] = best;
        }
    }
    l.inkX0 = l.ink.width;
    l.inkY0 = l.ink.height;
    l.inkX1 = -1;
    l.inkY1 = -1;
    for (int y = 0; y < l.ink.height; ++y) {
        for (int x = 0; x < l.ink.width; ++x) {
            if (l.ink.At(x, y) < 0.5F) continue;
            l.inkX0 = std::min(l.inkX0, x);
            l.inkY0 = std::min(l.inkY0, y);
            l.inkX1 = std::max(l.inkX1, x);
            l.inkY1 = std::max(l.inkY1, y);
        }
    }
    return l;
}

// The ink's width in output pixels.
float InkWidth(const Lettering& l, int scale) {
    return static_cast<float>(l.inkX1 - l.inkX0 + 1) / static_cast<float>(scale);
}

// Paints the lettering with its ink centred on `centre`: a soft drop shadow, the outline in
// `outline`, then the letters in `fill` lit a little brighter at the top.
void PaintOutlined(Canvas& c, const Lettering& l, Vec2 centre, Color fill, Color outline) {
    const int scale = c.Scale();
    const float s = static_cast<float>(scale);
    // The sample grid's origin in output pixels, so that the ink's box centres on `centre`.
    const float ox = centre.x - 0.5F * static_cast<float>(l.inkX0 + l.inkX1 + 1) / s;
    const float oy = centre.y - 0.5F * static_cast<float>(l.inkY0 + l.inkY1 + 1) / s;
    const float padPx = static_cast<float>(l.pad) / s;
    const Box box{ox - padPx - 2.0F, oy - padPx - 2.0F, ox + static_cast<float>(l.ink.width) / s + padPx + 2.0F,
                  oy + static_cast<float>(l.ink.height) / s + padPx + 2.0F};
    const float inkTop = static_cast<float>(l.inkY0) / s;
    const float inkHeight = std::max(1.0F, static_cast<float>(l.inkY1 - l.inkY0 + 1) / s);
    auto gridAt = [&](Vec2 p, Vec2 shift) {
        return std::pair<int, int>{static_cast<int>(std::floor((p.x - ox - shift.x) * s)),
                                   static_cast<int>(std::floor((p.y - oy - shift.y) * s))};
    };
    c.Paint(box, [&](Vec2 p) {
        const auto [sx, sy] = gridAt(p, {1.0F, 1.5F});
        return WithAlpha(Hex(0x000000), 0.35F * l.Outline(sx, sy));
    });
    c.Paint(box, [&](Vec2 p) {
        const auto [sx, sy] = gridAt(p, {0.0F, 0.0F});
        return WithAlpha(outline, l.Outline(sx, sy));
    });
    c.Paint(box, [&](Vec2 p) {
        const auto [sx, sy] = gridAt(p, {0.0F, 0.0F});
        const float v = Clamp01((p.y - oy - inkTop) / inkHeight);
        return WithAlpha(Mix(fill, Scaled(fill, 0.86F), v), l.ink.At(sx, sy));
    });
}

// A five-pointed star, one point up, with rounded corners.
Shape Star(Vec2 centre, float outer, float inner, float rounding) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float a = -0.5F * kPi + static_cast<float>(i) * kPi / 5.0F;
        const float r = (i % 2 == 0) ? outer : inner;
        points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return Polygon(std::move(points), rounding);
}

}  // namespace

// ---- The frame grid ----

Canvas FrameGrid() {
    constexpr int kCell = 64;
    constexpr float kMargin = 2.0F;  // clear pixels inside each cell, so frames never bleed
    Canvas c(256, 256, 4);
    // One size for every number, the largest at which "16"-wide lettering fits the tile.
    int size = 40;
    auto widest = [&](int height) {
        float w = 0.0F;
        for (int n = 10; n <= 16; ++n) w = std::max(w, InkWidth(SetOutlined(std::to_string(n), height, 1, 0.0F), 1));
        return w;
    };
    while (size > 16 && widest(size) > 42.0F) --size;
    for (int i = 0; i < 16; ++i) {
        const int row = i / 4;
        const int column = i % 4;
        const Vec2 centre{static_cast<float>(column * kCell) + 0.5F * kCell,
                          static_cast<float>(row * kCell) + 0.5F * kCell};
        const float half = 0.5F * kCell - kMargin - 0.5F;  // half a pixel more for the soft edge
        const Shape tile = RoundBox(centre, {half, half}, 10.0F);
        Style style;
        style.fill = FromHsv(static_cast<float>(i) / 16.0F, 0.62F, 0.9F);
        style.outlineShade = 0.5F;
        style.outlineWidth = 1.4F;
        style.depth = 7.0F;
        style.shading = 1.1F;
        style.gloss = 0.35F;
        style.verticalGradient = 0.12F;
        FillShape(c, tile, style);
        // A faint inner bevel line just inside the outline.
        FillFlat(c, Subtract(Grow(tile, -2.2F), Grow(tile, -3.0F)), Hex(0xFFFFFF, 0.18F));
        const Lettering number = SetOutlined(std::to_string(i + 1), size, c.Scale(), 2.4F);
        PaintOutlined(c, number, centre + Vec2{0.0F, 0.5F}, Hex(0xFFFFFF), Hex(0x141A2C));
    }
    return c;
}

// ---- The bunting ----

Canvas Bunting() {
    constexpr int kFrames = 4;
    constexpr float kFrameWidth = 64.0F;
    constexpr float kStringY = 6.0F;
    Canvas c(256, 32, 4);
    Style red;
    red.fill = Hex(0xE0342E);
    red.outline = Hex(0xFFFFFF);
    red.outlineWidth = 1.3F;
    red.depth = 5.0F;
    red.shading = 0.9F;
    Style gold = red;
    gold.fill = Hex(0xF3B830);
    for (int f = 0; f < kFrames; ++f) {
        const float x0 = kFrameWidth * static_cast<float>(f);
        const float phase = 2.0F * kPi * static_cast<float>(f) / static_cast<float>(kFrames);
        struct Pennant {
            float x;
            float lag;
            const Style* style;
        };
        for (const Pennant& pennant : {Pennant{16.0F, 0.0F, &red}, Pennant{48.0F, 0.5F * kPi, &gold}}) {
            const float swing = std::sin(phase + pennant.lag);
            const float cx = x0 + pennant.x;
            const float halfTop = 11.0F;
            const Vec2 left{cx - halfTop, kStringY};
            const Vec2 right{cx + halfTop, kStringY};
            // The tip swings sideways and rises a touch at either end of its swing.
            const Vec2 tip{cx + 4.0F * swing, 27.5F - 0.9F * swing * swing};
            // The sides bow a little with the swing, as cloth does.
            const Vec2 bow{1.6F * swing, 0.0F};
            const Shape flag =
                Polygon({left, right, Lerp(right, tip, 0.5F) + bow, tip, Lerp(left, tip, 0.5F) + bow}, 0.8F);
            FillShape(c, flag, *pennant.style);
            // A shadow of the cord across the pennant's top hem.
            ShadeUnder(c, Capsule({cx - halfTop, kStringY + 1.6F}, {cx + halfTop, kStringY + 1.6F}, 1.0F), {0.0F, 0.0F},
                       1.2F, 0.3F);
        }
    }
    // The cord, straight across the whole sheet so every frame edge meets it at the same height.
    Style cord;
    cord.fill = Hex(0xEFE6CF);
    cord.outline = Hex(0x5A4A33);
    cord.outlineWidth = 0.7F;
    cord.depth = 1.3F;
    cord.shading = 1.0F;
    FillShape(c, Capsule({-8.0F, kStringY}, {264.0F, kStringY}, 1.5F), cord);
    return c;
}

// ---- The arrow ----

Canvas Arrow() {
    Canvas c(96, 48, 4);
    const float cy = 24.0F;
    const float tipX = 94.0F;  // the rounded tip ends just inside the 2-pixel margin
    const float shaftHalf = 9.0F;
    const float headHalf = 20.5F;
    const float neck = 56.0F;
    const float r = 1.8F;
    const Shape arrow = Polygon({{4.0F + r, cy - shaftHalf + r},
                                 {neck, cy - shaftHalf + r},
                                 {neck - 3.0F, cy - headHalf + r},
                                 {tipX - r, cy},
                                 {neck - 3.0F, cy + headHalf - r},
                                 {neck, cy + shaftHalf - r},
                                 {4.0F + r, cy + shaftHalf - r}},
                                r);
    ShadeUnder(c, arrow, {1.5F, 2.0F}, 2.0F, 0.0F);
    Style gold;
    gold.fill = Hex(0xF6C032);
    gold.outline = Hex(0x3B2606);
    gold.outlineWidth = 2.0F;
    gold.depth = 6.0F;
    gold.shading = 1.3F;
    gold.gloss = 0.7F;
    gold.verticalGradient = 0.12F;
    FillShape(c, arrow, gold);
    // A highlight streak along the upper edge of the shaft and head.
    FillFlat(c, Intersect(Capsule({10.0F, cy - 3.0F}, {neck - 2.0F, cy - 3.0F}, 1.2F), Grow(arrow, -3.0F)),
             Hex(0xFFF5CF, 0.6F));
    return c;
}

// ---- The wheel ----

Canvas Wheel() {
    Canvas c(96, 96, 4);
    const Vec2 centre{48.0F, 48.0F};
    // The tyre, with shallow tread notches round its outside.
    Style tyre;
    tyre.fill = Hex(0x2B2F36);
    tyre.outline = Hex(0x0C0E12);
    tyre.outlineWidth = 1.4F;
    tyre.depth = 5.0F;
    tyre.shading = 1.4F;
    tyre.gloss = 0.25F;
    Shape tyreShape = Subtract(Circle(centre, 45.5F), Circle(centre, 35.0F));
    for (int i = 0; i < 24; ++i) {
        const float a = 2.0F * kPi * static_cast<float>(i) / 24.0F;
        const Vec2 d{std::cos(a), std::sin(a)};
        tyreShape = Subtract(tyreShape, Capsule(centre + d * 45.5F, centre + d * 48.0F, 1.3F));
    }
    FillShape(c, tyreShape, tyre);
    // The dark well inside the rim, so the wheel reads as solid between its spokes.
    FillFlat(c, Circle(centre, 34.0F), Hex(0x151922, 0.75F));
    Style silver;
    silver.fill = Hex(0xC9D0DA);
    silver.outline = Hex(0x3E4652);
    silver.outlineWidth = 1.1F;
    silver.depth = 3.0F;
    silver.shading = 1.3F;
    silver.gloss = 0.8F;
    // Six spokes, the one pointing up painted red.
    for (int i = 0; i < 6; ++i) {
        const float a = -0.5F * kPi + 2.0F * kPi * static_cast<float>(i) / 6.0F;
        const Vec2 d{std::cos(a), std::sin(a)};
        const Shape spoke = Capsule(centre + d * 6.0F, centre + d * 33.0F, 4.2F, 3.0F);
        ShadeUnder(c, spoke, {1.2F, 1.6F}, 1.5F, 0.35F);
        Style s = silver;
        if (i == 0) {
            s.fill = Hex(0xE23A30);
            s.outline = Hex(0x5A0E0A);
        }
        FillShape(c, spoke, s);
    }
    // The rim over the spoke ends.
    Style rim = silver;
    rim.depth = 2.5F;
    FillShape(c, Subtract(Circle(centre, 36.5F), Circle(centre, 31.0F)), rim);
    // The hub, a bolt ring and a cap.
    const Shape hub = Circle(centre, 10.0F);
    ShadeUnder(c, hub, {1.2F, 1.6F}, 2.0F, 0.4F);
    Style hubStyle = silver;
    hubStyle.depth = 10.0F;
    FillShape(c, hub, hubStyle);
    for (int i = 0; i < 6; ++i) {
        const float a = -0.5F * kPi + kPi / 6.0F + 2.0F * kPi * static_cast<float>(i) / 6.0F;
        FillFlat(c, Circle(centre + Vec2{std::cos(a), std::sin(a)} * 6.5F, 1.2F), Hex(0x4A525E));
    }
    Style cap = silver;
    cap.fill = Hex(0x8D97A5);
    cap.depth = 3.5F;
    FillShape(c, Circle(centre, 3.5F), cap);
    return c;
}

// ---- The turret and its barrel ----

namespace {

Style Slate(float depth) {
    Style s;
    s.fill = Hex(0x6F7F93);
    s.outline = Hex(0x1A2230);
    s.outlineWidth = 1.6F;
    s.depth = depth;
    s.shading = 1.3F;
    s.gloss = 0.45F;
    s.verticalGradient = 0.1F;
    return s;
}

}  // namespace

Canvas Turret() {
    Canvas c(96, 96, 4);
    const Vec2 centre{48.0F, 48.0F};
    GroundShadow(c, {48.0F, 88.0F}, {40.0F, 5.0F}, Hex(0x000000), 0.35F);
    // The skirt the dome stands on.
    const Shape skirt = Polygon({{8.0F, 72.0F}, {88.0F, 72.0F}, {92.0F, 86.0F}, {4.0F, 86.0F}}, 2.5F);
    Style skirtStyle = Slate(5.0F);
    skirtStyle.fill = Hex(0x536174);
    FillShape(c, skirt, skirtStyle);
    for (const float x : {14.0F, 30.0F, 48.0F, 66.0F, 82.0F}) {
        FillShape(c, Circle({x, 80.0F}, 2.0F), Slate(2.0F));
    }
    // The dome: a half disc rounded into the skirt.
    const Shape dome = Intersect(Circle({48.0F, 72.0F}, 40.0F), Above(74.0F));
    ShadeUnder(c, dome, {0.0F, 2.0F}, 2.0F, 0.35F);
    FillShape(c, dome, Slate(22.0F));
    // A seam band across the dome.
    FillFlat(c, Intersect(Subtract(Circle({48.0F, 72.0F}, 30.0F), Circle({48.0F, 72.0F}, 28.5F)), Above(72.0F)),
             Hex(0x1A2230, 0.45F));
    // The barrel mount at the centre: a dark socket in a raised collar.
    const Shape collar = Circle(centre, 11.0F);
    ShadeUnder(c, collar, {1.0F, 2.0F}, 2.0F, 0.45F);
    Style collarStyle = Slate(4.0F);
    collarStyle.fill = Hex(0x8A99AD);
    FillShape(c, collar, collarStyle);
    Style socket;
    socket.fill = Hex(0x20293A);
    socket.outline = Hex(0x0C111A);
    socket.outlineWidth = 1.0F;
    socket.depth = 6.0F;
    socket.shading = -0.8F;
    FillShape(c, Circle(centre, 6.5F), socket);
    return c;
}

Canvas Barrel() {
    Canvas c(96, 24, 4);
    const float cy = 12.0F;
    Style metal = Slate(4.0F);
    metal.fill = Hex(0x5E6C7E);
    metal.gloss = 0.7F;
    // The tube from the breech at the pivot to the muzzle.
    const Shape tube = Capsule({10.0F, cy}, {86.0F, cy}, 5.4F);
    FillShape(c, tube, metal);
    // The breech: a round block whose left end sits at x = 4.
    Style breech = Slate(4.0F);
    breech.fill = Hex(0x7D8DA2);
    const Shape block = RoundBox({11.0F, cy}, {7.0F, 9.0F}, 4.0F);
    FillShape(c, block, breech);
    // A reinforcing band and the muzzle brake.
    Style band = breech;
    band.depth = 2.0F;
    FillShape(c, RoundBox({36.0F, cy}, {3.0F, 6.8F}, 1.5F), band);
    FillShape(c, RoundBox({86.5F, cy}, {6.5F, 8.0F}, 2.5F), band);
    for (const float x : {84.0F, 89.0F}) FillFlat(c, RoundBox({x, cy}, {0.7F, 5.5F}, 0.6F), Hex(0x131A26, 0.8F));
    // A highlight along the top of the tube.
    FillFlat(c, Capsule({20.0F, cy - 2.6F}, {78.0F, cy - 2.6F}, 0.9F), Hex(0xE8EEF6, 0.45F));
    return c;
}

// ---- The badge ----

Canvas Badge() {
    Canvas c(64, 64, 4);
    const Vec2 centre{32.0F, 32.0F};
    Style gold;
    gold.fill = Hex(0xF2B52E);
    gold.outline = Hex(0x5C3806);
    gold.outlineWidth = 1.6F;
    gold.depth = 6.0F;
    gold.shading = 1.4F;
    gold.gloss = 0.8F;
    const Shape disc = Circle(centre, 29.5F);
    FillShape(c, disc, gold);
    // A recessed inner field inside a raised rim.
    Style field = gold;
    field.fill = Hex(0xE09A1E);
    field.outline = Hex(0x8A560C);
    field.outlineWidth = 1.0F;
    field.depth = 4.0F;
    field.shading = -0.9F;
    field.gloss = 0.0F;
    FillShape(c, Circle(centre, 23.5F), field);
    const Shape star = Star(centre + Vec2{0.0F, 1.0F}, 17.5F, 7.2F, 1.2F);
    ShadeUnder(c, star, {1.0F, 1.6F}, 1.6F, 0.4F);
    Style white;
    white.fill = Hex(0xFFFFFF);
    white.outline = Hex(0xB0A080);
    white.outlineWidth = 1.0F;
    white.depth = 4.0F;
    white.shading = 0.8F;
    white.gloss = 0.3F;
    FillShape(c, star, white);
    return c;
}

}  // namespace tools
