// The 96×96 icons for the round buttons: white glyphs with a soft dark outline, tinted by the game.

#include <cmath>
#include <string>
#include <vector>

#include "tools/menu/menu_art.h"

namespace tools {

namespace {

constexpr Vec2 kMid{48.0F, 48.0F};

// Paints one glyph on its own canvas. The halo has to come first, because it also darkens the area
// under the glyph, which the white face then covers.
Canvas Icon(const Shape& glyph) {
    Canvas c(96, 96, 4);
    // The soft outline: a dark halo that fades out over a few pixels, a little lower than the glyph.
    c.Paint(glyph.bounds.Grown(8.0F), [&](Vec2 p) {
        // The smaller of the two distances joins the glyph with a copy of itself 1.5 px lower. The
        // halo ends 5 px out, so it reaches 6.5 px below the glyph, within the 8 px by which the
        // painted area is grown.
        const float d = std::min(glyph(p), glyph(p - Vec2{0.0F, 1.5F}));
        return Hex(0x0A1020, 0.62F * (1.0F - SmoothStep(0.5F, 5.0F, d)));
    });
    FillWith(c, glyph, [&](Vec2 p, float d) {
        // Pure white but for a faint shade along the lower edge, which keeps the glyph rounded when tinted.
        const float v = Clamp01((p.y - glyph.bounds.y0) / std::max(1.0F, glyph.bounds.y1 - glyph.bounds.y0));
        const float value = 1.0F - 0.1F * v * (1.0F - SmoothStep(-3.0F, -1.0F, d)) - 0.04F * v;
        return Color{value, value, value, 1.0F};
    });
    return c;
}

Shape Chevron(bool left) {
    const float s = left ? 1.0F : -1.0F;
    // The sign s mirrors the pair about x = 48: the left chevron has its tip at 34 and its arm
    // ends at 60, the right one at 62 and 36.
    const Vec2 tip{48.0F - s * 14.0F, 48.0F};
    const Shape arms =
        Union(Capsule(tip, {48.0F + s * 12.0F, 22.0F}, 7.5F), Capsule(tip, {48.0F + s * 12.0F, 74.0F}, 7.5F));
    return arms;
}

Shape Gear() {
    Shape teeth = Circle(kMid, 24.0F);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.0F;
        // Each tooth is turned by its own angle so that it points outwards. It spans radii 19 to
        // 33, so 5 px are buried in the disc of radius 24 and 9 px stick out.
        teeth = Union(teeth, RoundBox(kMid + Vec2{std::cos(a), std::sin(a)} * 26.0F, {7.0F, 6.0F}, 2.0F, a));
    }
    return Subtract(teeth, Circle(kMid, 10.0F));
}

Shape Calendar() {
    Shape body = RoundBox({48.0F, 52.0F}, {30.0F, 26.0F}, 6.0F);
    // The page: the squares of the days cut through below the header band.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            // The cells are centred on x = 27, 41, 55 and 69 and on y = 44, 55 and 66. With half
            // sizes of 4.5 and 3.5 that leaves bars of 5 px between columns and 4 px between rows.
            body = Subtract(body,
                            RoundBox({27.0F + 14.0F * static_cast<float>(col), 44.0F + 11.0F * static_cast<float>(row)},
                                     {4.5F, 3.5F}, 1.0F));
        }
    }
    body = Subtract(body, RoundBox({48.0F, 35.5F}, {26.0F, 1.2F}, 0.5F));
    const Shape rings =
        Union(Capsule({33.0F, 20.0F}, {33.0F, 31.0F}, 4.0F), Capsule({63.0F, 20.0F}, {63.0F, 31.0F}, 4.0F));
    // Wider copies of the rings are cut out of the page before the rings are added, which leaves a
    // 3 px gap around each (7 - 4). In the other order the cut would remove the rings as well.
    return Union(Subtract(body, Union(Capsule({33.0F, 20.0F}, {33.0F, 31.0F}, 7.0F),
                                      Capsule({63.0F, 20.0F}, {63.0F, 31.0F}, 7.0F))),
                 rings);
}

