/*
 * Lists the bowler's eight poses as joint coordinates and paints each one from behind. A pose
 * starts from the BodyPose defaults or from a copy of an earlier pose, and overrides what differs.
 * The order of the list becomes the order of the frames. Vertical movement in the run-up and jump
 * is added by Shifted when a pose is stored, while the ground shadow stays where it is.
 */
#include "tools/figures/body.h"
#include "tools/figures/figures.h"

namespace tools {

namespace {

// Seen from behind: the picture's right is the bowler's right, his bowling arm.
// size: data table
std::vector<BodyPose> BowlerPoses() {
    std::vector<BodyPose> poses;

    BodyPose plantL;  // 0: left foot down, right heel kicked up, right arm back
    plantL.kneeL = {40.0F, 104.0F};
    plantL.ankleL = {40.0F, 129.0F};
    plantL.kneeR = {57.0F, 106.0F};
    plantL.ankleR = {58.0F, 112.0F};
    plantL.soleUpR = true;
    // The left leg is painted first, so the right one, kicked up towards the camera, lies over it.
    plantL.legRFirst = false;
    plantL.elbowL = {36.0F, 58.0F};
    plantL.handL = {43.0F, 66.0F};
    plantL.armBehindL = true;
    plantL.elbowR = {67.0F, 59.0F};
    plantL.handR = {68.0F, 77.0F};
    plantL.ball = Vec2{68.5F, 81.0F};
    // The planted foot goes from 129 to 130 here, while the passing poses are lifted by 3, so the
    // body bobs 4 pixels between the two.
    poses.push_back(Shifted(plantL, {0.0F, 1.0F}));

    BodyPose passA;  // 1: in the air, legs passing
    passA.kneeL = {41.0F, 103.0F};
    passA.ankleL = {42.0F, 120.0F};
    passA.soleUpL = true;
    passA.kneeR = {56.0F, 101.0F};
    passA.ankleR = {56.0F, 124.0F};
    passA.legRFirst = false;
    passA.elbowL = {31.0F, 59.0F};
    passA.handL = {35.0F, 74.0F};
    passA.elbowR = {65.0F, 60.0F};
    passA.handR = {61.0F, 74.0F};
    passA.ball = Vec2{60.5F, 78.0F};
    poses.push_back(Shifted(passA, {0.0F, -3.0F}));

    // Copies the unshifted pose, so the offset is not added twice. Head, shoulders and hips are
    // inherited; flags set for the first plant, such as soleUpR and armBehindL, have to be cleared
    // by hand.
    BodyPose plantR = plantL;  // 2: right foot down, left heel up, right arm forward
    plantR.kneeR = {56.0F, 104.0F};
    plantR.ankleR = {56.0F, 129.0F};
    plantR.soleUpR = false;
    plantR.kneeL = {39.0F, 106.0F};
    plantR.ankleL = {38.0F, 112.0F};
    plantR.soleUpL = true;
    plantR.legRFirst = true;
    plantR.elbowL = {29.0F, 59.0F};
    plantR.handL = {28.0F, 77.0F};
    plantR.armBehindL = false;
    plantR.elbowR = {60.0F, 58.0F};
    plantR.handR = {53.0F, 66.0F};
    plantR.armBehindR = true;
    plantR.ball = Vec2{52.0F, 64.0F};
    // Has to go with armBehindR: otherwise the ball would be painted last, on top of the shirt,
    // while the hand holding it is hidden.
    plantR.ballBehind = true;
    poses.push_back(Shifted(plantR, {0.0F, 1.0F}));

    // Starts from the first passing pose, so both sole flags must be set again for the swapped
    // legs.
    BodyPose passB = passA;  // 3: in the air again, the other way
    passB.kneeR = {55.0F, 103.0F};
    passB.ankleR = {54.0F, 120.0F};
    passB.soleUpR = true;
    passB.soleUpL = false;
    passB.kneeL = {40.0F, 101.0F};
    passB.ankleL = {40.0F, 124.0F};
    passB.legRFirst = true;
    passB.elbowL = {31.0F, 60.0F};
    passB.handL = {35.0F, 75.0F};
    passB.elbowR = {65.0F, 59.0F};
    passB.handR = {63.0F, 74.0F};
    passB.ball = Vec2{63.0F, 78.0F};
    poses.push_back(Shifted(passB, {0.0F, -3.0F}));

    BodyPose gather;  // 4: the jump, front arm reaching up, ball tucked by the chest
    // Raising one shoulder and lowering the other by a pixel tilts the shoulder line but leaves
    // its midpoint, and so the neck, in place.
    gather.shoulderL = {34.0F, 41.0F};
    gather.shoulderR = {62.0F, 43.0F};
    gather.elbowL = {29.0F, 26.0F};
    gather.handL = {33.0F, 10.0F};
    gather.elbowR = {68.0F, 59.0F};
    gather.handR = {58.0F, 62.0F};
    gather.armBehindR = true;
    gather.ball = Vec2{56.5F, 60.0F};
    gather.ballBehind = true;
    gather.kneeL = {41.0F, 99.0F};
    gather.ankleL = {43.0F, 116.0F};
    gather.soleUpL = false;
    gather.kneeR = {57.0F, 104.0F};
    gather.ankleR = {59.0F, 118.0F};
    gather.soleUpR = true;
    // The largest lift of the set: the lower foot, at 118, ends at 111, well clear of the shadow,
    // which is not moved.
    poses.push_back(Shifted(gather, {0.0F, -7.0F}));

    // From here on the poses are stored unshifted, so their coordinates are final frame positions,
    // with a standing foot at 129.
    BodyPose over;  // 5: landing on the back foot, the bowling arm coming round
    over.head = {46.0F, 23.0F};
    over.shoulderL = {33.0F, 41.0F};
    over.shoulderR = {61.0F, 45.0F};
    over.elbowL = {26.0F, 30.0F};
    over.handL = {28.0F, 16.0F};
    over.elbowR = {74.0F, 52.0F};
    over.handR = {86.0F, 44.0F};
    over.ball = Vec2{89.0F, 42.0F};
    over.kneeL = {38.0F, 100.0F};
    over.ankleL = {36.0F, 119.0F};
    over.soleUpL = false;
    over.kneeR = {58.0F, 104.0F};
    over.ankleR = {60.0F, 129.0F};
    over.toeR = 3.0F;
    poses.push_back(over);

    BodyPose release;  // 6: the release, arm high and hand open
    release.head = {44.0F, 23.0F};
    release.shoulderL = {32.0F, 44.0F};
    release.shoulderR = {60.0F, 41.0F};
    release.elbowL = {25.0F, 60.0F};
    release.handL = {32.0F, 74.0F};
    release.elbowR = {63.0F, 24.0F};
    release.handR = {65.0F, 8.0F};
    release.openHandR = true;
    // With the radius of 3.4 used by PaintBall, the top of the ball is at 0.4, just inside the
    // frame. Moving this pose up would cut it off.
    release.ball = Vec2{67.0F, 3.8F};
    release.kneeL = {39.0F, 104.0F};
    release.ankleL = {38.0F, 129.0F};
    release.kneeR = {58.0F, 105.0F};
    release.ankleR = {61.0F, 118.0F};
    release.soleUpR = true;
    poses.push_back(release);

    // No ball is set, so none is painted once it has been let go. The shoulders drop 12 pixels but
    // the hips only 4, which shortens the torso from 36 to 28 and makes the back look bent.
    BodyPose follow;  // 7: follow-through, bent over, the arm swung across the body
    follow.head = {45.0F, 38.0F};
    follow.shoulderL = {32.0F, 54.0F};
    follow.shoulderR = {59.0F, 54.0F};
    follow.hipL = {40.0F, 82.0F};
    follow.hipR = {55.0F, 82.0F};
    follow.elbowL = {24.0F, 64.0F};
    follow.handL = {20.0F, 52.0F};
    follow.elbowR = {52.0F, 72.0F};
    follow.handR = {38.0F, 84.0F};
    follow.armBehindR = true;
    follow.kneeL = {39.0F, 106.0F};
    follow.ankleL = {37.0F, 129.0F};
    follow.kneeR = {56.0F, 103.0F};
    follow.ankleR = {53.0F, 124.0F};
    follow.legRFirst = true;
    poses.push_back(follow);
    return poses;
}

}  // namespace

// Colour and mask are added together, so the same index in both lists is the same frame. The 1 by
// 1 canvas is a placeholder that PaintBody replaces.
FigureFrames PaintBowler() {
    FigureFrames frames;
    for (const BodyPose& pose : BowlerPoses()) {
        Canvas mask(1, 1);
        frames.colour.push_back(PaintBody(pose, View::Back, mask));
        frames.mask.push_back(mask);
    }
    return frames;
}

}  // namespace tools
