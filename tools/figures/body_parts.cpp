/*
 * Builds the smaller parts of a figure from simple shapes placed relative to a head centre, an
 * ankle or a palm. Each painter relies on order, putting down first what a later shape should
 * partly cover. Nothing is kept between calls except what lands in the FigurePainter, so its
 * current transform applies here too.
 */
#include "tools/figures/body_parts.h"

namespace tools {

// Both bones use r1 at the joint, so the limb has no step there.
Shape Limb(Vec2 root, Vec2 joint, Vec2 tip, float r0, float r1, float r2) {
    return SmoothUnion(Capsule(root, joint, r0, r1), Capsule(joint, tip, r1, r2), 1.5F);
}

void PaintFace(FigurePainter& p, Vec2 h, float look, bool mouth) {
    // Ears first so that the face overlaps them.
    p.KitPart(Ellipse(h + Vec2{-8.2F, 1.5F}, {2.2F, 3.0F}), Kit::Skin, 2.0F, 0.95F);
    p.KitPart(Ellipse(h + Vec2{8.2F, 1.5F}, {2.2F, 3.0F}), Kit::Skin, 2.0F, 0.95F);
    p.KitPart(Ellipse(h + Vec2{0.0F, 1.0F}, {8.2F, 9.4F}), Kit::Skin, 6.0F);
    const Color eye = palette::kEye;
    // Eyes and brows move by the whole of `look`, nose and mouth by half, so the face seems to
    // turn: at -2 the eyes shift 2 pixels and the nose 1.
    p.Mark(Ellipse(h + Vec2{-3.2F + look, 0.6F}, {1.15F, 1.5F}), eye);
    p.Mark(Ellipse(h + Vec2{3.2F + look, 0.6F}, {1.15F, 1.5F}), eye);
    p.Mark(Capsule(h + Vec2{-4.8F + look, -2.4F}, h + Vec2{-1.8F + look, -2.9F}, 0.55F),
           WithAlpha(palette::kHair, 0.85F));
    p.Mark(Capsule(h + Vec2{1.8F + look, -2.9F}, h + Vec2{4.8F + look, -2.4F}, 0.55F),
           WithAlpha(palette::kHair, 0.85F));
    // The nose as a soft shade on the side away from the light.
    p.Mark(Capsule(h + Vec2{0.6F + look * 0.5F, 2.0F}, h + Vec2{1.1F + look * 0.5F, 4.6F}, 0.8F),
           Color{0.45F, 0.3F, 0.25F, 0.25F});
    if (mouth) {
        p.Mark(Arc(h + Vec2{look * 0.5F, 3.2F}, 3.6F, 0.55F, 0.95F, 2.2F), Color{0.55F, 0.25F, 0.22F, 0.75F});
    }
}

void PaintCapFront(FigurePainter& p, Vec2 h) {
    const Shape crown = Intersect(Ellipse(h + Vec2{0.0F, -3.0F}, {9.4F, 8.6F}), Above(h.y - 3.6F));
    p.KitPart(crown, Kit::Secondary, 5.0F);
    p.Mark(Capsule(h + Vec2{0.0F, -11.0F}, h + Vec2{0.0F, -2.0F}, 0.5F), Color{0.3F, 0.3F, 0.3F, 0.18F});
    p.Mark(Circle(h + Vec2{0.0F, -11.0F}, 1.3F), Color{0.3F, 0.3F, 0.3F, 0.2F});
    // The peak starts at 4.6 above the head centre and the crown ends at 3.6 above it, so they
    // overlap by a pixel and no skin shows between them.
    const Shape peak = Intersect(Ellipse(h + Vec2{0.0F, -3.6F}, {10.6F, 3.2F}), Below(h.y - 4.6F));
    p.CastShadow(peak, 0.3F);
    p.KitPart(peak, Kit::Secondary, 2.5F, 0.86F);
}

void PaintShoe(FigurePainter& p, Vec2 ankle, float toe, bool soleUp) {
    // An ankle at y 129 puts the lower edge near 129 + 4.5 + 3.6 = 137.1, just above kGroundY.
    const Shape shoe = RoundBox(ankle + Vec2{toe * 0.5F, 4.5F}, {5.8F, 3.6F}, 3.0F, toe * 0.05F);
    p.OwnPart(shoe, palette::kShoe, 3.0F);
    if (soleUp) {
        p.OwnPart(RoundBox(ankle + Vec2{toe * 0.5F, 4.5F}, {4.6F, 2.6F}, 2.4F, toe * 0.05F), palette::kSole, 2.0F);
    } else {
        // Shrinking the shoe by 0.4 keeps the sole strip inside its outline.
        p.Mark(Intersect(Grow(shoe, -0.4F), Below(ankle.y + 6.8F)), WithAlpha(palette::kSole, 0.95F));
    }
}

void PaintHand(FigurePainter& p, Vec2 at, float radius, Vec2 thumb) {
    // The thumb goes first so that the palm covers its root; `thumb` gives a direction only, its
    // length has no effect.
    p.KitPart(
        Capsule(at + Normalized(thumb) * (radius * 0.3F), at + Normalized(thumb) * (radius * 0.95F), radius * 0.42F),
        Kit::Skin, 1.5F, 0.97F);
    p.KitPart(Circle(at, radius), Kit::Skin, 3.0F);
}

}  // namespace tools
