#pragma once
// Holds its object at one world rotation whatever its parents do.

#include "core/velmora.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace velmora {

// At creation picks the rotation to hold: the world rotation it starts with when
// `maintainStartRot`, else Euler(`targetRotation`) when `maintainSpecific`, else identity
// (`maintainStartRot` wins when both are set). Sets the world rotation to it in the
// per-frame step when `inUpdate` and after all updates when `inLateUpdate`.
class MaintainIdentityOrientation : public VelmoraBehaviour {
public:
    bool inUpdate = true;
    bool inLateUpdate = false;
    bool maintainStartRot = false;
    bool maintainSpecific = false;
    // Euler angles in degrees, used with `maintainSpecific`.
    engine::Vector3 targetRotation{0.0f, 0.0f, 0.0f};

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnAfterFrame() override;

private:
    friend void RegisterLayoutComponentTypes();
    void Hold();
    engine::Quaternion rot_ = engine::Quaternion::Identity();
};

}  // namespace velmora
