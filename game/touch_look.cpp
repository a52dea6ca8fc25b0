/*
 * Turns an object towards the pointer, computing the rotation afresh in each update from the
 * pointer's position, with no smoothing.
 */
#include "game/touch_look.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/math_util.h"
#include "engine/os/screen.h"

namespace cricket {

void TouchLook::OnUpdate() {
    engine::Vector2 pointer =
        engine::Input::TouchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::MousePosition();
    // Screen sizes are at least 1 pixel.
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    // Keeps a pointer outside the window from turning the object past its range.
    const float x = engine::math::Clamp(pointer.x, 0.0f, width);
    const float y = engine::math::Clamp(pointer.y, 0.0f, height);
    // With the default ranges, x = width and y = height give pitch -30 and yaw 45.
    GetTransform().EulerAngles({-xRange * (y / height - 0.5f), (x / width - 0.5f) * yRange, 0.0f});
}

void RegisterTouchLookType() {
    engine::ReflectComponent<TouchLook>("TouchLook")
        .Base<engine::Script>()
        .Field("xRange", &TouchLook::xRange)
        .Field("yRange", &TouchLook::yRange);
}

}  // namespace cricket
