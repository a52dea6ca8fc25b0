#pragma once
// Moves its object by a steady motion: as a displacement, an acceleration, or a
// velocity that its rigid bodies catch up with.

#include "core/velmora.h"
#include "engine/math/vector3.h"

namespace velmora {

class ConstantMotion : public VelmoraBehaviour {
public:
    engine::Vector3 motion;            // units per second (per second squared with actAsForce)
    bool affectLocalPosition = false;  // move the local position (else the world position)
    bool applyLocalDirection = false;  // turn `motion` by the object's local rotation first
    bool actAsForce = false;           // accumulate `motion` over time: the object accelerates
    bool actAsVelocity = false;        // steer the rigid bodies' velocity instead of moving the object
    float velocityCatchUpRate = 1.0f;  // fraction of the velocity gap closed per second (at most all)

    // The motion accumulated so far with actAsForce, units per second.
    engine::Vector3 TotalForce() const { return totalForce_; }

protected:
    void OnUpdate() override;

private:
    friend void RegisterMotionComponentTypes();
    engine::Vector3 totalForce_;
};

}  // namespace velmora
