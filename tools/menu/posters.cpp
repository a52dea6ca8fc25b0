// The game's logo, the two frames of the house advert and the "coming soon" stamp.

#include <cmath>
#include <string>

#include "tools/common/random.h"
#include "tools/menu/menu_art.h"

namespace tools {

namespace {

// The shadow follows the outline: an outline of 6 drops it 8 pixels with a blur of 4.8, so heavier
// titles cast a longer and softer shadow.
LetterStyle GoldLetters(float outline) {
    LetterStyle ls;
    ls.top = Hex(0xFFF07A);
    ls.bottom = Hex(0xF07A12);
    ls.outline = Hex(0x3A1600);
    ls.outlineWidth = outline;
    ls.shadow = Hex(0x000000, 0.55F);
    ls.shadowOffset = {0.0F, outline + 2.0F};
    ls.shadowBlur = outline * 0.8F;
    ls.gloss = 0.3F;
    return ls;
}

// Gold lettering with a thin white rim outside its dark outline, for titles over any ground.
void PaintTitle(Canvas& c, const Shape& text, float outline) {
    const LetterStyle ls = GoldLetters(outline);
    // The shadow is cast from the grown shape, the same one the white rim fills next, so it
    // belongs to the whole title and not just to the bare letters. Rim and shadow must come before
    // the letters, which cover all but the outer 2.5 pixels of the white.
    DropShadow(c, Grow(text, outline + 2.5F), ls.shadowOffset, ls.shadowBlur, ls.shadow);
    FillFlat(c, Grow(text, outline + 2.5F), Hex(0xFFFFFF));
    LetterStyle inner = ls;
    // Zero alpha turns off the shadow that PaintLetters would add, which would otherwise darken
    // the white rim just painted.
    inner.shadow = Hex(0x000000, 0.0F);
    PaintLetters(c, text, inner);
}

// Rays from `centre` across `shape`, alternating two colours.
void PaintRays(Canvas& c, const Shape& shape, Vec2 centre, Color a, Color b, int count) {
    // The sine makes `count` rays of each colour, so 10 gives 20 wedges, and tanh squares it off
    // so that they meet in a narrow blend. A whole `count` also keeps the pattern joined where
    // atan2 jumps from pi to -pi.
    FillWith(c, shape, [&](Vec2 p, float) {
        const float angle = std::atan2(p.y - centre.y, p.x - centre.x);
        const float k = 0.5F + 0.5F * std::tanh(6.0F * std::sin(angle * static_cast<float>(count)));
        const float r = Length(p - centre);
        Color col = Mix(a, b, k);
        // White is 35% strong at the centre and dies away over some 60 pixels, while the colour
        // darkens steadily to 70% at 420 pixels and stays there.
        return Mix(Mix(col, Hex(0xFFFFFF), 0.35F * std::exp(-r / 60.0F)), Scaled(col, 0.7F), Clamp01(r / 420.0F));
    });
}

Canvas Logo() {
    Canvas c(720, 240, 2);
    // The emblem: a navy disc in a gold ring, two bats crossed over it and a ball at the crossing.
    const Vec2 e{124.0F, 120.0F};
    // Everything in the emblem is painted back to front: ring, disc, bats, ball. Each raised part
    // lays its shadow just before itself, so the shadow falls on what is already there.
    DropShadow(c, Circle(e, 100.0F), {0.0F, 6.0F}, 6.0F, Hex(0x000000, 0.45F));
    Style gold = Glossy(Hex(0xF5B82E), 8.0F);
    gold.outline = Hex(0x6A3A06);
    gold.outlineWidth = 2.0F;
    gold.gloss = 0.8F;
    FillShape(c, Circle(e, 100.0F), gold);
    const Shape disc = Circle(e, 88.0F);
    PaintRays(c, disc, e, Hex(0x1C3F8C), Hex(0x2A58B8), 10);
    // Taking the disc shrunk by 3 from the disc leaves a 3-pixel dark band just inside the gold
    // ring, which shows 12 pixels wide (100 - 88).
    FillFlat(c, Subtract(disc, Grow(disc, -3.0F)), Hex(0x0C1A40, 0.8F));
    // The two passes mirror the bat about the emblem's middle, and the second bat lies on top with
    // its shadow across the first. Their centre lines cross about 10 pixels below the middle,
    // which is why the ball sits 8 pixels down; move the handle or toe and the ball must follow.
    for (const float s : {-1.0F, 1.0F}) {
        const Vec2 handle{e.x - s * 70.0F, e.y - 86.0F};
        const Vec2 toe{e.x + s * 58.0F, e.y + 90.0F};
        const Shape bat = BatShape(handle, toe, 36.0F);
        DropShadow(c, bat, {3.0F, 4.0F}, 4.0F, Hex(0x000000, 0.4F));
        PaintBat(c, handle, toe, 36.0F);
    }
    DropShadow(c, Circle(e + Vec2{0.0F, 8.0F}, 36.0F), {2.0F, 5.0F}, 5.0F, Hex(0x000000, 0.45F));
    PaintBall(c, e + Vec2{0.0F, 8.0F}, 36.0F, -0.5F);
    // The name.
    PaintTitle(c, TextShape("ARCADE", {474.0F, 68.0F}, 92.0F, 400.0F), 6.0F);
    // At its full 450 pixels this line spans x 249 to 699, and the rim adds 9.5 on each side, so
    // it clears the emblem's ring, which ends at 224, and the 720-pixel edge.
    PaintTitle(c, TextShape("CRICKET", {474.0F, 170.0F}, 118.0F, 450.0F), 7.0F);
    // Sparkles on the lettering.
    for (const Vec2 at : {Vec2{300.0F, 38.0F}, Vec2{668.0F, 126.0F}, Vec2{560.0F, 36.0F}}) {
        FillFlat(c,
                 Union(Capsule(at - Vec2{11.0F, 0.0F}, at + Vec2{11.0F, 0.0F}, 1.6F, 1.6F),
                       Capsule(at - Vec2{0.0F, 11.0F}, at + Vec2{0.0F, 11.0F}, 1.6F)),
                 Hex(0xFFFFFF, 0.95F));
        FillFlat(c, Circle(at, 3.0F), Hex(0xFFFFFF));
    }
    return c;
}

// One frame of the advert: the same card, drawing and places for both frames; only the
// headline and the button's words and colour change.
Canvas HouseAd(const std::string& headline, const std::string& second, const std::string& button, Color buttonColour) {
    Canvas c(400, 200, 3);
    // The card covers 4 to 396 across and 4 to 192 down, leaving 8 pixels beneath it for the
    // shadow.
    const Shape card = RoundBox({200.0F, 98.0F}, {196.0F, 94.0F}, 20.0F);
    DropShadow(c, card, {0.0F, 3.0F}, 3.0F, Hex(0x000000, 0.45F));
    Style rim = Glossy(Hex(0xFFFFFF), 4.0F);
    rim.outline = Hex(0x4A5878);
    FillShape(c, card, rim);
    const Shape inner = Grow(card, -6.0F);
    // The rays start behind the trophy, and the 6 pixels trimmed from the card remain as its white
    // border.
    PaintRays(c, inner, {86.0F, 110.0F}, Hex(0x12A0E8), Hex(0x2BC4FF), 9);
    // A green hill of turf along the bottom under the drawing.
    FillShape(c, Intersect(Ellipse({90.0F, 220.0F}, {150.0F, 60.0F}), inner), Glossy(Hex(0x49B83A), 10.0F));
    PaintTrophy(c, {84.0F, 94.0F}, 128.0F);
    const Vec2 handle{26.0F, 48.0F};
    const Vec2 toe{128.0F, 166.0F};
    DropShadow(c, BatShape(handle, toe, 26.0F), {3.0F, 3.0F}, 3.0F, Hex(0x000000, 0.35F));
    PaintBat(c, handle, toe, 26.0F);
    DropShadow(c, Circle({130.0F, 64.0F}, 18.0F), {2.0F, 3.0F}, 3.0F, Hex(0x000000, 0.35F));
    PaintBall(c, {130.0F, 64.0F}, 18.0F, -0.7F);
    // Both headline lines are centred on x 284 and shrink to their width limit, so longer words
    // get smaller instead of running over the drawing or the border.
    PaintTitle(c, TextShape(headline, {284.0F, 44.0F}, 36.0F, 180.0F), 3.5F);
    PaintTitle(c, TextShape(second, {284.0F, 90.0F}, 40.0F, 188.0F), 3.5F);
    const Shape pill = RoundBox({284.0F, 148.0F}, {92.0F, 24.0F}, 22.0F);
    DropShadow(c, pill, {0.0F, 3.0F}, 3.0F, Hex(0x000000, 0.4F));
    Style ps = Glossy(buttonColour, 10.0F);
    // The pill's outline and the caption's outline are darker shades of the button's own colour,
    // so a new colour needs no other change.
    ps.outline = Scaled(buttonColour, 0.45F);
    ps.outlineWidth = 2.0F;
    FillShape(c, pill, ps);
    // The sheen fades from 40% white at y 128 to nothing at y 148, the pill's middle. Intersecting
    // with the pill keeps it off the card.
    FillWith(c, Intersect(RoundBox({284.0F, 138.0F}, {84.0F, 10.0F}, 10.0F), pill),
             [](Vec2 p, float) { return Hex(0xFFFFFF, 0.4F * (1.0F - Clamp01((p.y - 128.0F) / 20.0F))); });
    LetterStyle bs;
    bs.outline = Scaled(buttonColour, 0.3F);
    bs.outlineWidth = 2.5F;
    bs.shadowOffset = {0.0F, 2.0F};
    bs.shadowBlur = 1.5F;
    PaintLetters(c, TextShape(button, {284.0F, 148.0F}, 26.0F, 160.0F), bs);
    for (const Vec2 at : {Vec2{374.0F, 24.0F}, Vec2{190.0F, 24.0F}, Vec2{382.0F, 112.0F}}) {
        FillFlat(c, StarShape(at, 7.0F, 2.6F, 0.4F), Hex(0xFFF7B0, 0.95F));
    }
    return c;
}

// A cream tag stamped in red ink, tilted, its ink worn in places.
Canvas ComingSoon() {
    Canvas c(512, 256, 2);
    const Vec2 mid{256.0F, 128.0F};
    const float tilt = -0.09F;
    // Every shape is laid out upright and then turned about the same point, so tag, borders, words
    // and stars stay lined up. A shape added without this would sit crooked against the rest.
    auto tilted = [&](const Shape& s) { return Transformed(s, mid, tilt, 1.0F); };
    const Shape tag = tilted(RoundBox(mid, {228.0F, 96.0F}, 18.0F));
    DropShadow(c, tag, {0.0F, 6.0F}, 6.0F, Hex(0x000000, 0.45F));
    const TilingNoise paper(71, 16, 16);
    FillWith(c, tag, [&](Vec2 p, float d) {
        Color col = Mix(Hex(0xFFF6DC), Hex(0xF0DDB0), paper.Fractal(p.x / 40.0F, p.y / 40.0F, 3));
        return Scaled(col, 1.0F - 0.18F * (1.0F - SmoothStep(-6.0F, 0.0F, d)));
    });
    const Color ink = Hex(0xD0202A);
    const TilingNoise wear(72, 32, 32);
    // The ink is clear where the noise is below 0.28 and reaches 95% from 0.4 up. The noise is
    // read at canvas positions, not per shape, so a worn patch runs on unbroken from border to
    // letters.
    auto inked = [&](const Shape& s) {
        FillWith(c, s, [&](Vec2 p, float) {
            const float w = wear.Fractal(p.x / 9.0F, p.y / 9.0F, 3);
            return WithAlpha(ink, 0.95F * SmoothStep(0.28F, 0.4F, w));
        });
    };
    // Two rules frame the stamp: an outer one 8 pixels thick (208 - 200) and, after a gap of 6, an
    // inner one 3 pixels thick (194 - 191).
    inked(tilted(Subtract(RoundBox(mid, {208.0F, 78.0F}, 12.0F), RoundBox(mid, {200.0F, 70.0F}, 8.0F))));
    inked(tilted(Subtract(RoundBox(mid, {194.0F, 64.0F}, 7.0F), RoundBox(mid, {191.0F, 61.0F}, 5.0F))));
    inked(tilted(TextShape("COMING SOON", mid + Vec2{0.0F, 2.0F}, 78.0F, 296.0F)));
    // The words reach at most 148 pixels from the middle and the stars begin near 162, so they
    // cannot touch; the stars end just short of the inner rule at 191.
    for (const float x : {-176.0F, 176.0F}) inked(tilted(StarShape(mid + Vec2{x, 2.0F}, 13.0F, 5.5F, 0.5F)));
    return c;
}

}  // namespace

void MakeLogoAndPosters(const std::filesystem::path& folder) {
    SavePng(Logo(), (folder / "logo.png").string());
    SavePng(HouseAd("ARCADE", "CRICKET 2", "COMING SOON", Hex(0xF57C1C)), (folder / "house_ad_1.png").string());
    SavePng(HouseAd("PLAY", "FREE", "GET IT NOW", Hex(0x37B34A)), (folder / "house_ad_2.png").string());
    SavePng(ComingSoon(), (folder / "coming_soon.png").string());
}

}  // namespace tools