Shape Speaker() {
    return Union(RoundBox({24.0F, 48.0F}, {8.0F, 11.0F}, 2.0F),
                 Polygon({{26.0F, 37.0F}, {44.0F, 22.0F}, {44.0F, 74.0F}, {26.0F, 59.0F}}, 2.0F));
}

Shape SoundOn() {
    const Shape waves =
        Union(Arc({44.0F, 48.0F}, 13.0F, 3.6F, -0.8F, 0.8F), Arc({44.0F, 48.0F}, 26.0F, 3.6F, -0.85F, 0.85F));
    return Union(Speaker(), waves);
}

// half is the reach along each axis, not the length of a stroke: with half = 10 the end centres of
// a stroke are about 28.3 px apart, and the rounded ends reach further still.
Shape Cross(Vec2 at, float half, float thickness) {
    return Union(Capsule(at - Vec2{half, half}, at + Vec2{half, half}, thickness),
                 Capsule(at + Vec2{-half, half}, at + Vec2{half, -half}, thickness));
}

// Uses the same Speaker as SoundOn, so the speaker keeps its place when one icon replaces the
// other.
Shape SoundOff() { return Union(Speaker(), Cross({66.0F, 48.0F}, 10.0F, 4.0F)); }

Shape Pause() {
    return Union(RoundBox({36.0F, 48.0F}, {8.0F, 25.0F}, 3.0F), RoundBox({60.0F, 48.0F}, {8.0F, 25.0F}, 3.0F));
}

Shape Play() { return Polygon({{34.0F, 24.0F}, {72.0F, 48.0F}, {34.0F, 72.0F}}, 4.0F); }

Shape Home() {
    const Shape roof = Polygon({{48.0F, 16.0F},
                                {80.0F, 44.0F},
                                {72.0F, 44.0F},
                                {72.0F, 78.0F},
                                {24.0F, 78.0F},
                                {24.0F, 44.0F},
                                {16.0F, 44.0F}},
                               2.5F);
    const Shape chimney = RoundBox({66.0F, 26.0F}, {4.5F, 9.0F}, 1.0F);
    return Subtract(Union(roof, chimney), RoundBox({48.0F, 68.0F}, {7.0F, 11.5F}, 2.0F));
}

Shape Video() {
    const Shape body = RoundBox({40.0F, 50.0F}, {25.0F, 19.0F}, 5.0F);
    const Shape lens = Polygon({{66.0F, 46.0F}, {82.0F, 34.0F}, {82.0F, 66.0F}, {66.0F, 54.0F}}, 2.0F);
    const Shape play = Polygon({{33.0F, 39.0F}, {50.0F, 50.0F}, {33.0F, 61.0F}}, 1.5F);
    const Shape reels = Union(Circle({28.0F, 23.0F}, 8.0F), Circle({50.0F, 23.0F}, 8.0F));
    // The play triangle and the reel hubs are holes, since a glyph tinted in one colour can show
    // inner detail only as gaps.
    return Union(Union(Subtract(body, play), lens),
                 Subtract(reels, Union(Circle({28.0F, 23.0F}, 2.5F), Circle({50.0F, 23.0F}, 2.5F))));
}

// The centre is 3 px low on purpose of balance: the top point reaches up 33 px to y = 18, while
// the lowest two reach down only 33 × cos 36°, about 26.7 px, to y = 77.7. The middle of that span
// is close to 48.
Shape Star() { return StarShape({48.0F, 51.0F}, 33.0F, 14.0F, 3.0F); }

Shape Games() {
    Shape s = RoundBox({34.0F, 34.0F}, {12.0F, 12.0F}, 4.0F);
    s = Union(s, RoundBox({62.0F, 34.0F}, {12.0F, 12.0F}, 4.0F));
    s = Union(s, RoundBox({34.0F, 62.0F}, {12.0F, 12.0F}, 4.0F));
    return Union(s, RoundBox({62.0F, 62.0F}, {12.0F, 12.0F}, 4.0F));
}

