#pragma once
// Holds its object at a fixed world offset from another object.

#include "core/velmora.h"
#include "engine/math/vector3.h"

namespace velmora {

// Sets the world position to `toTarget`'s world position + `position`, in the per-frame
// step when `inUpdate` and after all updates when `inLateUpdate`. Without a target it does
// nothing and warns once (again after a target was set and lost).
class MaintainRelativePosition : public VelmoraBehaviour {
public:
    engine::Ref<engine::Transform> toTarget;
    // World-space offset from the target.
    engine::Vector3 position{0.0f, 0.0f, 0.0f};
    bool inUpdate = true;
    bool inLateUpdate = false;

protected:
    void OnUpdate() override;
    void OnAfterFrame() override;

private:
    void Hold();
    bool warned_ = false;
};

}  // namespace velmora
