// The teams' pictures, all following the roster: the crests and world-cup medallions of the
// menu, and the flags of the anthem line-up.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "tools/menu/menu_art.h"

namespace tools {

namespace {

float Luminance(Color c) { return 0.2126F * c.r + 0.7152F * c.g + 0.0722F * c.b; }

std::string Upper(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// A colour for ribbons and rims that white lettering reads on: the sleeve when it is neither
// too pale nor too dark, otherwise the jersey, darkened when pale.
Color RibbonColour(const Team& t) {
    const float ls = Luminance(t.sleeve);
    if (ls > 0.12F && ls < 0.62F) return t.sleeve;
    const float lj = Luminance(t.jersey);
    if (lj < 0.62F && lj > 0.08F) return t.jersey;
    return lj >= 0.62F ? Scaled(t.jersey, 0.45F) : Mix(t.jersey, Hex(0x808080), 0.35F);
}

// A colour for an emblem on the jersey field that stands apart from it.
Color EmblemColour(const Team& t) {
    if (std::abs(Luminance(t.sleeve) - Luminance(t.jersey)) > 0.25F) return t.sleeve;
    return Luminance(t.jersey) > 0.5F ? Hex(0x1A1A2A) : Hex(0xFFFFFF);
}

LetterStyle TeamLetters(const Team& t, float outline) {
    LetterStyle ls;
    ls.outline = Mix(Scaled(t.jersey, 0.28F), Hex(0x000000), 0.35F);
    ls.outlineWidth = outline;
    ls.shadowOffset = {0.0F, 3.0F};
    ls.shadowBlur = 3.0F;
    ls.shadow = Hex(0x000000, 0.5F);
    return ls;
}

Style Gold(float depth) {
    Style s = Glossy(Hex(0xF2BE3A), depth);
    s.outline = Hex(0x7A4A0A);
    s.outlineWidth = 1.6F;
    s.gloss = 0.85F;
    s.shading = 1.3F;
    return s;
}

Shape Shield(Vec2 top, float w, float h) {
    return Polygon({{top.x - w, top.y + h * 0.06F},
                    {top.x - w * 0.5F, top.y},
                    {top.x, top.y + h * 0.05F},
                    {top.x + w * 0.5F, top.y},
                    {top.x + w, top.y + h * 0.06F},
                    {top.x + w, top.y + h * 0.5F},
                    {top.x + w * 0.62F, top.y + h * 0.84F},
                    {top.x, top.y + h},
                    {top.x - w * 0.62F, top.y + h * 0.84F},
                    {top.x - w, top.y + h * 0.5F}},
                   4.0F);
}

Canvas Crest(const Team& t, int index) {
    Canvas c(256, 256, 3);
    const Shape shield = Shield({128.0F, 14.0F}, 92.0F, 196.0F);
    DropShadow(c, Grow(shield, 7.0F), {0.0F, 4.0F}, 5.0F, Hex(0x000000, 0.45F));
    FillShape(c, Grow(shield, 7.0F), Gold(6.0F));
    Style field = Glossy(t.jersey, 18.0F);
    field.outlineWidth = 2.0F;
    field.outline = Scaled(t.jersey, 0.45F);
    FillShape(c, shield, field);
    // The sleeve colour: a chevron, a diagonal band or a band across, by the team's place.
    Shape band;
    switch (index % 3) {
        case 0:
            band = Polygon({{20.0F, 150.0F},
                            {128.0F, 112.0F},
                            {236.0F, 150.0F},
                            {236.0F, 178.0F},
                            {128.0F, 140.0F},
                            {20.0F, 178.0F}});
            break;
        case 1: band = Polygon({{10.0F, 40.0F}, {40.0F, 10.0F}, {250.0F, 190.0F}, {220.0F, 230.0F}}); break;
        default: band = RoundBox({128.0F, 150.0F}, {120.0F, 16.0F}, 0.0F); break;
    }
    const Shape inner = Grow(shield, -6.0F);
    Style bs = Glossy(t.sleeve, 6.0F);
    bs.gloss = 0.3F;
    bs.outlineWidth = 1.2F;
    FillShape(c, Intersect(band, inner), bs);
    // A sheen over the upper half of the shield.
    const Shape shine = Intersect(Ellipse({104.0F, 40.0F}, {110.0F, 60.0F}), inner);
    FillWith(c, shine, [&](Vec2 p, float) { return Hex(0xFFFFFF, 0.22F * (1.0F - Clamp01((p.y - 10.0F) / 90.0F))); });
    PaintLetters(c, TextShape(t.shortName, {128.0F, 92.0F}, 76.0F, 150.0F), TeamLetters(t, 4.5F));
    PaintRibbon(c, {4.0F, 190.0F, 252.0F, 246.0F}, RibbonColour(t), Upper(t.name), 20.0F);
    return c;
}

Canvas WorldCupCrest(const Team& t) {
    Canvas c(256, 256, 3);
    const Vec2 mid{128.0F, 128.0F};
    DropShadow(c, Circle(mid, 118.0F), {0.0F, 4.0F}, 5.0F, Hex(0x000000, 0.45F));
    FillShape(c, Circle(mid, 118.0F), Gold(10.0F));
    // The laurel: two sprays of leaves around the ring, meeting at the bottom.
    Style leaf = Gold(2.5F);
    leaf.fill = Hex(0xD9A21E);
    leaf.gloss = 0.6F;
    for (const float side : {-1.0F, 1.0F}) {
        for (int i = 0; i < 11; ++i) {
            const float a = kPi * 0.5F - side * (0.22F + 0.22F * static_cast<float>(i));
            const Vec2 at = mid + Vec2{std::cos(a), std::sin(a)} * 108.0F;
            const float tangent = a + side * kPi * 0.5F;
            for (const float offset : {-5.0F, 5.0F}) {
                const Vec2 leafAt = at + Vec2{std::cos(a), std::sin(a)} * offset;
                const float turn = tangent + (offset < 0.0F ? side * 0.5F : -side * 0.5F);
                const Shape l = Transformed(Ellipse({0.0F, 0.0F}, {8.0F, 3.4F}), {0.0F, 0.0F}, turn, 1.0F);
                FillShape(c, Moved(l, leafAt), leaf);
            }
        }
    }
    // The face: the jersey colour deepening towards the edge, a thin sleeve-colour ring.
    FillShape(c, Circle(mid, 96.0F), Gold(4.0F));
    const Shape face = Circle(mid, 90.0F);
    FillWith(c, face, [&](Vec2 p, float) {
        const float r = Length(p - (mid + Vec2{-20.0F, -30.0F})) / 150.0F;
        return Mix(Mix(t.jersey, Hex(0xFFFFFF), 0.18F), Scaled(t.jersey, 0.6F), Clamp01(r));
    });
    FillFlat(c, Subtract(Circle(mid, 84.0F), Circle(mid, 79.0F)), t.sleeve);
    // The trophy, faint behind the letters.
    const float lj = Luminance(t.jersey);
    FillFlat(c, Grow(TrophyShape({128.0F, 126.0F}, 128.0F), 1.0F),
             lj > 0.6F ? Hex(0x000000, 0.12F) : Hex(0xFFFFFF, 0.16F));
    for (int i = -1; i <= 1; ++i) {
        const Vec2 at{128.0F + 22.0F * static_cast<float>(i), 62.0F + (i == 0 ? -4.0F : 0.0F)};
        FillShape(c, StarShape(at, 9.0F, 4.0F, 0.5F), Gold(2.0F));
    }
    PaintLetters(c, TextShape(t.shortName, {128.0F, 118.0F}, 64.0F, 132.0F), TeamLetters(t, 4.0F));
    // "WORLD CUP" on a small gold band low on the face.
    const Shape plate = RoundBox({128.0F, 172.0F}, {56.0F, 13.0F}, 6.0F);
    DropShadow(c, plate, {0.0F, 2.0F}, 2.0F, Hex(0x000000, 0.4F));
    FillShape(c, plate, Gold(5.0F));
    LetterStyle small;
    small.top = Hex(0x5A2E00);
    small.bottom = Hex(0x3A1C00);
    small.outlineWidth = 0.0F;
    small.shadow = Hex(0xFFF0C0, 0.6F);
    small.shadowOffset = {0.0F, 1.0F};
    small.shadowBlur = 0.6F;
    small.gloss = 0.0F;
    PaintLetters(c, TextShape("WORLD CUP", {128.0F, 172.0F}, 17.0F, 100.0F), small);
    // A glassy highlight over the top of the medallion.
    const Shape shine = Intersect(Ellipse({118.0F, 70.0F}, {80.0F, 46.0F}), face);
    FillWith(c, shine, [&](Vec2 p, float) { return Hex(0xFFFFFF, 0.2F * (1.0F - Clamp01((p.y - 24.0F) / 90.0F))); });
    return c;
}

Canvas Flag(const Team& t, int index) {
    Canvas c(192, 128, 3);
    const Shape cloth = RoundBox({96.0F, 64.0F}, {92.0F, 60.0F}, 3.0F);
    DropShadow(c, cloth, {0.0F, 3.0F}, 3.0F, Hex(0x000000, 0.4F));
    Shape stripe;
    switch (index % 4) {
        case 0:  // a band across
            stripe = RoundBox({96.0F, 64.0F}, {100.0F, 14.0F}, 0.0F);
            break;
        case 1:  // a cross set towards the hoist
            stripe =
                Union(RoundBox({96.0F, 64.0F}, {100.0F, 10.0F}, 0.0F), RoundBox({70.0F, 64.0F}, {10.0F, 70.0F}, 0.0F));
            break;
        case 2:  // a diagonal band
            stripe = Polygon({{-10.0F, 118.0F}, {170.0F, -10.0F}, {200.0F, 10.0F}, {20.0F, 138.0F}});
            break;
        default:  // a band at the hoist
            stripe = RoundBox({34.0F, 64.0F}, {30.0F, 70.0F}, 0.0F);
            break;
    }
    const Color emblem = EmblemColour(t);
    // The emblem: a star in a ring, on the field clear of the stripe.
    Vec2 at{96.0F, 64.0F};
    if (index % 4 == 1) at = {36.0F, 35.0F};
    if (index % 4 == 2) at = {46.0F, 36.0F};
    if (index % 4 == 3) at = {122.0F, 64.0F};
    if (index % 4 == 0) at = {96.0F, 64.0F};
    const float r = index % 4 == 0 ? 22.0F : 17.0F;
    const Shape ring = Subtract(Circle(at, r), Circle(at, r - 3.5F));
    const Shape star = StarShape(at, r * 0.62F, r * 0.26F, 0.6F);
    // Paint flat first, then shade the whole cloth with gentle waves.
    FillFlat(c, cloth, t.jersey);
    FillFlat(c, Intersect(stripe, cloth), t.sleeve);
    if (index % 4 == 0) FillFlat(c, Circle(at, r + 3.0F), t.jersey);
    FillFlat(c, Union(ring, star), emblem);
    c.Edit(cloth.bounds.Grown(1.0F), [&](Vec2 p, Color& s) {
        if (s.a <= 0.0F) return;
        const float wave = std::sin(p.x / 192.0F * 2.0F * kPi * 1.5F + p.y / 128.0F * 1.2F);
        const float k = 1.0F + 0.13F * wave - 0.1F * (p.x / 192.0F) + 0.06F * (1.0F - p.y / 128.0F);
        s.r = std::min(s.a, s.r * k);
        s.g = std::min(s.a, s.g * k);
        s.b = std::min(s.a, s.b * k);
    });
    // A thin dark hem so that a pale flag keeps its edge.
    FillFlat(c, Subtract(cloth, Grow(cloth, -1.4F)), Hex(0x000000, 0.35F));
    return c;
}

}  // namespace

void MakeCrests(const std::filesystem::path& folder, const std::vector<Team>& teams) {
    for (std::size_t i = 0; i < teams.size(); ++i) {
        const int n = static_cast<int>(i);
        SavePng(Crest(teams[i], n), (folder / Numbered("team", n)).string());
        SavePng(WorldCupCrest(teams[i]), (folder / Numbered("world_cup_team", n)).string());
    }
}

void MakeFlags(const std::filesystem::path& folder, const std::vector<Team>& teams) {
    for (std::size_t i = 0; i < teams.size(); ++i) {
        const int n = static_cast<int>(i);
        SavePng(Flag(teams[i], n), (folder / Numbered("flag", n)).string());
    }
}

}  // namespace tools
