#pragma once
// Grows (or shrinks) its object's local scale at a steady, unbounded rate.

#include "core/velmora.h"
#include "engine/math/vector3.h"

namespace velmora {

class ConstantScale : public VelmoraBehaviour {
public:
    engine::Vector3 speed;  // scale units per second on each axis

protected:
    void OnUpdate() override;
};

}  // namespace velmora
