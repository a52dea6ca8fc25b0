/*
 * Measures speed in OnUpdate from the distance between successive positions, and draws the stored
 * figure in OnGui.
 */
#include "core/show_speed.h"

#include "core/extensions/strings.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_system.h"
#include "engine/render/camera.h"

namespace velmora {

std::string ShowSpeed::SpeedText(float metresPerSecond) {
    return UtilityExtensions::FormatFloat(metresPerSecond) + "m/s";
}

void ShowSpeed::OnUpdate() {
    const engine::Vector3 position = GetTransform().Position();
    const float step = engine::World::Current().DeltaTime();
    // Moving 0.5 m in a 0.04 s step gives 12.5; the test also prevents a division by zero.
    if (step > 0.0f) speed = (position - lastPosition).Magnitude() / step;
    // Recorded even without a time step, so movement during a pause is not counted later.
    lastPosition = position;
}

void ShowSpeed::OnGui() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera || !engine::World::Current().GetSubsystem<engine::GuiSystem>()) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(GetTransform().Position());
    engine::gui::Label(engine::Rect(screen.x, screen.y, 120.0f, 25.0f), SpeedText(speed));
}

}  // namespace velmora
