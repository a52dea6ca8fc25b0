#pragma once
// Holds its object at a point of a camera's screen.

#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"

namespace velmora {

// While `ofCamera` is set, places the object at `ofCamera`'s world point of the screen
// point (position.x × screen width, position.y × screen height, position.z), keeping the
// object's own world z when `disregardZ`. Runs in the per-frame step, or after all updates
// when `lateUpdateInsteadOfUpdate`. Without a camera it does nothing.
class AnchorToScreenPoint : public engine::Script {
public:
    engine::Ref<engine::Camera> ofCamera;
    // x, y: fractions of the screen's width and height (0, 0 lower left); z: distance from
    // the camera along its view, in world units.
    engine::Vector3 position{0.0f, 0.0f, 0.0f};
    bool lateUpdateInsteadOfUpdate = false;
    bool disregardZ = true;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnAfterFrame() override;

private:
    friend void RegisterLayoutComponentTypes();
    void Place();
    engine::Ref<engine::Transform> tx_;
};

}  // namespace velmora
