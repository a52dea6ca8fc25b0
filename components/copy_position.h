#pragma once
// Keeps its object at another object's world position, plus an offset.

#include "core/velmora.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace velmora {

class CopyPosition : public VelmoraBehaviour {
public:
    engine::Ref<engine::Transform> target;  // without one the object stays where it is
    engine::Vector3 offset;                 // world units
    bool offsetLocalToTarget = false;       // turn `offset` into the target's axes

protected:
    void OnUpdate() override;
};

}  // namespace velmora
