#pragma once
// A smoothed look-around: the mouse movement (or a held touch's offset from the screen
// centre) accumulates into yaw and pitch angles, and the view follows the mean of the last
// frameCounter - 1 frames' accumulated angles, so it lags behind the input and settles that
// many frames after the input stops. Pitch is clamped to [minimumY, maximumY]; yaw wraps to
// (-360, 360) and is clamped to [minimumX, maximumX]. Angles in degrees.

#include <vector>

#include "engine/core/script.h"
#include "engine/math/quaternion.h"

namespace cricket {

class s3dSmoothMouseLook : public engine::Script {
public:
    bool MouseDownRequired = true;  // kept for scenes; the view turns whether or not a button is held
    // Length of the smoothing history: each list keeps frameCounter - 1 values. Values
    // below 2 (and NaN) act as 2, a history of one frame.
    float frameCounter = 20.0f;
    float sensitivityX = 1.0f;  // degrees of yaw per unit of input
    float sensitivityY = 1.0f;  // degrees of pitch per unit of input
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;

protected:
    // Freezes the rotation of the object's rigid body, if any; remembers the local rotation.
    void OnFirstFrame() override;
    // Adds this frame's input and sets the local rotation from the smoothed angles.
    void OnUpdate() override;

private:
    friend void RegisterSmoothMouseLookType();

    // Appends `value`, dropping the oldest when the list reaches the history length; answers the mean.
    float Smooth(std::vector<float>& list, float value) const;

    engine::Quaternion originalRotation_;
    float rotationX_ = 0.0f;
    float rotationY_ = 0.0f;
    std::vector<float> rotArrayX_;
    float rotAverageX_ = 0.0f;
    std::vector<float> rotArrayY_;
    float rotAverageY_ = 0.0f;
    engine::Quaternion xQuaternion_;
    engine::Quaternion yQuaternion_;
};

void RegisterSmoothMouseLookType();

}  // namespace cricket
