#pragma once
// Makes a visible wheel model follow its physics wheel: it sits on the ground contact
// (or drifts back to the wheel's place in the air) and turns with the wheel's speed.

#include "core/velmora.h"
#include "engine/core/transform.h"
#include "engine/physics/wheel_collider.h"

namespace velmora {

class Wheel : public VelmoraBehaviour {
public:
    engine::Ref<engine::WheelCollider> wheelCollider;
    engine::Ref<engine::Transform> wheelModel;  // the visible wheel

protected:
    // Without a collider or a model: one warning each time a part goes missing, and nothing moves.
    void OnUpdate() override;

private:
    bool warned_ = false;
};

}  // namespace velmora
