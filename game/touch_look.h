#pragma once
// Turns the own object to look where the pointer is: the first touch when a finger is
// down, else the mouse. The pointer's place on the screen maps linearly to pitch (over the
// height) and yaw (over the width), zero at the centre.

#include "engine/core/script.h"

namespace cricket {

class TouchLook : public engine::Script {
public:
    float xRange = 60.0f;  // degrees of pitch from the bottom edge to the top edge
    float yRange = 90.0f;  // degrees of yaw from the left edge to the right edge

protected:
    // Sets the world rotation to (pitch, yaw, roll) = (-xRange * (y / height - 0.5),
    // (x / width - 0.5) * yRange, 0), the pointer clamped to the screen.
    void OnUpdate() override;
};

void RegisterTouchLookType();

}  // namespace cricket
