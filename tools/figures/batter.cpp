/*
 * Draws the batter as a set of still frames, each a colour canvas paired with a mask canvas. A
 * pose holds joints, bat angle and foreshortening as plain numbers; one table lists the stance and
 * a swing, and a mirroring step derives the swing to the other side from it. For each pose a new
 * painter lays parts down from back to front, so the order of paint calls decides what covers
 * what. The bat is the one part whose place in that order depends on the pose. Elbows and knees
 * are not stored but solved from the joints at either end of the limb.
 */
#include <cmath>

#include "tools/figures/body_parts.h"
#include "tools/figures/figures.h"

namespace tools {

namespace {

// A batter's pose facing the camera, in frame pixels. "L" and "R" are the picture's sides.
struct BatterPose {
    // These defaults are the stance itself: the pose table pushes an untouched BatterPose as pose
    // 0, and the backlift and recovery start from them too, so changing one value here moves
    // several frames.
    Vec2 head{48.0F, 22.0F};
    Vec2 shoulderL{33.0F, 42.0F};
    Vec2 shoulderR{63.0F, 42.0F};
    Vec2 hipL{41.0F, 78.0F};
    Vec2 hipR{55.0F, 78.0F};
    Vec2 ankleL{37.0F, 129.0F};
    Vec2 ankleR{59.0F, 129.0F};
    float toeL = -2.5F;
    float toeR = 2.5F;
    Vec2 grip{50.0F, 79.0F};   // the top hand on the handle
    // Frame y grows downwards, which is why positive angles turn clockwise; 1.5 is just short of a
    // quarter turn, so the bat hangs almost straight down.
    float batAngle = 1.5F;     // direction handle → toe, radians (0 = +x, clockwise)
    float batLength = 0.9F;    // projected length, 1 = seen full length
    float batFace = 1.0F;      // projected width, 1 = the face square to the camera
    bool batBehind = false;    // the bat passes behind the body
    bool topHandRight = true;  // the picture-right arm holds the top of the handle
    // Handed to Bend to choose which side of the shoulder-to-hand line the elbow falls on. The two
    // arms have opposite signs by default, which makes the elbows mirror each other.
    float elbowSideL = 1.0F;
    float elbowSideR = -1.0F;
};

constexpr float kUpperArm = 20.0F;
constexpr float kForearm = 19.0F;
// Thigh and shin together reach 55 px. The poses keep hip to ankle at about 51 to 52 px, which
// leaves a slight knee bend; keep new poses under 55.
constexpr float kThigh = 28.0F;
constexpr float kShin = 27.0F;
// Handle and blade are full lengths measured from the grip, 62 px in all, and are multiplied by
// batLength when drawn.
constexpr float kHandle = 19.0F;
constexpr float kBlade = 43.0F;

// Reflects a pose left to right. Each side's joints must swap as well as flip, because L and R
// mean sides of the picture, not the batter's own limbs. Bat length, face and depth order survive
// a reflection, so they come over with the plain copy.
BatterPose Mirrored(const BatterPose& s) {
    auto m = [](Vec2 v) { return Vec2{static_cast<float>(kFrameWidth) - v.x, v.y}; };
    BatterPose o = s;
    o.head = m(s.head);
    o.shoulderL = m(s.shoulderR);
    o.shoulderR = m(s.shoulderL);
    o.hipL = m(s.hipR);
    o.hipR = m(s.hipL);
    o.ankleL = m(s.ankleR);
    o.ankleR = m(s.ankleL);
    // Toe values change sign and side together: the default pair -2.5 and 2.5 comes out unchanged,
    // while -4.0 and 2.5 becomes -2.5 and 4.0.
    o.toeL = -s.toeR;
    o.toeR = -s.toeL;
    o.grip = m(s.grip);
    // Reflecting x turns an angle a into pi - a. The contact pose at pi - 0.1 points left and
    // slightly down; mirrored it is 0.1, pointing right and slightly down.
    o.batAngle = kPi - s.batAngle;
    o.topHandRight = !s.topHandRight;
    o.elbowSideL = -s.elbowSideR;
    o.elbowSideR = -s.elbowSideL;
    return o;
}

Vec2 BatDirection(const BatterPose& s) { return {std::cos(s.batAngle), std::sin(s.batAngle)}; }

void PaintBat(FigurePainter& p, const BatterPose& s) {
    const Vec2 dir = BatDirection(s);
    const Vec2 across{-dir.y, dir.x};
    const float len = s.batLength;
    // Distances along the bat scale with its projected length. At 0.9 the handle starts 3.6 px
    // above the grip, the blade begins 17.1 px below it and the toe lies 38.7 px further on.
    const Vec2 top = s.grip - dir * (4.0F * len);
    const Vec2 shoulder = s.grip + dir * (kHandle * len);
    const Vec2 toe = shoulder + dir * (kBlade * len);
    // The floor of 0.35 keeps an edge-on bat at least 1.82 px to each side of its centre line, so
    // the blade cannot vanish.
    const float half = 5.2F * std::max(s.batFace, 0.35F);
    // The blade: a little wider towards the toe, with sloping shoulders at the splice.
    const Shape blade =
        Polygon({shoulder + across * (half * 0.55F) - dir * 1.5F, shoulder + across * half + dir * 3.0F,
                 toe + across * (half * 1.04F) - dir * 1.2F, toe - across * (half * 1.04F) - dir * 1.2F,
                 shoulder - across * half + dir * 3.0F, shoulder - across * (half * 0.55F) - dir * 1.5F},
                1.2F);
    Style willow;
    willow.fill = palette::kWillow;
    willow.depth = std::max(1.5F, half * 0.8F);
    willow.gloss = 0.25F;
    willow.outlineShade = 0.55F;
    const Shape handle = Capsule(top, shoulder + dir * 2.0F, 2.1F);
    p.CastShadow(blade, 0.25F);
    p.OwnPart(handle, palette::kGrip, 2.0F);
    // Rings of the rubber grip.
    for (int i = 0; i < 4; ++i) {
        // The rings sit at 3, 7.5, 12 and 16.5 units from the top, all within the 23 units of
        // handle above the blade.
        const Vec2 c = top + dir * ((3.0F + 4.5F * static_cast<float>(i)) * len);
        p.Mark(Capsule(c - across * 2.0F, c + across * 2.0F + dir * 1.2F, 0.45F),
               WithAlpha(Scaled(palette::kGrip, 0.6F), 0.8F));
    }
    p.StyledPart(blade, willow, Kit::Own);
    // The grain along the blade and a maker's band near the shoulder.
    for (int i = -1; i <= 1; ++i) {
        const Vec2 off = across * (half * 0.45F * static_cast<float>(i));
        p.Mark(Capsule(shoulder + dir * 6.0F + off, toe - dir * 4.0F + off, 0.3F), Color{0.6F, 0.42F, 0.2F, 0.18F});
    }
    // The band is inset 1.4 px from each edge, so a narrow blade has no useful room for it. The
    // test is strict: the downswing pose, at exactly 0.45, gets no band.
    if (s.batFace > 0.45F) {
        const Vec2 b0 = shoulder + dir * (7.0F * len);
        const Vec2 b1 = shoulder + dir * (13.0F * len);
        p.Mark(Polygon({b0 + across * (half - 1.4F), b1 + across * (half - 1.4F), b1 - across * (half - 1.4F),
                        b0 - across * (half - 1.4F)},
                       0.3F),
               Hex(0x2C6FB3, 0.9F));
        // A stripe along the middle of the band: 7 + 3 = 10, halfway between 7 and 13.
        p.Mark(Capsule(b0 + dir * 3.0F * len + across * (half - 2.4F), b0 + dir * 3.0F * len - across * (half - 2.4F),
                       0.6F),
               Hex(0xF2D04A, 0.95F));
    }
    // The toe is scuffed darker from the ground.
    p.Mark(Intersect(Grow(blade, -0.8F), Circle(toe, 3.0F * len)), Color{0.55F, 0.38F, 0.2F, 0.25F});
}

// Expects dir to be a unit vector along the handle, so that the glove turns with the bat and the
// finger rolls run across it.
void PaintGlove(FigurePainter& p, Vec2 at, Vec2 dir) {
    const Vec2 across{-dir.y, dir.x};
    const Shape glove = RoundBox(at, {5.0F, 4.3F}, 2.6F, std::atan2(dir.y, dir.x));
    p.CastShadow(glove, 0.25F);
    p.OwnPart(glove, palette::kGlove, 3.0F);
    // Finger rolls.
    for (int i = -1; i <= 1; ++i) {
        const Vec2 c = at + dir * (1.8F * static_cast<float>(i));
        p.Mark(Capsule(c - across * 3.3F, c + across * 3.3F, 0.35F), Color{0.45F, 0.47F, 0.52F, 0.35F});
    }
}

void PaintHelmet(FigurePainter& p, Vec2 h) {
    PaintFace(p, h, 0.0F, false);
    // The dome is cut off just above the head's centre to leave the face visible; the peak is
    // painted later across that cut edge.
    const Shape dome = Intersect(Circle(h + Vec2{0.0F, -1.2F}, 10.8F), Above(h.y - 0.2F));
    const Shape flaps = Union(RoundBox(h + Vec2{-8.6F, 3.5F}, {2.6F, 6.0F}, 2.4F, 0.12F),
                              RoundBox(h + Vec2{8.6F, 3.5F}, {2.6F, 6.0F}, 2.4F, -0.12F));
    p.KitPart(flaps, Kit::Secondary, 2.5F, 0.9F);
    p.KitPart(dome, Kit::Secondary, 6.0F);
    // Air vents on the crown.
    p.Mark(Capsule(h + Vec2{-3.0F, -9.0F}, h + Vec2{-3.5F, -5.0F}, 0.7F), Color{0.25F, 0.25F, 0.25F, 0.25F});
    p.Mark(Capsule(h + Vec2{3.0F, -9.0F}, h + Vec2{3.5F, -5.0F}, 0.7F), Color{0.25F, 0.25F, 0.25F, 0.25F});
    const Shape peak = Ellipse(h + Vec2{0.0F, -0.3F}, {11.8F, 2.5F});
    p.CastShadow(peak, 0.35F);
    p.KitPart(peak, Kit::Secondary, 2.0F, 0.82F);
    // The grille: two bars across the face and one down the middle.
    const Shape grille = Union(Union(Arc(h + Vec2{0.0F, -14.0F}, 18.5F, 0.85F, 1.15F, 1.99F),
                                     Arc(h + Vec2{0.0F, -12.0F}, 20.5F, 0.85F, 1.22F, 1.92F)),
                               Capsule(h + Vec2{0.0F, 4.5F}, h + Vec2{0.0F, 8.6F}, 0.8F));
    p.CastShadow(grille, 0.3F);
    p.OwnPart(grille, palette::kMetal, 1.0F, 0.5F);
}

void PaintPad(FigurePainter& p, Vec2 knee, Vec2 ankle) {
    const Vec2 d = Normalized(ankle - knee);
    const Vec2 across{-d.y, d.x};
    // Zero for a leg pointing straight down, since the pad's long side is the box's y axis; the
    // arguments are arranged to measure the lean from there.
    const float angle = std::atan2(-d.x, d.y);
    const float length = Length(ankle - knee);
    const Vec2 centre = Lerp(knee, ankle, 0.5F) + d * 1.5F;
    const Shape pad = RoundBox(centre, {7.2F, length * 0.5F + 4.0F}, 4.0F, angle);
    p.CastShadow(pad, 0.2F);
    p.OwnPart(pad, palette::kPad, 5.0F);
    for (int i = -1; i <= 1; i += 2) {
        p.Mark(Capsule(knee + across * (2.6F * static_cast<float>(i)) + d * 3.0F,
                       ankle + across * (2.6F * static_cast<float>(i)) + d * 2.0F, 0.45F),
               Color{0.45F, 0.47F, 0.52F, 0.28F});
    }
    const Shape roll = Ellipse(knee - d * 2.0F, {7.6F, 4.6F});
    p.OwnPart(roll, palette::kPad, 3.0F);
    for (const float t : {0.38F, 0.78F}) {
        // Slightly wider than the pad, 7.9 against 7.2, so the strap shows past both edges.
        const Shape strap = RoundBox(Lerp(knee, ankle, t) + d * 1.0F, {7.9F, 1.3F}, 1.0F, angle);
        p.KitPart(strap, Kit::Secondary, 1.0F, 0.9F);
    }
}

// The outline follows shoulders and hips, so it leans with the pose. It runs 3.5 px below the hips
// to overlap the trousers, and the capsule rounds off the shoulders.
Shape Torso(const BatterPose& s) {
    const Shape chest =
        Polygon({s.shoulderL + Vec2{1.0F, -3.5F}, s.shoulderR + Vec2{-1.0F, -3.5F}, s.shoulderR + Vec2{1.5F, 3.0F},
                 s.shoulderR + Vec2{-0.5F, 15.0F}, s.hipR + Vec2{2.5F, 3.5F}, s.hipL + Vec2{-2.5F, 3.5F},
                 s.shoulderL + Vec2{0.5F, 15.0F}, s.shoulderL + Vec2{-1.5F, 3.0F}},
                3.0F);
    return SmoothUnion(chest, Capsule(s.shoulderL, s.shoulderR, 5.5F), 3.0F);
}

void PaintArm(FigurePainter& p, Vec2 shoulder, Vec2 hand, float side) {
    const Vec2 elbow = Bend(shoulder, hand, kUpperArm, kForearm, side);
    const Shape sleeve = Limb(shoulder, elbow, hand, 6.0F, 4.6F, 3.8F);
    p.CastShadow(sleeve, 0.22F);
    p.KitPart(sleeve, Kit::Secondary, 4.0F);
}

Canvas PaintBatterFrame(const BatterPose& s, Canvas& maskOut) {
    FigurePainter p;
    p.Ground({48.0F, kGroundY - 1.0F}, {30.0F, 5.5F});
    const Vec2 dir = BatDirection(s);
    const Vec2 topHand = s.grip;
    // The lower hand sits 7 units down the handle, foreshortened with the bat: 6.3 px at the
    // stance's 0.9.
    const Vec2 bottomHand = s.grip + dir * (7.0F * s.batLength);
    const Vec2 handR = s.topHandRight ? topHand : bottomHand;
    const Vec2 handL = s.topHandRight ? bottomHand : topHand;
    // Painted here, the bat is covered by everything that follows; otherwise it waits until after
    // the arms. Exactly one of the two calls runs for a pose.
    if (s.batBehind) PaintBat(p, s);

    // The knee sides are fixed with opposite signs, so they suit mirrored poses without a field of
    // their own.
    const Vec2 kneeL = Bend(s.hipL, s.ankleL, kThigh, kShin, 1.0F);
    const Vec2 kneeR = Bend(s.hipR, s.ankleR, kThigh, kShin, -1.0F);
    const Shape trousers =
        SmoothUnion(SmoothUnion(Capsule(s.hipL, kneeL, 8.0F, 6.2F), Capsule(s.hipR, kneeR, 8.0F, 6.2F), 2.0F),
                    Capsule(s.hipL, s.hipR, 8.0F), 3.0F);
    p.KitPart(trousers, Kit::Primary, 6.0F);
    PaintShoe(p, s.ankleL, s.toeL);
    PaintShoe(p, s.ankleR, s.toeR);
    PaintPad(p, kneeL, s.ankleL);
    PaintPad(p, kneeR, s.ankleR);

    const Shape torso = Torso(s);
    p.CastShadow(torso, 0.25F);
    p.KitPart(torso, Kit::Primary, 8.0F);
    // The collar and a placket, in the second colour.
    const Vec2 neck = Lerp(s.shoulderL, s.shoulderR, 0.5F);
    p.KitPart(Polygon({neck + Vec2{-5.5F, -3.5F}, neck + Vec2{5.5F, -3.5F}, neck + Vec2{0.0F, 5.0F}}, 1.0F),
              Kit::Secondary, 2.0F, 0.9F);
    p.KitPart(Capsule(s.head + Vec2{0.0F, 8.0F}, neck + Vec2{0.0F, -1.0F}, 4.6F), Kit::Skin, 3.0F, 0.9F);

    // Enlarges the head by a tenth about its own centre. The reset must come before the arms, or
    // they would be scaled too.
    p.SetTransform(s.head, 0.0F, 1.1F);
    PaintHelmet(p, s.head);
    p.ResetTransform();

    PaintArm(p, s.shoulderL, handL, s.elbowSideL);
    PaintArm(p, s.shoulderR, handR, s.elbowSideR);
    if (!s.batBehind) PaintBat(p, s);
    // Gloves go last in both cases, so the hands wrap over the handle and hide the sleeve ends.
    PaintGlove(p, bottomHand, dir);
    PaintGlove(p, topHand, dir);
    maskOut = p.Mask();
    return p.Colour();
}

// size: data table
std::vector<BatterPose> LeftSwingAndStance() {
    std::vector<BatterPose> poses;
    BatterPose stance;
    poses.push_back(stance);
    // Head and shoulders sink 1 px and the grip half that, while hips and feet stay planted.
    BatterPose breathe = stance;
    breathe.head.y += 1.0F;
    breathe.shoulderL.y += 1.0F;
    breathe.shoulderR.y += 1.0F;
    breathe.grip.y += 0.5F;
    poses.push_back(breathe);

    BatterPose lift;  // 2: backlift, the bat high over the picture-right shoulder
    lift.head = {49.0F, 22.0F};
    lift.shoulderL = {34.0F, 43.0F};
    lift.shoulderR = {62.0F, 41.0F};
    lift.hipL = {41.0F, 78.0F};
    lift.hipR = {56.0F, 78.0F};
    lift.ankleL = {35.0F, 129.0F};
    lift.ankleR = {61.0F, 129.0F};
    lift.grip = {64.0F, 48.0F};
    lift.batAngle = -1.07F;
    lift.batLength = 0.62F;
    lift.batFace = 0.7F;
    lift.batBehind = true;
    poses.push_back(lift);

    // Each swing pose copies the one before and changes only what differs, so an edit carries
    // forward. This one keeps the bat behind the body from the backlift.
    BatterPose down = lift;  // 3: coming down past the picture-right hip
    down.shoulderL = {35.0F, 43.0F};
    down.shoulderR = {61.0F, 42.0F};
    down.hipL = {42.0F, 78.0F};
    down.ankleL = {32.0F, 129.0F};
    down.toeL = -3.5F;
    down.grip = {64.0F, 66.0F};
    down.batAngle = -0.64F;
    down.batLength = 0.55F;
    down.batFace = 0.45F;
    poses.push_back(down);

    BatterPose contact = down;  // 4: contact, the bat square at ball height
    contact.head = {46.0F, 23.0F};
    contact.shoulderL = {34.0F, 44.0F};
    contact.shoulderR = {62.0F, 41.0F};
    contact.hipL = {40.0F, 79.0F};
    contact.hipR = {55.0F, 78.0F};
    contact.ankleL = {28.0F, 129.0F};
    contact.toeL = -4.0F;
    contact.grip = {50.0F, 82.0F};
    contact.batAngle = kPi - 0.1F;
    contact.batLength = 0.68F;
    contact.batFace = 1.0F;
    // Must be cleared here, as the copied downswing pose has it set; the next pose inherits the
    // cleared value.
    contact.batBehind = false;
    poses.push_back(contact);

    BatterPose through = contact;  // 5: the bat carries on up to the picture's left
    through.head = {47.0F, 23.0F};
    through.shoulderL = {35.0F, 43.0F};
    through.shoulderR = {61.0F, 43.0F};
    through.grip = {40.0F, 70.0F};
    through.batAngle = -2.5F;
    through.batLength = 0.65F;
    through.batFace = 0.6F;
    poses.push_back(through);

    BatterPose follow = through;  // 6: follow-through over the picture-left shoulder
    follow.head = {47.0F, 22.0F};
    follow.shoulderL = {35.0F, 42.0F};
    follow.shoulderR = {61.0F, 43.0F};
    follow.grip = {36.0F, 41.0F};
    follow.batAngle = -2.2F;
    follow.batLength = 0.58F;
    follow.batFace = 0.55F;
    follow.batBehind = true;
    // Flips the picture-left elbow to the other side, now that the hands are up at shoulder
    // height.
    follow.elbowSideL = -1.0F;
    poses.push_back(follow);

    // Starts from the stance rather than the follow-through, which drops the raised elbow and the
    // bat-behind setting.
    BatterPose recover = stance;  // 7: back towards the stance
    recover.ankleL = {33.0F, 129.0F};
    recover.toeL = -3.0F;
    recover.grip = {46.0F, 74.0F};
    recover.batAngle = 1.99F;
    recover.batLength = 0.85F;
    recover.batFace = 0.8F;
    poses.push_back(recover);
    return poses;
}

}  // namespace

FigureFrames PaintBatter() {
    const std::vector<BatterPose> left = LeftSwingAndStance();
    std::vector<BatterPose> all = left;
    // Starts at 2 to skip the two stance poses, giving 8 + 6 = 14 frames: 0-1 stance, 2-7 the
    // swing, 8-13 its mirror in the same order.
    for (std::size_t i = 2; i < left.size(); ++i) all.push_back(Mirrored(left[i]));
    FigureFrames frames;
    for (const BatterPose& pose : all) {
        // A placeholder size; PaintBatterFrame assigns the whole canvas. Colour and mask are
        // pushed together, so equal indices belong to the same pose.
        Canvas mask(1, 1);
        frames.colour.push_back(PaintBatterFrame(pose, mask));
        frames.mask.push_back(mask);
    }
    return frames;
}

}  // namespace tools
