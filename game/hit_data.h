#pragma once
// The shot outcomes of a swing. (The shot table that launches struck balls lives here
// too, with the match.)

#include <cstdint>

#include "engine/core/script.h"

namespace cricket {

class HitData : public engine::Script {
public:
    // The outcome of a swing; the value indexes the shot table, the name decides the scoring.
    enum class HitType : int32_t {
        sixRightBack = 0,
        sixLeftBack = 1,
        sixRightFront = 2,
        sixLeftFront = 3,
        fourRightWall = 4,
        fourLeftWall = 5,
        threeRight = 6,
        threeLeft = 7,
        twoRightFielder = 8,
        twoLeftFielder = 9,
        outLeft = 10,
        outRight = 11,
        outRight2 = 12,
        outLeft2 = 13,
        NONE = 14,
    };
};

}  // namespace cricket
