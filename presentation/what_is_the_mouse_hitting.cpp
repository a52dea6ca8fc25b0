/*
 * Turns the pointer position into a camera ray on a primary button press and logs what the ray
 * meets.
 */
#include "presentation/what_is_the_mouse_hitting.h"

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_settings.h"

namespace velmora {

void WhatIsTheMouseHitting::OnUpdate() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    // Once stored, this camera stays in use while it exists, even if another becomes the main one.
    if (!from) from = engine::Camera::Main();
    if (!from) {
        engine::Log::Warning("WhatIsTheMouseHitting on '" + Owner().Name() + "': no camera to cast the mouse ray from");
        return;
    }
    const engine::Vector2 mouse = engine::Input::MousePosition();
    const engine::Ray ray = from->RayThroughScreenPoint(engine::Vector3(mouse.x, mouse.y, 0.0f));
    // Uses the default raycast layers, not the camera's culling mask as TouchProjector does, so
    // the two can reach different objects.
    for (const engine::RayHit& hit :
         engine::Physics::RaycastAll(ray, engine::Physics::kInfinity, engine::Physics::kDefaultRaycastLayers))
        if (hit.collider) engine::Log::Info("Mouse ray hits " + hit.collider->Owner().Name());
}

void RegisterWhatIsTheMouseHittingTypes() {
    engine::ReflectComponent<WhatIsTheMouseHitting>("WhatIsTheMouseHitting")
        .Base<engine::Script>()
        .Field("from", &WhatIsTheMouseHitting::from);
}

}  // namespace velmora
