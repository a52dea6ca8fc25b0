/*
 * Builds bat, ball, trophy and star artwork from signed-distance shapes, placed and sized by the
 * caller. The shape functions only return geometry, while the paint functions lay fills on the
 * canvas from back to front, so later calls cover earlier ones. Most measures are fractions of the
 * given width, radius or height, so the drawings scale with it. PaintBat uses BatShape both as its
 * first fill and as the mask for its markings.
 */
#include <cmath>

#include "tools/menu/menu_art.h"

namespace tools {

Shape BatShape(Vec2 handleEnd, Vec2 toe, float width) {
    const Vec2 dir = Normalized(toe - handleEnd);
    const Vec2 across{-dir.y, dir.x};
    const float length = Length(toe - handleEnd);
    const Vec2 shoulder = handleEnd + dir * (length * 0.34F);
    // The handle runs 2 units past the shoulder and the blade starts 2 units before it, so the
    // union joins them without a gap.
    const Shape handle = Capsule(handleEnd, shoulder + dir * 2.0F, width * 0.2F);
    const Shape blade = Polygon(
        {shoulder + across * (width * 0.28F) - dir * 2.0F, shoulder + across * (width * 0.5F) + dir * (width * 0.4F),
         toe + across * (width * 0.5F), toe - across * (width * 0.5F),
         shoulder - across * (width * 0.5F) + dir * (width * 0.4F), shoulder - across * (width * 0.28F) - dir * 2.0F},
        width * 0.14F);
    return Union(handle, blade);
}

void PaintBat(Canvas& canvas, Vec2 handleEnd, Vec2 toe, float width) {
    const Shape bat = BatShape(handleEnd, toe, width);
    const Vec2 dir = Normalized(toe - handleEnd);
    const Vec2 across{-dir.y, dir.x};
    const float length = Length(toe - handleEnd);
    Style willow = Glossy(Hex(0xEFCB8A), width * 0.3F);
    willow.outlineShade = 0.5F;
    willow.outlineWidth = std::max(1.2F, width * 0.06F);
    FillShape(canvas, bat, willow);
    // The grain down the blade and the maker's band.
    for (const float k : {-0.22F, 0.05F, 0.28F}) {
        const Vec2 a = handleEnd + dir * (length * 0.45F) + across * (width * k);
        FillFlat(canvas, Intersect(Capsule(a, toe - dir * (width * 0.3F) + across * (width * k), width * 0.02F), bat),
                 Hex(0xB88A4E, 0.35F));
    }
    // The band is laid two widths across, from 42% of the length, then cut to the bat, so its ends
    // follow the blade's edges.
    const Vec2 b = handleEnd + dir * (length * 0.42F);
    FillFlat(canvas,
             Intersect(Polygon({b + across * width, b + across * width + dir * (width * 0.35F),
                                b - across * width + dir * (width * 0.35F), b - across * width}),
                       bat),
             Hex(0x1F5FB0, 0.9F));
    Style grip = Glossy(Hex(0xC4262E), width * 0.12F);
    FillShape(canvas, Capsule(handleEnd, handleEnd + dir * (length * 0.3F), width * 0.22F), grip);
    // The wraps sit from 4% to 26.5% of the length (0.04 + 5 × 0.045), so the last one still lies
    // on the grip, which ends at 30%.
    for (int i = 0; i < 6; ++i) {
        const Vec2 at = handleEnd + dir * (length * (0.04F + 0.045F * static_cast<float>(i)));
        FillFlat(
            canvas,
            Capsule(at - across * (width * 0.2F), at + across * (width * 0.2F) + dir * (width * 0.12F), width * 0.025F),
            Hex(0x6A1016, 0.7F));
    }
}

void PaintBall(Canvas& canvas, Vec2 centre, float radius, float seamTurn) {
    const Shape ball = Circle(centre, radius);
    Style leather = Glossy(Hex(0xC8202A), radius * 0.7F);
    leather.gloss = 0.9F;
    leather.shading = 1.3F;
    leather.outlineWidth = std::max(1.0F, radius * 0.05F);
    leather.outlineShade = 0.45F;
    FillShape(canvas, ball, leather);
    // The seam: a gently curved band across the ball, with stitches either side.
    const Vec2 dir = Rotated({1.0F, 0.0F}, seamTurn);
    const Vec2 normal{-dir.y, dir.x};
    // An arc of radius 2.6 ball radii, centred that same distance away, passes through the ball's
    // own centre. A larger factor would flatten the seam.
    const float bow = radius * 2.6F;
    const Vec2 arcCentre = centre + normal * bow;
    const float arcRadius = bow;
    const Shape seam = Intersect(
        Subtract(Circle(arcCentre, arcRadius + radius * 0.07F), Circle(arcCentre, arcRadius - radius * 0.07F)),
        Grow(ball, -radius * 0.04F));
    FillFlat(canvas, seam, Hex(0xF6EFE0));
    for (const float side : {-1.0F, 1.0F}) {
        const float r = arcRadius + side * radius * 0.16F;
        // About half the angle the ball covers as seen from the arc's centre: asin(1 / 2.6) is
        // 0.395, and 0.95 of that is 0.375. Dividing i by 6.5 puts the outermost stitches at
        // 0.346, just inside the ball's edge.
        const float span = std::asin(std::min(1.0F, radius / arcRadius)) * 0.95F;
        const float mid = std::atan2(-normal.y, -normal.x);
        for (int i = -6; i <= 6; ++i) {
            const float a = mid + span * static_cast<float>(i) / 6.5F;
            const Vec2 p = arcCentre + Vec2{std::cos(a), std::sin(a)} * r;
            const Vec2 t{-std::sin(a), std::cos(a)};
            // The radial part is multiplied by side, which mirrors the slant, so the two rows of
            // stitches lean opposite ways.
            const Shape stitch =
                Intersect(Capsule(p - t * (radius * 0.04F) - Vec2{std::cos(a), std::sin(a)} * (radius * 0.03F) * side,
                                  p + t * (radius * 0.04F) + Vec2{std::cos(a), std::sin(a)} * (radius * 0.03F) * side,
                                  radius * 0.022F),
                          Grow(ball, -radius * 0.06F));
            FillFlat(canvas, stitch, Hex(0xF6EFE0, 0.9F));
        }
    }
    // A bright highlight on the upper left.
    FillWith(canvas, Circle(centre + Vec2{-radius * 0.35F, -radius * 0.38F}, radius * 0.28F), [&](Vec2 p, float) {
        const float r = Length(p - (centre + Vec2{-radius * 0.35F, -radius * 0.38F})) / (radius * 0.28F);
        return Hex(0xFFFFFF, 0.55F * (1.0F - SmoothStep(0.0F, 1.0F, r)));
    });
}

// Laid out on a grid 100 units high with y = 50 at the centre: for a height of 200, u is 2 and
// at(0, 92) lies 84 below the centre. The parts span y = 1 at the rim to 100 under the plinth.
Shape TrophyShape(Vec2 centre, float height) {
    const float u = height / 100.0F;
    auto at = [&](float x, float y) { return Vec2{centre.x + x * u, centre.y + (y - 50.0F) * u}; };
    // Below keeps the lower half of the ellipse as the bowl, and the smooth union flares it into
    // the neck instead of leaving a crease.
    const Shape bowl = SmoothUnion(Intersect(Ellipse(at(0, 6), {30.0F * u, 42.0F * u}), Below(at(0, 6).y)),
                                   Capsule(at(0, 46), at(0, 58), 5.0F * u, 4.0F * u), 6.0F * u);
    const Shape rim = Ellipse(at(0, 6), {32.0F * u, 5.0F * u});
    const Shape handles =
        Union(Arc(at(-30, 20), 10.0F * u, 3.2F * u, 1.6F, 4.7F), Arc(at(30, 20), 10.0F * u, 3.2F * u, -1.55F, 1.55F));
    const Shape stem = Capsule(at(0, 56), at(0, 74), 4.0F * u, 6.0F * u);
    const Shape foot = Polygon({at(-18, 84), at(18, 84), at(12, 74), at(-12, 74)}, 1.5F * u);
    const Shape plinth = RoundBox(at(0, 92), {24.0F * u, 8.0F * u}, 2.0F * u);
    return Union(Union(Union(bowl, rim), Union(handles, stem)), Union(foot, plinth));
}

// The main parts repeat the coordinates of TrophyShape, so a change to one has to be made in the
// other to keep silhouette and painting in line.
void PaintTrophy(Canvas& canvas, Vec2 centre, float height) {
    const float u = height / 100.0F;
    auto at = [&](float x, float y) { return Vec2{centre.x + x * u, centre.y + (y - 50.0F) * u}; };
    Style gold = Glossy(Hex(0xF6BE2E), 10.0F * u);
    gold.outline = Hex(0x8A520C);
    gold.outlineWidth = std::max(1.2F, 1.6F * u);
    gold.gloss = 0.9F;
    gold.shading = 1.4F;
    Style wood = Glossy(Hex(0x6B3F22), 4.0F * u);
    wood.gloss = 0.3F;
    FillShape(canvas, RoundBox(at(0, 92), {24.0F * u, 8.0F * u}, 2.0F * u), wood);
    Style plate = gold;
    plate.depth = 2.0F * u;
    FillShape(canvas, RoundBox(at(0, 92), {13.0F * u, 3.5F * u}, 1.0F * u), plate);
    FillShape(canvas, Polygon({at(-18, 84), at(18, 84), at(12, 74), at(-12, 74)}, 1.5F * u), gold);
    FillShape(canvas, Capsule(at(0, 56), at(0, 74), 4.0F * u, 6.0F * u), gold);
    FillShape(canvas, Ellipse(at(0, 64), {8.0F * u, 3.5F * u}), gold);
    // The handles come before the bowl, so that the bowl covers their inner ends.
    FillShape(
        canvas,
        Union(Arc(at(-30, 20), 10.0F * u, 3.2F * u, 1.6F, 4.7F), Arc(at(30, 20), 10.0F * u, 3.2F * u, -1.55F, 1.55F)),
        gold);
    const Shape bowl = SmoothUnion(Intersect(Ellipse(at(0, 6), {30.0F * u, 42.0F * u}), Below(at(0, 6).y)),
                                   Capsule(at(0, 46), at(0, 58), 5.0F * u, 4.0F * u), 6.0F * u);
    FillShape(canvas, bowl, gold);
    Style rim = gold;
    rim.depth = 3.0F * u;
    FillShape(canvas, Ellipse(at(0, 6), {32.0F * u, 5.0F * u}), rim);
    // The dark mouth is smaller than the rim and leaves a gold lip around it: 5u at the sides,
    // 2.4u at the top and 1.6u at the bottom.
    Style inside = Glossy(Hex(0xB5791C), 3.0F * u);
    inside.outlineWidth = 0.0F;
    inside.gloss = 0.0F;
    FillShape(canvas, Ellipse(at(0, 6.4F), {27.0F * u, 3.0F * u}), inside);
    FillFlat(canvas, Intersect(Capsule(at(-14, 14), at(-9, 38), 2.6F * u), bowl), Hex(0xFFF6D8, 0.6F));
    const Vec2 star = at(17, 16);
    FillFlat(canvas,
             Union(Capsule(star - Vec2{6.0F * u, 0}, star + Vec2{6.0F * u, 0}, 0.8F * u),
                   Capsule(star - Vec2{0, 6.0F * u}, star + Vec2{0, 6.0F * u}, 0.8F * u)),
             Hex(0xFFFFFF, 0.85F));
}

Shape StarShape(Vec2 centre, float outer, float inner, float radius) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Starting at -90 degrees puts the first outer point straight up, as y grows downwards.
        // Ten steps of 36 degrees then alternate between the outer and the inner radius.
        const float a = -kPi * 0.5F + kPi * static_cast<float>(i) / 5.0F;
        const float r = (i % 2 == 0) ? outer : inner;
        points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return Polygon(points, radius);
}

}  // namespace tools
