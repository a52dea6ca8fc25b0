// make_ui ASSETS_FOLDER: paints the panels, buttons and icons of the interface into
// ASSETS_FOLDER/art/ui, with the interface kit's frames, button atlas and highlight ring.
// The developer tools' icons go to ASSETS_FOLDER/art/ui/devtools.

#include <cmath>
#include <filesystem>

#include "tools/common/canvas.h"
#include "tools/common/paint.h"
#include "tools/common/program.h"
#include "tools/ui/devtools_icons.h"
#include "tools/ui/gallery_art.h"
#include "tools/ui/kit_art.h"

namespace tools {

namespace {

constexpr float kPanelRadius = 16.0F;

// 64×64: a white rounded rectangle (corner radius 16) with soft shading and a 2-pixel lighter
// rim, for the game to tint and stretch by its corners.
Canvas Panel() {
    Canvas c(64, 64, 4);
    const Shape box = RoundBox({32.0F, 32.0F}, {32.0F, 32.0F}, kPanelRadius);
    c.Paint({0, 0, 64, 64}, [&](Vec2 p) {
        const float d = box(p);
        const float coverage = Clamp01(0.5F - d * 4.0F);
        if (coverage <= 0.0F) return Color{0, 0, 0, 0};
        const float v = p.y / 64.0F;
        float shade = 0.93F - 0.13F * v;
        // A soft inner shadow under the top rim and a gentle sheen across the upper half.
        shade += 0.05F * (1.0F - SmoothStep(2.0F, 24.0F, p.y));
        float value = shade;
        const float rim = SmoothStep(-2.25F, -1.75F, d);  // the outer two pixels
        value = Lerp(value, 1.0F, rim);
        // A faint line just inside the rim keeps it visible against a white tint.
        const float inner = 1.0F - SmoothStep(0.0F, 0.6F, std::abs(d + 2.5F));
        value -= 0.06F * inner;
        return Color{value, value, value, coverage};
    });
    return c;
}

Style White(float depth = 4.0F) {
    Style s;
    s.fill = Hex(0xFFFFFF);
    s.outlineShade = 0.78F;
    s.outlineWidth = 1.6F;
    s.depth = depth;
    s.shading = 0.7F;
    return s;
}

Shape Bat(Vec2 handleEnd, Vec2 toe, float width) {
    const Vec2 dir = Normalized(toe - handleEnd);
    const Vec2 across{-dir.y, dir.x};
    const float length = Length(toe - handleEnd);
    const Vec2 shoulder = handleEnd + dir * (length * 0.36F);
    const Shape handle = Capsule(handleEnd, shoulder + dir * 2.0F, width * 0.22F);
    const Shape blade = Polygon(
        {shoulder + across * (width * 0.3F) - dir * 2.0F, shoulder + across * (width * 0.5F) + dir * (width * 0.35F),
         toe + across * (width * 0.52F), toe - across * (width * 0.52F),
         shoulder - across * (width * 0.5F) + dir * (width * 0.35F), shoulder - across * (width * 0.3F) - dir * 2.0F},
        width * 0.12F);
    return Union(handle, blade);
}

// 160×160: a round button with a bat and a curved arrow; `left` points the arrow to the left.
Canvas SwingButton(bool left) {
    Canvas c(160, 160, 3);
    const Vec2 centre{80.0F, 80.0F};
    const float m = left ? 1.0F : -1.0F;  // mirrors x about the centre
    auto at = [&](float x, float y) { return Vec2{centre.x + m * (x - centre.x), y}; };
    // The face: translucent white, brighter at the top, so the tint shows through.
    const Shape face = Circle(centre, 70.0F);
    c.Paint(face.bounds.Grown(1.0F), [&](Vec2 p) {
        const float coverage = Clamp01(0.5F - face(p) * 3.0F);
        const float v = (p.y - 10.0F) / 140.0F;
        const float value = 1.0F - 0.12F * v;
        return Color{value, value, value, coverage * (0.42F - 0.16F * v)};
    });
    // The ring.
    Style ring = White(4.0F);
    FillShape(c, Subtract(Circle(centre, 77.0F), Circle(centre, 69.0F)), ring);
    // The bat swung towards the arrow.
    const Shape bat = Bat(at(112.0F, 34.0F), at(54.0F, 104.0F), 24.0F);
    ShadeUnder(c, bat, {2.0F, 3.0F}, 3.0F, 0.18F);
    FillShape(c, bat, White(6.0F));
    // The arrow: an arc under the bat sweeping across, its head at the far end.
    const float r = 46.0F;
    const float a0 = 0.35F;
    const float a1 = 2.55F;
    Shape arc = Arc(centre + Vec2{0.0F, 6.0F}, r, 5.5F, a0, a1);
    if (!left) arc = MirroredX(arc, centre.x);
    const Vec2 tipBase = centre + Vec2{0.0F, 6.0F} + Vec2{std::cos(a1), std::sin(a1)} * r;
    const Vec2 tangent = Normalized(Vec2{-std::sin(a1), std::cos(a1)});  // direction of travel
    const Vec2 normal{-tangent.y, tangent.x};
    const Vec2 tip = tipBase + tangent * 18.0F;
    const Shape head = Polygon({at(tip.x, tip.y), at((tipBase + normal * 14.0F).x, (tipBase + normal * 14.0F).y),
                                at((tipBase - normal * 14.0F).x, (tipBase - normal * 14.0F).y)},
                               2.0F);
    const Shape arrow = Union(arc, head);
    ShadeUnder(c, arrow, {2.0F, 3.0F}, 3.0F, 0.18F);
    FillShape(c, arrow, White(5.0F));
    return c;
}

// 192×192: a golden cup on a wooden plinth.
Canvas Trophy() {
    Canvas c(192, 192, 3);
    Style gold;
    gold.fill = Hex(0xF4BC35);
    gold.outline = Hex(0x9A5F10);
    gold.outlineWidth = 2.0F;
    gold.depth = 16.0F;
    gold.shading = 1.5F;
    gold.gloss = 0.9F;
    GroundShadow(c, {98.0F, 182.0F}, {62.0F, 7.0F}, Hex(0x000000), 0.28F);
    // The plinth.
    Style wood;
    wood.fill = Hex(0x6B3F22);
    wood.depth = 6.0F;
    wood.gloss = 0.3F;
    const Shape plinth = RoundBox({96.0F, 164.0F}, {44.0F, 15.0F}, 4.0F);
    FillShape(c, plinth, wood);
    Style plate = gold;
    plate.depth = 3.0F;
    plate.outlineWidth = 1.2F;
    FillShape(c, RoundBox({96.0F, 165.0F}, {26.0F, 6.5F}, 2.0F), plate);
    // The foot, stem and knob.
    FillShape(c, Polygon({{64.0F, 150.0F}, {128.0F, 150.0F}, {112.0F, 136.0F}, {80.0F, 136.0F}}, 3.0F), gold);
    FillShape(c, Capsule({96.0F, 136.0F}, {96.0F, 108.0F}, 9.0F, 6.0F), gold);
    FillShape(c, Ellipse({96.0F, 118.0F}, {13.0F, 6.0F}), gold);
    // The handles, behind the bowl.
    const Shape handles =
        Union(Arc({48.0F, 58.0F}, 17.0F, 5.0F, 1.35F, 4.9F), Arc({144.0F, 58.0F}, 17.0F, 5.0F, -1.75F, 1.8F));
    FillShape(c, handles, gold);
    // The bowl: wide at the rim, rounding down to the stem.
    const Shape bowl = SmoothUnion(Intersect(Ellipse({96.0F, 38.0F}, {52.0F, 72.0F}), Below(30.0F)),
                                   Capsule({96.0F, 96.0F}, {96.0F, 108.0F}, 8.0F), 10.0F);
    FillShape(c, bowl, gold);
    // The rim and the dark inside of the cup.
    Style rim = gold;
    rim.depth = 4.0F;
    FillShape(c, Ellipse({96.0F, 31.0F}, {54.0F, 9.0F}), rim);
    Style inside;
    inside.fill = Hex(0xB5791C);
    inside.depth = 6.0F;
    inside.outlineWidth = 0.0F;
    FillShape(c, Ellipse({96.0F, 31.5F}, {47.0F, 5.5F}), inside);
    // Shine: a tall soft streak on the lit side and a star glint.
    FillFlat(c, Intersect(Capsule({70.0F, 46.0F}, {78.0F, 92.0F}, 4.0F), bowl), Hex(0xFFF6D8, 0.55F));
    FillFlat(c, Intersect(Capsule({84.0F, 44.0F}, {86.0F, 60.0F}, 1.8F), bowl), Hex(0xFFF6D8, 0.45F));
    const Vec2 star{128.0F, 50.0F};
    FillFlat(c,
             Union(Capsule(star - Vec2{9.0F, 0.0F}, star + Vec2{9.0F, 0.0F}, 1.2F, 1.2F),
                   Capsule(star - Vec2{0.0F, 9.0F}, star + Vec2{0.0F, 9.0F}, 1.2F)),
             Hex(0xFFFFFF, 0.85F));
    FillFlat(c, Circle(star, 2.4F), Hex(0xFFFFFF, 0.95F));
    return c;
}

// 64×64: three stumps and the bails, for the wickets count.
Canvas WicketIcon() {
    Canvas c(64, 64, 4);
    Style wood;
    wood.fill = Hex(0xF4ECD9);
    wood.outline = Hex(0x8A6E45);
    wood.outlineWidth = 1.6F;
    wood.depth = 3.0F;
    wood.gloss = 0.4F;
    GroundShadow(c, {33.0F, 58.0F}, {22.0F, 3.5F}, Hex(0x000000), 0.3F);
    for (const float x : {18.0F, 32.0F, 46.0F}) {
        const Shape stump = Capsule({x, 57.0F}, {x, 15.0F}, 3.8F);
        ShadeUnder(c, stump, {1.5F, 1.5F}, 1.5F, 0.2F);
        FillShape(c, stump, wood);
        FillFlat(c, Capsule({x, 20.0F}, {x, 23.0F}, 3.0F), Hex(0x2C6FB3, 0.9F));
    }
    for (const float x : {25.0F, 39.0F}) {
        const Shape bail = Capsule({x - 6.0F, 9.5F}, {x + 6.0F, 9.5F}, 2.1F);
        FillShape(c, bail, wood);
    }
    return c;
}

// 64×64: a bat lying corner to corner.
Canvas BatIcon() {
    Canvas c(64, 64, 4);
    const Vec2 handleEnd{52.0F, 8.0F};
    const Vec2 toe{14.0F, 53.0F};
    const Shape bat = Bat(handleEnd, toe, 16.0F);
    const Vec2 dir = Normalized(toe - handleEnd);
    Style willow;
    willow.fill = Hex(0xEBCB8F);
    willow.depth = 5.0F;
    willow.gloss = 0.4F;
    willow.outlineWidth = 1.6F;
    willow.outlineShade = 0.5F;
    ShadeUnder(c, bat, {2.0F, 2.0F}, 2.0F, 0.2F);
    GroundShadow(c, {34.0F, 58.0F}, {20.0F, 3.0F}, Hex(0x000000), 0.2F);
    FillShape(c, bat, willow);
    Style grip;
    grip.fill = Hex(0x9E2B2B);
    grip.depth = 2.0F;
    grip.outlineWidth = 1.2F;
    FillShape(c, Capsule(handleEnd, handleEnd + dir * 17.0F, 3.9F), grip);
    for (int i = 0; i < 4; ++i) {
        const Vec2 at = handleEnd + dir * (3.0F + 4.0F * static_cast<float>(i));
        const Vec2 across{-dir.y, dir.x};
        FillFlat(c, Capsule(at - across * 3.5F, at + across * 3.5F + dir * 1.5F, 0.6F), Hex(0x6A1A1A, 0.8F));
    }
    // The maker's band on the blade.
    const Vec2 across{-dir.y, dir.x};
    const Vec2 b = handleEnd + dir * 31.0F;
    FillFlat(
        c,
        Polygon({b + across * 5.5F, b + across * 5.5F + dir * 6.0F, b - across * 5.5F + dir * 6.0F, b - across * 5.5F},
                0.5F),
        Hex(0x2C6FB3, 0.9F));
    return c;
}

}  // namespace

}  // namespace tools