Shape Globe() {
    const float r = 30.0F;
    const Shape disc = Circle(kMid, r);
    const Shape ring = Subtract(disc, Circle(kMid, r - 5.0F));
    const Shape meridian = Intersect(Subtract(Ellipse(kMid, {14.0F, r}), Ellipse(kMid, {9.5F, r - 4.0F})), disc);
    // The lines run from x = 10 to 86, well past the disc, and the intersection ends each of them
    // on its curve.
    const Shape lines = Intersect(
        Union(Union(Capsule({10.0F, 48.0F}, {86.0F, 48.0F}, 2.2F), Capsule({10.0F, 35.0F}, {86.0F, 35.0F}, 2.0F)),
              Capsule({10.0F, 61.0F}, {86.0F, 61.0F}, 2.0F)),
        disc);
    const Shape axis = Intersect(Capsule({48.0F, 10.0F}, {48.0F, 86.0F}, 2.2F), disc);
    return Union(Union(ring, meridian), Union(lines, axis));
}

Shape Tv() {
    const Shape screen =
        Subtract(RoundBox({48.0F, 54.0F}, {32.0F, 22.0F}, 6.0F), RoundBox({48.0F, 54.0F}, {25.0F, 15.0F}, 3.0F));
    const Shape antenna =
        Union(Capsule({48.0F, 31.0F}, {34.0F, 16.0F}, 2.8F), Capsule({48.0F, 31.0F}, {62.0F, 16.0F}, 2.8F));
    const Shape live = Circle({48.0F, 54.0F}, 7.5F);
    const Shape stand = Capsule({36.0F, 82.0F}, {60.0F, 82.0F}, 3.0F);
    return Union(Union(screen, antenna), Union(live, stand));
}

// w is half the width, h the full height, and top the point in the middle of the upper edge.
// Privacy passes 27 and 66, so its corner points span x = 21 to 75 and y = 15 to 81, with straight
// sides down to y = 48.
Shape ShieldOutline(Vec2 top, float w, float h) {
    return Polygon({{top.x - w, top.y + h * 0.12F},
                    {top.x, top.y},
                    {top.x + w, top.y + h * 0.12F},
                    {top.x + w, top.y + h * 0.5F},
                    {top.x + w * 0.55F, top.y + h * 0.85F},
                    {top.x, top.y + h},
                    {top.x - w * 0.55F, top.y + h * 0.85F},
                    {top.x - w, top.y + h * 0.5F}},
                   3.0F);
}

Shape Privacy() {
    const Shape shield = ShieldOutline({48.0F, 15.0F}, 27.0F, 66.0F);
    const Shape tick =
        Union(Capsule({36.0F, 49.0F}, {45.0F, 58.0F}, 4.0F), Capsule({45.0F, 58.0F}, {62.0F, 38.0F}, 4.0F));
    return Subtract(shield, tick);
}

Shape Close() { return Cross(kMid, 20.0F, 7.0F); }

Shape Back() {
    const Shape shaft = Capsule({26.0F, 48.0F}, {74.0F, 48.0F}, 7.0F);
    const Shape head =
        Union(Capsule({24.0F, 48.0F}, {44.0F, 28.0F}, 7.0F), Capsule({24.0F, 48.0F}, {44.0F, 68.0F}, 7.0F));
    return Union(shaft, head);
}

Shape Trophy() {
    const Shape cup = Union(Intersect(Ellipse({48.0F, 24.0F}, {22.0F, 32.0F}), Below(24.0F)),
                            RoundBox({48.0F, 22.0F}, {23.0F, 3.5F}, 2.0F));
    const Shape handles =
        Union(Arc({24.0F, 34.0F}, 9.0F, 3.2F, 1.5F, 4.8F), Arc({72.0F, 34.0F}, 9.0F, 3.2F, -1.65F, 1.65F));
    const Shape stem = Capsule({48.0F, 54.0F}, {48.0F, 68.0F}, 4.5F);
    const Shape base = RoundBox({48.0F, 74.0F}, {17.0F, 5.0F}, 2.0F);
    return Union(Union(cup, handles), Union(stem, base));
}

