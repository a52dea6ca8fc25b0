#pragma once
// Moves its object to another object's world position, at a steady speed or easing in.

#include "core/velmora.h"
#include "engine/core/transform.h"

namespace velmora {

class MoveTowards : public VelmoraBehaviour {
public:
    engine::Ref<engine::Transform> target;  // without one the object stays where it is
    float speed = 2.0f;   // units per second; with useLerp, interpolation progress per second
    bool useLerp = false; // ease in, then stay on the target once the progress reaches 1

    // The interpolation progress with useLerp, from 0; never reset.
    float Progress() const { return progress_; }

protected:
    void OnUpdate() override;

private:
    friend void RegisterMotionComponentTypes();
    float progress_ = 0.0f;
};

}  // namespace velmora