int main(int argc, char** argv) {
    return tools::RunProgram(argc, argv, [](const std::filesystem::path& assets) {
        const std::filesystem::path folder = assets / "art" / "ui";
        tools::EnsureFolder(folder);
        auto save = [&](const tools::Canvas& c, const char* name) { tools::SavePng(c, (folder / name).string()); };
        save(tools::Panel(), "panel.png");
        save(tools::SwingButton(true), "button_left.png");
        save(tools::SwingButton(false), "button_right.png");
        save(tools::Trophy(), "trophy.png");
        save(tools::WicketIcon(), "wicket.png");
        save(tools::BatIcon(), "bat_icon.png");
        save(tools::KitFrame(), "kit_frame.png");
        save(tools::KitButtons(), "kit_buttons.png");
        save(tools::KitKey(), "kit_key.png");
        save(tools::KitField(), "kit_field.png");
        save(tools::KitGlow(), "kit_glow.png");
        save(tools::FrameGrid(), "frame_grid.png");
        save(tools::Bunting(), "bunting.png");
        save(tools::Arrow(), "arrow.png");
        save(tools::Wheel(), "wheel.png");
        save(tools::Turret(), "turret.png");
        save(tools::Barrel(), "barrel.png");
        save(tools::Badge(), "badge.png");
        // The developer tools' array editor buttons, loaded by name below art/ui/devtools.
        const std::filesystem::path devtools = folder / "devtools";
        tools::EnsureFolder(devtools);
        auto saveIcon = [&](const tools::Canvas& c, const char* name) {
            tools::SavePng(c, (devtools / name).string());
        };
        saveIcon(tools::IconToBin(), "GUIUToBin.png");
        saveIcon(tools::IconFromBin(), "GUIUFromBin.png");
        saveIcon(tools::IconDownTriangle(), "GUIUDownTriangle.png");
        saveIcon(tools::IconUpTriangle(), "GUIUUpTriangle.png");
        saveIcon(tools::IconDuplicate(), "GUIUDuplicate.png");
        saveIcon(tools::IconInsertNew(), "GUIUInsertNew.png");
        saveIcon(tools::IconRemove(), "GUIURemove.png");
    });
}
