#pragma once
// Turns its object as if it rolled along the ground in the direction it moves, by
// its distance moved over the frame time and its radius.

#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace velmora {

class MovementCausesRolling : public engine::Script {
public:
    float radius = 0.0f;  // world units; at 0 or below the object does not turn (one warning)

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    friend void RegisterMotionComponentTypes();
    engine::Vector3 lastPosition_;
    engine::Ref<engine::Transform> tx_;
    float lastRealTime_ = 0.0f;  // real seconds at the first frame or the last frame of zero time
    bool warned_ = false;
};

}  // namespace velmora
