/*
 * Lists the fielder's six poses as joint coordinates and paints each one from the front. The
 * coordinates are final frame positions, so nothing is shifted afterwards, and the ground shadow
 * is set by hand to suit how far the body spreads. No pose sets a ball, so the frames show the
 * fielder alone. The order of the list is the order of the frames.
 */
#include "tools/figures/body.h"
#include "tools/figures/figures.h"

namespace tools {

namespace {

// size: data table
std::vector<BodyPose> FielderPoses() {
    std::vector<BodyPose> poses;

    BodyPose ready;  // 0: crouched, knees wide, hands low and open
    ready.head = {48.0F, 49.0F};
    ready.shoulderL = {34.0F, 62.0F};
    ready.shoulderR = {62.0F, 62.0F};
    ready.elbowL = {31.0F, 80.0F};
    ready.elbowR = {65.0F, 80.0F};
    ready.handL = {42.0F, 96.0F};
    ready.handR = {54.0F, 96.0F};
    ready.hipL = {40.0F, 92.0F};
    ready.hipR = {56.0F, 92.0F};
    ready.kneeL = {29.0F, 108.0F};
    ready.kneeR = {67.0F, 108.0F};
    ready.ankleL = {31.0F, 129.0F};
    ready.ankleR = {65.0F, 129.0F};
    ready.toeL = -3.0F;
    ready.toeR = 3.0F;
    // A little wider than the default 26 to match the spread knees and feet.
    ready.shadowWidth = 30.0F;
    poses.push_back(ready);

    // The upper body sinks 2 pixels, the hips 1.5 and the knees spread by half a pixel, while the
    // ankles keep their place. Shifted would not do here, since it would move the feet as well.
    BodyPose bob = ready;  // 1: the same, a little lower
    for (Vec2* v : {&bob.head, &bob.shoulderL, &bob.shoulderR, &bob.elbowL, &bob.elbowR, &bob.handL, &bob.handR}) {
        v->y += 2.0F;
    }
    bob.hipL.y += 1.5F;
    bob.hipR.y += 1.5F;
    bob.kneeL = {28.5F, 109.0F};
    bob.kneeR = {67.5F, 109.0F};
    poses.push_back(bob);

    BodyPose lunge;  // 2: a long step to the picture's left, reaching down
    lunge.head = {32.0F, 52.0F};
    lunge.look = -1.5F;
    // Positive tilt is clockwise, so this leans the head towards the picture's left, the way he is
    // moving.
    lunge.headTilt = -0.25F;
    lunge.shoulderL = {22.0F, 70.0F};
    lunge.shoulderR = {48.0F, 64.0F};
    lunge.elbowL = {14.0F, 86.0F};
    lunge.elbowR = {36.0F, 82.0F};
    lunge.handL = {9.0F, 102.0F};
    lunge.handR = {20.0F, 100.0F};
    lunge.hipL = {40.0F, 94.0F};
    lunge.hipR = {55.0F, 90.0F};
    lunge.kneeL = {22.0F, 106.0F};
    lunge.ankleL = {16.0F, 129.0F};
    lunge.toeL = -4.0F;
    lunge.kneeR = {64.0F, 108.0F};
    lunge.ankleR = {72.0F, 129.0F};
    lunge.shadowX = 44.0F;
    lunge.shadowWidth = 34.0F;
    poses.push_back(lunge);

    // The torso lies almost flat: its shoulder midpoint is (34, 98) and its hip midpoint (58.5,
    // 88.5), so the `up` direction in TorsoShape points left and slightly down.
    BodyPose dive;  // 3: full stretch in the air, both hands out
    dive.head = {22.0F, 96.0F};
    dive.look = -2.0F;
    dive.headTilt = -0.9F;
    dive.shoulderL = {31.0F, 90.0F};
    dive.shoulderR = {37.0F, 106.0F};
    dive.elbowL = {18.0F, 84.0F};
    dive.handL = {6.0F, 94.0F};
    dive.elbowR = {22.0F, 112.0F};
    dive.handR = {8.0F, 108.0F};
    // The left arm is the upper one here and passes behind the torso, while the right one is
    // painted over it.
    dive.armBehindL = true;
    dive.hipL = {57.0F, 82.0F};
    dive.hipR = {60.0F, 95.0F};
    dive.kneeL = {73.0F, 74.0F};
    dive.ankleL = {89.0F, 66.0F};
    dive.kneeR = {77.0F, 88.0F};
    dive.ankleR = {89.0F, 80.0F};
    // Shoes do not follow the direction of the leg, so zero keeps them from leaning sideways.
    dive.toeL = 0.0F;
    dive.toeR = 0.0F;
    dive.shadowX = 46.0F;
    // This is a radius: 46 - 40 = 6 and 46 + 40 = 86, so the shadow stays within the 96 pixel
    // frame.
    dive.shadowWidth = 40.0F;
    poses.push_back(dive);

    // The hands and right knee come down close to the ground line at 138, and the widest shadow,
    // from 6 to 90, lies under the whole body.
    BodyPose down;  // 4: on the ground, the ball stopped, pushing up
    down.head = {24.0F, 108.0F};
    down.look = -1.0F;
    down.headTilt = -0.7F;
    down.shoulderL = {34.0F, 104.0F};
    down.shoulderR = {38.0F, 120.0F};
    down.elbowL = {20.0F, 118.0F};
    down.handL = {8.0F, 128.0F};
    down.elbowR = {46.0F, 128.0F};
    down.handR = {50.0F, 134.0F};
    down.armBehindR = false;
    down.hipL = {60.0F, 110.0F};
    down.hipR = {62.0F, 122.0F};
    down.kneeL = {76.0F, 116.0F};
    down.ankleL = {88.0F, 126.0F};
    down.kneeR = {74.0F, 128.0F};
    down.ankleR = {88.0F, 131.0F};
    down.toeL = 0.0F;
    down.toeR = 0.0F;
    down.shadowX = 48.0F;
    down.shadowWidth = 42.0F;
    poses.push_back(down);

    BodyPose rise;  // 5: up on one knee, about to stand
    rise.head = {42.0F, 58.0F};
    rise.headTilt = -0.15F;
    rise.shoulderL = {29.0F, 74.0F};
    rise.shoulderR = {56.0F, 75.0F};
    rise.elbowL = {22.0F, 92.0F};
    rise.handL = {26.0F, 106.0F};
    rise.elbowR = {64.0F, 92.0F};
    rise.handR = {66.0F, 110.0F};
    rise.hipL = {38.0F, 104.0F};
    rise.hipR = {53.0F, 106.0F};
    rise.kneeL = {26.0F, 112.0F};
    rise.ankleL = {28.0F, 129.0F};
    rise.kneeR = {58.0F, 130.0F};
    rise.ankleR = {72.0F, 130.0F};
    rise.toeL = -3.0F;
    rise.toeR = 2.0F;
    // The kneeling right leg goes first so that the left leg, with its foot planted, is painted
    // over it.
    rise.legRFirst = true;
    rise.shadowX = 46.0F;
    rise.shadowWidth = 32.0F;
    poses.push_back(rise);
    return poses;
}

}  // namespace

// PaintBody replaces the small placeholder mask, and both canvases are stored at the same index.
FigureFrames PaintFielder() {
    FigureFrames frames;
    for (const BodyPose& pose : FielderPoses()) {
        Canvas mask(1, 1);
        frames.colour.push_back(PaintBody(pose, View::Front, mask));
        frames.mask.push_back(mask);
    }
    return frames;
}

}  // namespace tools
