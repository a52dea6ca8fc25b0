#pragma once
// Keeps its object turned towards another object.

#include "engine/core/script.h"
#include "engine/core/transform.h"

namespace velmora {

// Each frame turns the object's forward axis towards `target`'s position, with world up as
// the up hint. Without a target it does nothing and warns once (again after a target was
// set and lost); with the target exactly at the object the rotation is left alone.
class LookAt : public engine::Script {
public:
    engine::Ref<engine::Transform> target;

protected:
    void OnUpdate() override;

private:
    bool warned_ = false;
};

}  // namespace velmora
