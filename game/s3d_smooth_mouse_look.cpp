/*
 * Turns an object's view by adding up input angles and showing their running mean. The first frame
 * records the starting rotation. Each update then takes the first touch or else the mouse, adds it
 * to the yaw and pitch sums, passes each sum through Smooth with its own history list, limits the
 * means and rebuilds the local rotation from the recorded start.
 */
#include "game/s3d_smooth_mouse_look.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/math_util.h"
#include "engine/physics/rigid_body.h"
#include "engine/os/screen.h"

namespace cricket {

void s3dSmoothMouseLook::OnFirstFrame() {
    // A body left free to rotate could be turned by physics against the rotation that OnUpdate
    // writes.
    if (auto* body = GetComponent<engine::RigidBody>()) body->freezeRotation = true;
    originalRotation_ = GetTransform().LocalRotation();
}

float s3dSmoothMouseLook::Smooth(std::vector<float>& list, float value) const {
    // With a history length below 2 the list would be emptied right after every append.
    const float length = frameCounter >= 2.0f ? frameCounter : 2.0f;
    list.push_back(value);
    // With frameCounter 4, sums of 10, 20, 30 and 40 reach four entries, so 10 is dropped and the
    // mean is 30. The length is at least 2, so an entry always remains to divide by.
    if (static_cast<float>(list.size()) >= length) list.erase(list.begin());
    float sum = 0.0f;
    for (float v : list) sum += v;
    return sum / static_cast<float>(list.size());
}

void s3dSmoothMouseLook::OnUpdate() {
    float dx = 0.0f;
    float dy = 0.0f;
    if (engine::Input::TouchCount() > 0) {
        // A held touch keeps turning by its offset from the screen centre, in pixels.
        const engine::Vector2 at = engine::Input::GetTouch(0).position;
        dx = at.x - static_cast<float>(engine::Screen::Width()) * 0.5f;
        dy = at.y - static_cast<float>(engine::Screen::Height()) * 0.5f;
    } else {
        dx = engine::Input::GetAxis(engine::Input::kMouseX);
        dy = engine::Input::GetAxis(engine::Input::kMouseY);
    }
    rotationX_ += dx * sensitivityX;
    rotationY_ += dy * sensitivityY;

    rotAverageY_ = Smooth(rotArrayY_, rotationY_);
    rotAverageX_ = Smooth(rotArrayX_, rotationX_);
    rotAverageY_ = engine::math::Clamp(rotAverageY_, minimumY, maximumY);
    // Wrapping comes after averaging: sums of 359 and 361 average to 360 and wrap to 0, while
    // wrapped first they would be 359 and 1 and average to 180.
    rotAverageX_ = engine::math::Clamp(std::fmod(rotAverageX_, 360.0f), minimumX, maximumX);

    yQuaternion_ = engine::Quaternion::AngleAxis(rotAverageY_, engine::Vector3::Left());
    xQuaternion_ = engine::Quaternion::AngleAxis(rotAverageX_, engine::Vector3::Up());
    // Starting from originalRotation_ each time keeps earlier turns from piling up. Pitch turns
    // about the sideways axis as yaw left it, so the view does not roll.
    GetTransform().LocalRotation(originalRotation_ * xQuaternion_ * yQuaternion_);
}

void RegisterSmoothMouseLookType() {
    using engine::Access;
    using L = s3dSmoothMouseLook;
    engine::ReflectComponent<L>("s3dSmoothMouseLook")
        .Base<engine::Script>()
        .Field("MouseDownRequired", &L::MouseDownRequired)
        .Field("frameCounter", &L::frameCounter)
        .Field("originalRotation", &L::originalRotation_, Access::NonPublic)
        .Field("sensitivityX", &L::sensitivityX)
        .Field("sensitivityY", &L::sensitivityY)
        .Field("minimumX", &L::minimumX)
        .Field("maximumX", &L::maximumX)
        .Field("minimumY", &L::minimumY)
        .Field("maximumY", &L::maximumY)
        .Field("rotationX", &L::rotationX_, Access::NonPublic)
        .Field("rotationY", &L::rotationY_, Access::NonPublic)
        .Field("rotArrayX", &L::rotArrayX_, Access::NonPublic)
        .Field("rotAverageX", &L::rotAverageX_, Access::NonPublic)
        .Field("rotArrayY", &L::rotArrayY_, Access::NonPublic)
        .Field("rotAverageY", &L::rotAverageY_, Access::NonPublic)
        .Field("xQuaternion", &L::xQuaternion_, Access::NonPublic)
        .Field("yQuaternion", &L::yQuaternion_, Access::NonPublic);
}

}  // namespace cricket
