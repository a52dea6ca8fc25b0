/*
 * Turns a set of joint positions into one painted frame, working from back to front: ground
 * shadow, arms and ball that lie behind, legs, torso, neck and head, then the arms and ball in
 * front. Depth exists only as this order of calls, because later parts cover earlier ones, so the
 * pose's flags choose when a part is painted. The helpers draw through one FigurePainter, which
 * fills colour and mask together.
 */
#include "tools/figures/body.h"

#include <cmath>

#include "tools/figures/body_parts.h"

namespace tools {

namespace {

void PaintArm(FigurePainter& p, Vec2 shoulder, Vec2 elbow, Vec2 hand, bool open, View view) {
    const Shape forearm = Capsule(elbow, hand, 3.9F, 3.2F);
    // The upper arm serves only the shadow. What shows between sleeve and forearm is closed by
    // their round ends: the sleeve stops at 62% of the bone, so 38% must stay under 5.3 + 3.9 =
    // 9.2 pixels, which holds for upper arms up to about 24 pixels.
    const Shape upper = Capsule(shoulder, elbow, 5.4F, 4.2F);
    p.CastShadow(SmoothUnion(upper, forearm, 1.5F), 0.22F);
    p.KitPart(forearm, Kit::Skin, 3.0F);
    const Vec2 d = Normalized(hand - elbow);
    if (open) {
        // Fingers spread from the palm.
        for (int i = -2; i <= 2; ++i) {
            // Five fingers fan out in steps of 0.32 radians, from -0.64 to +0.64 around the
            // forearm's direction.
            const Vec2 f = Rotated(d, 0.32F * static_cast<float>(i));
            p.KitPart(Capsule(hand + d * 1.5F, hand + d * 1.5F + f * 5.0F, 1.05F, 0.9F), Kit::Skin, 1.0F);
        }
    }
    // Painted after the fingers so that the palm covers their roots.
    PaintHand(p, hand + d * 1.5F, 3.6F, Rotated(d, view == View::Front ? -1.2F : 1.2F));
    // The short sleeve covers the upper arm.
    const Vec2 u = Normalized(elbow - shoulder);
    const Shape sleeve = Capsule(shoulder, shoulder + u * (Length(elbow - shoulder) * 0.62F), 6.0F, 5.3F);
    p.KitPart(sleeve, Kit::Secondary, 4.0F);
}

void PaintLeg(FigurePainter& p, Vec2 hip, Vec2 knee, Vec2 ankle, float toe, bool soleUp) {
    const Shape leg = Limb(hip, knee, ankle + Vec2{0.0F, 1.0F}, 8.0F, 6.0F, 4.6F);
    p.CastShadow(leg, 0.2F);
    // With the sole showing, the shoe is nearer than the leg and goes on last; otherwise the
    // trouser leg goes on last and covers the top of the shoe.
    if (soleUp) {
        p.KitPart(leg, Kit::Primary, 6.0F);
        PaintShoe(p, ankle, toe, true);
    } else {
        PaintShoe(p, ankle, toe, false);
        p.KitPart(leg, Kit::Primary, 6.0F);
    }
}

// Builds the shirt from directions taken from the pose, so it leans and twists with the shoulders
// and hips. `up` points from hips to shoulders, so subtracting it moves towards the feet: in the
// default pose the hip corners land at y 79 and the middle of the hem at y 83.
Shape TorsoShape(const BodyPose& s) {
    const Vec2 up = Normalized(Lerp(s.shoulderL, s.shoulderR, 0.5F) - Lerp(s.hipL, s.hipR, 0.5F));
    const Vec2 side = Normalized(s.shoulderR - s.shoulderL);
    const Vec2 hipSide = Normalized(s.hipR - s.hipL);
    const Vec2 hipMid = Lerp(s.hipL, s.hipR, 0.5F);
    const Shape body =
        Polygon({s.shoulderL + up * 2.5F, s.shoulderR + up * 2.5F, s.shoulderR - up * 12.0F - side * 0.5F,
                 s.hipR + hipSide * 2.0F - up * 1.0F, hipMid - up * 5.0F, s.hipL - hipSide * 2.0F - up * 1.0F,
                 s.shoulderL - up * 12.0F + side * 0.5F},
                3.5F);
    return SmoothUnion(body, Capsule(s.shoulderL, s.shoulderR, 5.8F), 3.0F);
}

void PaintBall(FigurePainter& p, Vec2 at) {
    const Shape ball = Circle(at, 3.4F);
    p.CastShadow(ball, 0.3F);
    p.OwnPart(ball, palette::kBall, 3.0F, 0.6F);
    // The seam is part of a larger circle centred 4 pixels to the left: with radius 4.6 it bulges
    // 0.6 past the ball's centre and its ends stay inside the ball.
    p.Mark(Arc(at + Vec2{-4.0F, 0.0F}, 4.6F, 0.35F, -0.7F, 0.7F), Color{0.98F, 0.9F, 0.85F, 0.8F});
}

void PaintHeadBack(FigurePainter& p, Vec2 h) {
    p.KitPart(Ellipse(h + Vec2{-8.4F, 2.0F}, {2.2F, 3.0F}), Kit::Skin, 2.0F, 0.95F);
    p.KitPart(Ellipse(h + Vec2{8.4F, 2.0F}, {2.2F, 3.0F}), Kit::Skin, 2.0F, 0.95F);
    p.OwnPart(Ellipse(h + Vec2{0.0F, 1.0F}, {8.6F, 9.4F}), palette::kHair, 6.0F);
    // Strands of hair below the cap.
    for (int i = -2; i <= 2; ++i) {
        const float x = 2.8F * static_cast<float>(i);
        p.Mark(Capsule(h + Vec2{x, 1.0F}, h + Vec2{x * 1.1F, 7.5F}, 0.4F), Color{0.2F, 0.12F, 0.08F, 0.3F});
    }
    // The cut at 1.5 below the head centre leaves the hair visible underneath, and the crown hides
    // the upper ends of the strands, which start at 1.0.
    const Shape crown = Intersect(Ellipse(h + Vec2{0.0F, -1.5F}, {9.6F, 9.6F}), Above(h.y + 1.5F));
    p.KitPart(crown, Kit::Secondary, 5.0F);
    // The strap opening at the back of the cap.
    p.OwnPart(Intersect(Circle(h + Vec2{0.0F, 2.0F}, 3.0F), Above(h.y + 1.5F)), palette::kHair, 1.0F);
    p.KitPart(RoundBox(h + Vec2{0.0F, 1.3F}, {3.8F, 0.8F}, 0.6F), Kit::Secondary, 1.0F, 0.85F);
    p.Mark(Capsule(h + Vec2{0.0F, -11.0F}, h + Vec2{0.0F, -1.5F}, 0.5F), Color{0.3F, 0.3F, 0.3F, 0.18F});
}

}  // namespace

// Works on its own copy, so a caller can store a shifted pose and still derive the next one from
// the unshifted original.
BodyPose Shifted(BodyPose s, Vec2 by) {
    // A joint added to BodyPose must be listed here too, or it stays behind when the figure moves.
    for (Vec2* v : {&s.head, &s.shoulderL, &s.shoulderR, &s.elbowL, &s.elbowR, &s.handL, &s.handR, &s.hipL, &s.hipR,
                    &s.kneeL, &s.kneeR, &s.ankleL, &s.ankleR}) {
        *v = *v + by;
    }
    if (s.ball) s.ball = *s.ball + by;
    return s;
}

Canvas PaintBody(const BodyPose& s, View view, Canvas& mask) {
    FigurePainter p;
    p.Ground({s.shadowX, kGroundY - 1.0F}, {s.shadowWidth, 5.5F});
    if (s.armBehindL) PaintArm(p, s.shoulderL, s.elbowL, s.handL, false, view);
    if (s.armBehindR) PaintArm(p, s.shoulderR, s.elbowR, s.handR, s.openHandR, view);
    if (s.ball && s.ballBehind) PaintBall(p, *s.ball);
    if (s.legRFirst) {
        PaintLeg(p, s.hipR, s.kneeR, s.ankleR, s.toeR, s.soleUpR);
        PaintLeg(p, s.hipL, s.kneeL, s.ankleL, s.toeL, s.soleUpL);
    } else {
        PaintLeg(p, s.hipL, s.kneeL, s.ankleL, s.toeL, s.soleUpL);
        PaintLeg(p, s.hipR, s.kneeR, s.ankleR, s.toeR, s.soleUpR);
    }
    const Shape torso = TorsoShape(s);
    p.CastShadow(torso, 0.25F);
    p.KitPart(torso, Kit::Primary, 8.0F);
    if (view == View::Back) {
        // The shirt number on the back, in the second colour.
        const Vec2 c = Lerp(Lerp(s.shoulderL, s.shoulderR, 0.5F), Lerp(s.hipL, s.hipR, 0.5F), 0.36F);
        // Centred 36% of the way from shoulders to hips, about y 55 in the default pose. The
        // offsets follow the frame's axes, so the digit stays upright when the torso leans.
        const Shape seven = Union(Capsule(c + Vec2{-4.5F, -6.0F}, c + Vec2{4.5F, -6.0F}, 1.5F),
                                  Capsule(c + Vec2{4.5F, -6.0F}, c + Vec2{-0.8F, 6.5F}, 1.6F));
        p.KitPart(seven, Kit::Secondary, 1.5F, 0.95F);
    }
    const Vec2 neck = Lerp(s.shoulderL, s.shoulderR, 0.5F);
    const Vec2 up = Normalized(s.head - neck);
    if (view == View::Front) {
        p.KitPart(Capsule(s.head - up * 6.0F, neck, 4.8F), Kit::Skin, 3.0F, 0.88F);
        p.KitPart(Arc(neck + Vec2{0.0F, -6.5F}, 6.8F, 1.3F, 0.45F, kPi - 0.45F), Kit::Secondary, 1.5F, 0.9F);
        // Turning about the head's own centre tilts and enlarges it by 12% without moving it off
        // the neck, which is already painted untransformed.
        p.SetTransform(s.head, s.headTilt, 1.12F);
        PaintFace(p, s.head, s.look, true);
        PaintCapFront(p, s.head);
    } else {
        p.KitPart(Capsule(s.head - up * 6.0F, neck, 5.0F), Kit::Skin, 3.0F, 0.9F);
        p.KitPart(Arc(neck + Vec2{0.0F, -8.0F}, 7.5F, 1.2F, 0.75F, kPi - 0.75F), Kit::Secondary, 1.5F, 0.9F);
        p.SetTransform(s.head, s.headTilt, 1.12F);
        PaintHeadBack(p, s.head);
    }
    // Without this the front arms and the ball would be turned and enlarged about the head as
    // well.
    p.ResetTransform();
    if (!s.armBehindL) PaintArm(p, s.shoulderL, s.elbowL, s.handL, false, view);
    if (!s.armBehindR) PaintArm(p, s.shoulderR, s.elbowR, s.handR, s.openHandR, view);
    if (s.ball && !s.ballBehind) PaintBall(p, *s.ball);
    mask = p.Mask();
    return p.Colour();
}

}  // namespace tools