Shape Replay() {
    const float a0 = -kPi * 0.35F;
    const float a1 = kPi * 1.25F;
    // The offsets make the arc run from about -0.75 to 4.38 radians, some 294 degrees. The rest of
    // the circle stays open for the arrowhead, which sits at a0.
    const Shape arc = Arc(kMid, 24.0F, 5.5F, a0 + 0.35F, a1 + 0.45F);
    // The arrowhead at the start of the arc, pointing along it (anticlockwise on screen).
    const Vec2 at = kMid + Vec2{std::cos(a0), std::sin(a0)} * 24.0F;
    // As y grows downwards, a growing angle turns clockwise on screen, so this is the tangent
    // towards smaller angles.
    const Vec2 along = Normalized(Vec2{std::sin(a0), -std::cos(a0)});
    const Vec2 out{std::cos(a0), std::sin(a0)};
    const Shape head =
        Polygon({at + along * 14.0F, at + out * 13.0F - along * 2.0F, at - out * 13.0F - along * 2.0F}, 2.0F);
    return Union(arc, head);
}

// Three sliders, their knobs at different places: the options.
Shape Sliders() {
    Shape tracks = Capsule({22.0F, 28.0F}, {74.0F, 28.0F}, 3.5F);
    tracks = Union(tracks, Capsule({22.0F, 48.0F}, {74.0F, 48.0F}, 3.5F));
    tracks = Union(tracks, Capsule({22.0F, 68.0F}, {74.0F, 68.0F}, 3.5F));
    const Shape knobs =
        Union(Union(Circle({36.0F, 28.0F}, 8.0F), Circle({61.0F, 48.0F}, 8.0F)), Circle({43.0F, 68.0F}, 8.0F));
    return Union(tracks, knobs);
}

// Three stumps under their two bails: the nets.
Shape Stumps() {
    Shape stumps = Capsule({33.0F, 30.0F}, {33.0F, 76.0F}, 4.5F);
    stumps = Union(stumps, Capsule({48.0F, 30.0F}, {48.0F, 76.0F}, 4.5F));
    stumps = Union(stumps, Capsule({63.0F, 30.0F}, {63.0F, 76.0F}, 4.5F));
    // The bails end at y = 24 and the stumps begin at 25.5, so a gap of 1.5 px keeps them apart.
    const Shape bails = Union(Capsule({31.0F, 21.0F}, {46.0F, 21.0F}, 3.0F), Capsule({50.0F, 21.0F}, {65.0F, 21.0F}, 3.0F));
    return Union(stumps, bails);
}

}  // namespace

void MakeIcons(const std::filesystem::path& folder) {
    // A new icon takes a glyph function and a row here. All the shapes are built first, then
    // painted and saved one at a time.
    const struct {
        const char* name;
        Shape glyph;
    } icons[] = {
        {"icon_left.png", Chevron(true)}, {"icon_right.png", Chevron(false)},
        {"icon_settings.png", Gear()},    {"icon_schedule.png", Calendar()},
        {"icon_sound_on.png", SoundOn()}, {"icon_sound_off.png", SoundOff()},
        {"icon_pause.png", Pause()},      {"icon_play.png", Play()},
        {"icon_home.png", Home()},        {"icon_video.png", Video()},
        {"icon_star.png", Star()},        {"icon_games.png", Games()},
        {"icon_globe.png", Globe()},      {"icon_tv.png", Tv()},
        {"icon_privacy.png", Privacy()},  {"icon_close.png", Close()},
        {"icon_back.png", Back()},        {"icon_trophy.png", Trophy()},
        {"icon_replay.png", Replay()},    {"icon_sliders.png", Sliders()},
        {"icon_stumps.png", Stumps()},
    };
    for (const auto& icon : icons) SavePng(Icon(icon.glyph), (folder / icon.name).string());
}

}  // namespace tools
