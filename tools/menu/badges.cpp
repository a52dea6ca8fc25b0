// The badges for the difficulty and the match length, the pitch captions, and the anthem banner.

#include <cmath>
#include <string>

#include "tools/common/canvas.h"
#include "tools/menu/menu_art.h"

namespace tools {

namespace {

// A glossy pill badge across the whole of a w×h picture: a dark rim, a coloured face with a
// bright sheen on its upper half, and a soft shadow beneath.
void PaintBadgeFace(Canvas& c, Color colour) {
    const float w = static_cast<float>(c.Width());
    const float h = static_cast<float>(c.Height());
    const Vec2 mid{w * 0.5F, h * 0.5F - 2.0F};
    const Vec2 half{w * 0.5F - 6.0F, h * 0.5F - 9.0F};
    const float radius = half.y;
    DropShadow(c, RoundBox(mid, half, radius), {0.0F, 4.0F}, 4.0F, Hex(0x000000, 0.4F));
    Style rim = Glossy(Scaled(colour, 0.55F), 4.0F);
    rim.outline = Hex(0x101828);
    rim.outlineWidth = 1.2F;
    FillShape(c, RoundBox(mid, half, radius), rim);
    const Shape face = RoundBox(mid, {half.x - 4.0F, half.y - 4.0F}, radius - 4.0F);
    Style fs = Glossy(colour, 10.0F);
    fs.outlineWidth = 0.0F;
    fs.gloss = 0.4F;
    FillShape(c, face, fs);
    // The sheen: a lighter cap over the upper half of the face.
    const Shape cap =
        Intersect(RoundBox({mid.x, mid.y - half.y * 0.45F}, {half.x - 10.0F, half.y * 0.5F}, half.y * 0.5F), face);
    FillWith(c, cap, [&](Vec2 p, float) {
        const float v = Clamp01((p.y - cap.bounds.y0) / std::max(1.0F, cap.bounds.y1 - cap.bounds.y0));
        return Hex(0xFFFFFF, 0.38F * (1.0F - v));
    });
}

LetterStyle BadgeLetters(Color colour) {
    LetterStyle ls;
    ls.outline = Scaled(colour, 0.3F);
    ls.outlineWidth = 3.0F;
    ls.shadowOffset = {0.0F, 2.5F};
    ls.shadowBlur = 2.0F;
    return ls;
}

// What a badge shows beyond its face: whether the match plays it yet.
enum class Offered { Now, Later };

// Where a difficulty badge's label and stars sit: a badge offered later packs them into the
// upper part so that the ribbon across its lower part hides none of them.
struct DifficultyLayout {
    float labelY;
    float labelHeight;
    float starsY;
    float starRadius;  // the points' reach; the notches reach 0.43 of it
    float starGap;
};

DifficultyLayout LayoutFor(Offered offered) {
    if (offered == Offered::Now) return {35.0F, 36.0F, 64.0F, 12.0F, 30.0F};
    return {27.0F, 30.0F, 50.0F, 9.0F, 23.0F};
}

// A "COMING SOON" ribbon across the lower part of a badge, in slate so that it reads on
// every badge colour.
void PaintComingSoon(Canvas& c, float x0, float x1) {
    PaintRibbon(c, {x0, 59.0F, x1, 95.0F}, Hex(0x3A4563), "COMING SOON", 21.0F);
}

Canvas DifficultyBadge(const std::string& label, Color colour, int stars, Offered offered) {
    Canvas c(320, 96, 3);
    PaintBadgeFace(c, colour);
    const DifficultyLayout at = LayoutFor(offered);
    PaintLetters(c, TextShape(label, {160.0F, at.labelY}, at.labelHeight, 240.0F), BadgeLetters(colour));
    const float x0 = 160.0F - at.starGap * static_cast<float>(stars - 1) * 0.5F;
    for (int i = 0; i < stars; ++i) {
        const Vec2 centre{x0 + at.starGap * static_cast<float>(i), at.starsY};
        const Shape star = StarShape(centre, at.starRadius, at.starRadius * (5.2F / 12.0F), at.starRadius / 12.0F);
        DropShadow(c, star, {0.0F, 1.5F}, 1.5F, Hex(0x000000, 0.45F));
        Style gold = Glossy(Hex(0xFFD23A), 4.0F);
        gold.outline = Hex(0x7A4A06);
        gold.outlineWidth = 1.4F;
        gold.gloss = 0.8F;
        FillShape(c, star, gold);
    }
    if (offered == Offered::Later) PaintComingSoon(c, 40.0F, 280.0F);
    return c;
}

Canvas OversBadge(int overs, Color colour, Offered offered) {
    Canvas c(320, 96, 3);
    PaintBadgeFace(c, colour);
    const Vec2 ballAt{58.0F, 45.0F};
    DropShadow(c, Circle(ballAt, 24.0F), {0.0F, 2.5F}, 3.0F, Hex(0x000000, 0.45F));
    FillFlat(c, Circle(ballAt, 25.5F), Hex(0xFFFFFF, 0.9F));
    PaintBall(c, ballAt, 23.0F, -0.6F);
    const std::string label = std::to_string(overs) + " OVERS";
    const bool now = offered == Offered::Now;
    PaintLetters(c, TextShape(label, {200.0F, now ? 44.0F : 32.0F}, now ? 42.0F : 34.0F, 186.0F),
                 BadgeLetters(colour));
    if (!now) PaintComingSoon(c, 92.0F, 316.0F);
    return c;
}

Canvas Caption(const std::string& text, Color colour) {
    Canvas c(360, 64, 3);
    PaintRibbon(c, {2.0F, 4.0F, 358.0F, 58.0F}, colour, text, 27.0F);
    return c;
}

}  // namespace

void MakeBadges(const std::filesystem::path& folder) {
    // The first picture of each selector is what the match plays (medium timing over four
    // overs); the others, stepped to with the arrows, are offered later.
    const struct {
        const char* label;
        unsigned colour;
        int stars;
    } levels[] = {{"MEDIUM", 0xF2C418, 2}, {"HARD", 0xF57F17, 3}, {"EXPERT", 0xE0262E, 4}, {"EASY", 0x3DBE4A, 1}};
    for (int i = 0; i < 4; ++i) {
        SavePng(DifficultyBadge(levels[i].label, Hex(levels[i].colour), levels[i].stars,
                                i == 0 ? Offered::Now : Offered::Later),
                (folder / ("difficulty_" + std::to_string(i + 1) + ".png")).string());
    }
    const struct {
        int overs;
        unsigned colour;
    } lengths[] = {{4, 0x2F8AE0}, {10, 0x2462C8}, {20, 0x1E3F9E}, {2, 0x4FB3F0}};
    for (int i = 0; i < 4; ++i) {
        SavePng(OversBadge(lengths[i].overs, Hex(lengths[i].colour), i == 0 ? Offered::Now : Offered::Later),
                (folder / ("overs_" + std::to_string(i + 1) + ".png")).string());
    }
    const struct {
        const char* text;
        unsigned colour;
    } captions[] = {
        {"GREEN TOP", 0x2E9E44}, {"FLAT DECK", 0xC0873E}, {"DUSTY TURNER", 0xD0642A}, {"DAMP SEAMER", 0x4A6E5A}};
    for (int i = 0; i < 4; ++i) {
        SavePng(Caption(captions[i].text, Hex(captions[i].colour)),
                (folder / ("pitch_caption_" + std::to_string(i + 1) + ".png")).string());
    }
}

}  // namespace tools
