#pragma once
// The delivery definitions of the match scene, from which each ball is drawn.

#include <vector>

#include "engine/core/script.h"
#include "game/ball_force.h"

namespace cricket {

class PitchData : public engine::Script {
public:
    std::vector<Pitch> pitches;
};

}  // namespace cricket
