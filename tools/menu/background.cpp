// The menu's background: the stadium at dusk, seen from the outfield.

#include <cmath>
#include <vector>

#include "tools/common/random.h"
#include "tools/menu/menu_art.h"

namespace tools {

namespace {

constexpr float kW = 1280.0F;
constexpr float kH = 720.0F;

// How far from the middle, -1 at the left edge to 1 at the right.
float Across(float x) { return (x - kW * 0.5F) / (kW * 0.5F); }
// The roof line and the foot of the stands: the stands curve round, nearer (so taller) at the sides.
float RoofY(float x) { return 238.0F - 70.0F * Across(x) * Across(x); }
float FieldEdgeY(float x) { return 432.0F + 60.0F * Across(x) * Across(x); }
// The stands' depth at x, as a scale: 1 in the middle, larger at the sides.
float Nearness(float x) { return 1.0F + 0.7F * Across(x) * Across(x); }

struct Tower {
    float x;
    float top;  // the lamp head's centre height
};
const Tower kTowers[] = {{96.0F, 70.0F}, {388.0F, 118.0F}, {892.0F, 118.0F}, {1184.0F, 70.0F}};

Color Sky(Vec2 p) {
    const float v = p.y / 330.0F;
    const Color stops[] = {Hex(0x0B1233), Hex(0x25275E), Hex(0x5A3A7A), Hex(0xC8587A), Hex(0xF39A5C), Hex(0xFFC680)};
    const float at = Clamp01(v) * 5.0F;
    const int i = std::min(4, static_cast<int>(at));
    return Mix(stops[i], stops[i + 1], SmoothStep(0.0F, 1.0F, at - static_cast<float>(i)));
}

void PaintSkyAndStands(Canvas& c) {
    const TilingNoise clouds(11, 8, 4);
    c.Paint({0.0F, 0.0F, kW, kH}, [&](Vec2 p) {
        Color col = Sky(p);
        // Long thin clouds lit pink from below, in the lower sky.
        const float n = clouds.Fractal(p.x / 220.0F, p.y / 40.0F, 3);
        const float band = SmoothStep(60.0F, 160.0F, p.y) * (1.0F - SmoothStep(230.0F, 300.0F, p.y));
        col = Mix(col, Mix(Hex(0x6A3E78), Hex(0xFF9A8A), Clamp01((p.y - 80.0F) / 180.0F)),
                  band * 0.55F * SmoothStep(0.52F, 0.68F, n));
        return col;
    });
    // A few early stars near the top.
    Random r(5);
    for (int i = 0; i < 40; ++i) {
        const Vec2 at{r.Range(0.0F, kW), r.Range(4.0F, 120.0F)};
        FillFlat(c, Circle(at, r.Range(0.6F, 1.3F)), Hex(0xFFFFFF, r.Range(0.35F, 0.8F) * (1.0F - at.y / 140.0F)));
    }
}

// The stands: a dark roof, two tiers of crowd with a lit concourse between, and the
// advertising boards along the front.
void PaintStands(Canvas& c) {
    // The roof and its lit fascia.
    c.Paint({0.0F, 120.0F, kW, 470.0F}, [&](Vec2 p) {
        const float roof = RoofY(p.x);
        const float edge = FieldEdgeY(p.x);
        if (p.y < roof - 26.0F * Nearness(p.x) || p.y > edge) return Color{0, 0, 0, 0};
        const float t = (p.y - roof) / (edge - roof);
        if (t < 0.0F) {
            // The roof's face: dark, with a bright edge where the floodlights catch it.
            const float lit = 1.0F - SmoothStep(0.0F, 5.0F, roof - p.y);
            return Mix(Hex(0x1A1830), Hex(0xB8B0C8), 0.6F * lit);
        }
        // Behind the crowd: the dark back of the stands, lighter towards the front.
        Color back = Mix(Hex(0x221E36), Hex(0x3A3450), t);
        if (t > 0.47F && t < 0.53F) back = Mix(Hex(0x4A4460), Hex(0xFFE2A8), 0.35F);  // the concourse
        if (t > 0.9F) back = Hex(0x1A2030);
        return back;
    });
    // Under the roof, a row of small lights.
    for (float x = 10.0F; x < kW; x += 26.0F) {
        FillFlat(c, Circle({x, RoofY(x) + 4.0F * Nearness(x)}, 1.4F * Nearness(x)), Hex(0xFFF4D0, 0.9F));
    }
    // The crowd: rows of heads in shirt and team colours, brighter nearer the front and the lights.
    const Color shirts[] = {Hex(0xE8E8F0), Hex(0x2054B4), Hex(0xC81E28), Hex(0xF0C020), Hex(0x1E8C5A),
                            Hex(0xF07814), Hex(0x6A3C96), Hex(0x30B4DC), Hex(0xF0A0B8), Hex(0x202028)};
    const Color skins[] = {Hex(0xE8B890), Hex(0xC08860), Hex(0x8A5A3A)};
    Random r(17);
    for (const auto& tier : {std::pair<float, float>{0.04F, 0.45F}, std::pair<float, float>{0.56F, 0.88F}}) {
        for (float t = tier.first; t < tier.second; t += 0.05F) {
            float x = r.Range(0.0F, 4.0F);
            while (x < kW) {
                const float s = Nearness(x);
                const float y = Lerp(RoofY(x), FieldEdgeY(x), t);
                const float light = 0.55F + 0.45F * t;
                if (r.Unit() < 0.93F) {
                    const Color shirt = Scaled(shirts[r.Int(0, 9)], light);
                    const Color skin = Scaled(skins[r.Int(0, 2)], light * 0.95F);
                    FillFlat(c, Ellipse({x, y + 3.2F * s}, {3.0F * s, 2.6F * s}), shirt);
                    FillFlat(c, Circle({x, y - 0.6F * s}, 1.8F * s), skin);
                }
                x += (6.8F + r.Range(-0.6F, 1.0F)) * s;
            }
        }
    }
    // The advertising boards: panels of colour with bright bars of lettering.
    const Color boards[] = {Hex(0x1E5AD2), Hex(0xE0282E), Hex(0x23A845), Hex(0xF2B418), Hex(0x8A3CC8), Hex(0x14A8D8)};
    int k = 0;
    for (float x = 0.0F; x < kW; ++k) {
        const float s = Nearness(x);
        const float w = 110.0F * s;
        const float y0 = Lerp(RoofY(x), FieldEdgeY(x), 0.905F);
        const float y1 = FieldEdgeY(x) - 1.0F;
        const float y0b = Lerp(RoofY(x + w), FieldEdgeY(x + w), 0.905F);
        const float y1b = FieldEdgeY(x + w) - 1.0F;
        const Color col = boards[k % 6];
        FillFlat(c, Polygon({{x + 1.0F, y0}, {x + w - 1.0F, y0b}, {x + w - 1.0F, y1b}, {x + 1.0F, y1}}), col);
        const float m0 = (y0 + y1) * 0.5F;
        const float m1 = (y0b + y1b) * 0.5F;
        FillFlat(c, Capsule({x + w * 0.18F, Lerp(m0, m1, 0.18F)}, {x + w * 0.82F, Lerp(m0, m1, 0.82F)}, 1.6F * s),
                 Hex(0xFFFFFF, 0.9F));
        x += w;
    }
}

void PaintField(Canvas& c) {
    const TilingNoise mottle(23, 16, 8);
    c.Paint({0.0F, 400.0F, kW, kH}, [&](Vec2 p) {
        const float edge = FieldEdgeY(p.x);
        if (p.y < edge) return Color{0, 0, 0, 0};
        // Depth: 1/(distance below the horizon) makes the mown bands shrink towards the stands.
        const float depth = 1.0F / std::max(1.0F, p.y - 300.0F);
        const float band = 0.5F + 0.5F * std::tanh(3.0F * std::sin(depth * 7000.0F));
        Color g = Mix(Hex(0x3A862C), Hex(0x58AC3E), band);
        // Wide stripes the other way too, converging on the middle of the far stand.
        const float lean = (p.x - kW * 0.5F) / std::max(1.0F, p.y - 300.0F);
        g = Scaled(g, 1.0F + 0.05F * std::tanh(3.0F * std::sin(lean * 3.2F)));
        g = Scaled(g, 1.0F + 0.08F * (mottle.Fractal(p.x / 160.0F, p.y / 80.0F, 2) - 0.5F));
        // Distance haze near the stands and the floodlights' warmth in the middle.
        g = Mix(g, Hex(0x7A9A70), 0.3F * (1.0F - SmoothStep(0.0F, 50.0F, p.y - edge)));
        g = Mix(
            g, Hex(0xD8F0A0),
            0.12F * std::exp(-std::pow((p.x - kW * 0.5F) / 420.0F, 2.0F)) * (1.0F - SmoothStep(440.0F, 640.0F, p.y)));
        return g;
    });
    // The pitch strip in the middle distance, pointing away, with creases and stumps.
    const float yTop = 470.0F;
    const float yBottom = 560.0F;
    const Shape strip = Polygon(
        {{640.0F - 26.0F, yTop}, {640.0F + 26.0F, yTop}, {640.0F + 44.0F, yBottom}, {640.0F - 44.0F, yBottom}}, 0.5F);
    FillWith(c, strip, [&](Vec2 p, float) {
        const float v = (p.y - yTop) / (yBottom - yTop);
        Color col = Mix(Hex(0xC8B07A), Hex(0xD8C08A), v);
        const float worn = std::exp(-std::pow((p.y - (yTop + 8.0F)) / 6.0F, 2.0F)) +
                           std::exp(-std::pow((p.y - (yBottom - 12.0F)) / 8.0F, 2.0F));
        return Mix(col, Hex(0xB09060), 0.45F * Clamp01(worn));
    });
    const Color chalk = Hex(0xF8F8F0, 0.95F);
    for (const float y : {yTop + 6.0F, yTop + 12.0F, yBottom - 16.0F, yBottom - 8.0F}) {
        const float half = Lerp(26.0F, 44.0F, (y - yTop) / (yBottom - yTop)) - 4.0F;
        FillFlat(c, Capsule({640.0F - half, y}, {640.0F + half, y}, 0.8F), chalk);
    }
    Style wood = Glossy(Hex(0xF2E6C8), 1.0F);
    wood.outlineWidth = 0.4F;
    for (const auto& end :
         {std::pair<float, float>{yTop + 6.0F, 8.0F}, std::pair<float, float>{yBottom - 16.0F, 12.0F}}) {
        for (const float dx : {-3.0F, 0.0F, 3.0F}) {
            const float scale = end.second / 8.0F;
            FillShape(
                c,
                Capsule({640.0F + dx * scale, end.first}, {640.0F + dx * scale, end.first - end.second}, 0.8F * scale),
                wood);
        }
    }
    // The boundary rope sweeping across the near outfield.
    const Shape rope = Arc({640.0F, 1600.0F}, 1000.0F, 2.2F, kPi * 1.2F, kPi * 1.8F);
    FillFlat(c, Moved(rope, {0.0F, 3.0F}), Hex(0x000000, 0.25F));
    FillShape(c, rope, Glossy(Hex(0xF2F2F8), 1.5F));
}

void PaintFloodlights(Canvas& c) {
    for (const Tower& t : kTowers) {
        const float s = Nearness(t.x) * 0.85F;
        const float base = RoofY(t.x) + 10.0F;
        // The mast: a tapered dark lattice with cross braces.
        const Shape mast =
            Polygon({{t.x - 3.0F * s, t.top}, {t.x + 3.0F * s, t.top}, {t.x + 7.0F * s, base}, {t.x - 7.0F * s, base}});
        FillFlat(c, mast, Hex(0x14122A));
        for (float y = t.top + 14.0F; y < base - 6.0F; y += 16.0F * s) {
            const float w = Lerp(3.0F, 7.0F, (y - t.top) / (base - t.top)) * s;
            FillFlat(c, Capsule({t.x - w, y}, {t.x + w, y + 10.0F * s}, 0.7F), Hex(0x2C2A48));
        }
    }
    // Beams, drawn before the lamps so that the heads sit on top: soft cones towards the field.
    for (const Tower& t : kTowers) {
        const Vec2 from{t.x, t.top};
        const Vec2 to{Lerp(t.x, kW * 0.5F, 0.55F), 560.0F};
        const Vec2 dir = Normalized(to - from);
        const Vec2 across{-dir.y, dir.x};
        const float length = Length(to - from);
        c.Paint({std::min(from.x, to.x) - 200.0F, from.y, std::max(from.x, to.x) + 200.0F, to.y + 40.0F}, [&](Vec2 p) {
            const Vec2 q = p - from;
            const float along = Dot(q, dir);
            if (along <= 0.0F) return Color{0, 0, 0, 0};
            const float spread = 20.0F + along * 0.28F;
            const float side = std::abs(Dot(q, across)) / spread;
            const float k = std::exp(-side * side * 2.5F) * (1.0F - SmoothStep(length * 0.6F, length * 1.1F, along));
            return Hex(0xFFF6DA, 0.2F * k);
        });
    }
    for (const Tower& t : kTowers) {
        const float s = Nearness(t.x) * 0.85F;
        // The lamp head: a frame of lamps, glowing.
        Glow(c, RoundBox({t.x, t.top}, {24.0F * s, 13.0F * s}, 3.0F), 30.0F * s, Hex(0xFFE8B0, 0.55F));
        FillFlat(c, RoundBox({t.x, t.top}, {26.0F * s, 15.0F * s}, 3.0F), Hex(0x1C1A30));
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 5; ++i) {
                const Vec2 at{t.x + (static_cast<float>(i) - 2.0F) * 10.0F * s,
                              t.top + (static_cast<float>(j) - 1.0F) * 9.0F * s};
                FillFlat(c, Circle(at, 4.2F * s), Hex(0xFFF0C8));
                FillFlat(c, Circle(at, 2.2F * s), Hex(0xFFFFFF));
            }
        }
    }
}

}  // namespace

