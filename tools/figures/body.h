#pragma once
// A whole figure in short sleeves and a cap (the bowler and the fielders), posed joint by
// joint, seen from the front or from behind.

#include <optional>

#include "tools/figures/figure_painter.h"

namespace tools {

struct BodyPose {
    Vec2 head{48.0F, 22.0F};
    Vec2 shoulderL{34.0F, 42.0F};
    Vec2 shoulderR{62.0F, 42.0F};
    Vec2 elbowL{30.0F, 60.0F};
    Vec2 elbowR{66.0F, 60.0F};
    Vec2 handL{31.0F, 78.0F};
    Vec2 handR{65.0F, 78.0F};
    Vec2 hipL{41.0F, 78.0F};
    Vec2 hipR{55.0F, 78.0F};
    Vec2 kneeL{39.0F, 104.0F};
    Vec2 kneeR{57.0F, 104.0F};
    Vec2 ankleL{38.0F, 129.0F};
    Vec2 ankleR{58.0F, 129.0F};
    float toeL = -2.0F;
    float toeR = 2.0F;
    bool armBehindL = false;  // the arm is drawn behind the torso
    bool armBehindR = false;
    bool soleUpL = false;  // the foot is kicked up towards the camera, sole showing
    bool soleUpR = false;
    bool legRFirst = false;    // paint the picture-right leg before the left one
    bool openHandR = false;    // fingers spread (a release)
    std::optional<Vec2> ball;  // a ball held or just let go
    bool ballBehind = false;   // the ball is hidden behind the body with its hand
    float headTilt = 0.0F;     // radians, clockwise
    float shadowX = 48.0F;
    float shadowWidth = 26.0F;
    float look = 0.0F;  // eyes sideways, front view only
};

enum class View { Front, Back };

// The pose moved by `by` (all joints, the ball; not the ground shadow).
BodyPose Shifted(BodyPose pose, Vec2 by);

// Paints the figure; the mask goes to `mask`.
Canvas PaintBody(const BodyPose& pose, View view, Canvas& mask);

}  // namespace tools
