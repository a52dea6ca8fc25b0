#pragma once
// Launch definitions of the ball: where it starts, its velocity and the constant
// force it flies under. A Pitch (a delivery) adds the swing windows that decide what
// a swing at a given moment after release scores, and whether the ball goes on to
// hit the stumps.

#include <cstdint>
#include <string>
#include <vector>

#include "core/float_range.h"
#include "engine/math/vector3.h"
#include "game/hit_data.h"

namespace cricket {

class BallForce {
public:
    virtual ~BallForce() = default;

    std::string name;       // label in the editor
    bool simulate = false;  // editor button for the flight preview
    engine::Vector3 ballOrigin;
    engine::Vector3 ballVelocity;  // world units per second at launch
    engine::Vector3 ballForce;     // constant force from launch on
};

class Pitch : public BallForce {
public:
    enum class StrikeType : int32_t { Either = 0, Left = 1, Right = 2 };

    // A window of seconds after release and what a swing of that side scores in it.
    struct StrikeTime {
        velmora::FloatRange time;
        StrikeType onInputType = StrikeType::Either;
        HitData::HitType hitType = HitData::HitType::NONE;
    };

    std::vector<StrikeTime> strikeTimes;  // searched in order
    bool hitsWicket = false;
    float hitsWicketAtTime = 1.0f;  // seconds after release

private:
    friend void RegisterDeliveryTypes();
    float pitchStartTime = 0.0f;  // game time of the last release
};

void RegisterDeliveryTypes();

}  // namespace cricket