void MakeBackground(const std::filesystem::path& folder) {
    Canvas c(1280, 720, 2);
    PaintSkyAndStands(c);
    PaintStands(c);
    PaintField(c);
    PaintFloodlights(c);
    // Darker at the top and the bottom, so that white lettering reads over both.
    c.Edit({0.0F, 0.0F, kW, kH}, [](Vec2 p, Color& s) {
        const float v = p.y / kH;
        const float k = (1.0F - 0.5F * (1.0F - SmoothStep(0.0F, 0.2F, v))) * (1.0F - 0.6F * SmoothStep(0.62F, 1.0F, v));
        const float side = 1.0F - 0.25F * std::pow(std::abs(Across(p.x)), 3.0F);
        s.r *= k * side;
        s.g *= k * side;
        s.b *= k * side;
    });
    // Fewer levels per channel (43) keep the file small; the crowd and the soft light hide
    // the steps.
    Canvas out = c.Downsampled();
    constexpr float step = 6.0F;
    out.Edit({0.0F, 0.0F, kW, kH}, [&](Vec2, Color& s) {
        s.r = std::round(s.r * 255.0F / step) * step / 255.0F;
        s.g = std::round(s.g * 255.0F / step) * step / 255.0F;
        s.b = std::round(s.b * 255.0F / step) * step / 255.0F;
    });
    SavePng(out, (folder / "background.png").string());
}

}  // namespace tools
