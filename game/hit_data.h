#pragma once
// The shot outcomes of a swing and the shot table that launches struck balls: one
// Hit per outcome, started from the position of the table's scene object.

#include <cstdint>
#include <vector>

#include "engine/core/ref_traits.h"
#include "engine/core/script.h"

namespace cricket {

class Ball;
class Hit;  // game/ball_force.h, included at the end of this header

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

    // The live instance, set when it is created; empty once it is gone.
    static inline engine::Ref<HitData> single;

    engine::Ref<Ball> ballTemplate;  // a ball for the editor's previews; not read in play
    bool nothing = false;            // carries the editor button "Sim All"
    std::vector<Hit> hits;           // one launch per outcome, indexed by HitType 0-13

    HitData();
    ~HitData() override;

    // The launch of `type` in the live table; nullptr (with an error on the log) when
    // there is no live table or it has no entry for `type`.
    static Hit* HitForType(HitType type);
    // The editor's "Sim All" button: nothing happens in play.
    void SimulateAll();
    // Steps through the table with a 0.2-second wait per entry.
    engine::Routine SimAll();

    // The name of an outcome ("sixLeftFront", "NONE"); empty for a value outside the list.
    static const char* NameOf(HitType type);

protected:
    void OnCreate() override;
};

}  // namespace cricket

#include "game/ball_force.h"
