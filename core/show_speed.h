#pragma once
// Labels its object with its speed: measured each frame from the distance moved over
// the frame's scaled time step, shown in the GUI pass at the object's place on screen.

#include <string>

#include "engine/core/script.h"
#include "engine/math/vector3.h"

namespace velmora {

class ShowSpeed : public engine::Script {
public:
    // Metres per second over the last frame with a time step (the first frame measures
    // from the origin); 0 before the first frame.
    float Speed() const { return speed; }
    // The label's text: the speed in the general float form, then "m/s" ("12.5m/s").
    static std::string SpeedText(float metresPerSecond);

protected:
    // Measures the speed; a frame without game time (paused) keeps the previous one.
    void OnUpdate() override;
    // A 120 x 25 label whose top-left corner is the main camera's screen point of the
    // object, taken as a GUI point unchanged (so it mirrors vertically); nothing without
    // a main camera or a GUI.
    void OnGui() override;

private:
    engine::Vector3 lastPosition;
    float speed = 0.0f;
};

}  // namespace velmora
