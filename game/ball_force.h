#pragma once
// Launch definitions of the ball: where it starts, its velocity and the constant
// force it flies under. A Pitch (a delivery) adds the swing windows that decide what
// a swing at a given moment after release scores, and whether the ball goes on to
// hit the stumps. A Hit is the launch of a struck ball (its table is HitData).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/float_range.h"
#include "core/persistent_debug_line.h"
#include "engine/core/scene_object.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"
#include "game/hit_data.h"

namespace cricket {

class BallForce {
public:
    virtual ~BallForce() = default;

    std::string name;       // label in the editor
    bool simulate = false;  // editor button for the flight preview
    engine::Vector3 ballOrigin;    // world position of the ball at launch (Execute only)
    engine::Vector3 ballVelocity;  // world units per second at launch
    engine::Vector3 ballForce;     // constant force from launch on

    // The flight preview: the debug-line segment drawn in each frame of the last trace,
    // by seconds of game time since it began; a trace is running; a running trace is
    // asked to stop.
    std::map<float, velmora::PersistentDebugLine::SegmentHandle> lineSegments;
    bool simming = false;
    bool stopsim = false;

    // Places `ball` at ballOrigin, launches it (ExecuteForceOnly) and starts the
    // 3-second end of the ball on the library root, so it outlives its starter.
    virtual void Execute(engine::SceneObject& ball);
    // Sets the ball's rigid-body velocity and constant force (adding either part when
    // missing); nothing else of the body changes.
    virtual void ExecuteForceOnly(engine::SceneObject& ball);
    // Waits 3 seconds of game time, then ends the ball (GameManager::EndBowl) if it is
    // still the ball being bowled when it started: not one of a later match or scene.
    static engine::Routine EndBowlSoon();

    // The editor button `simulate`: nothing happens at run time (RunSimulate traces).
    void Simulate();
    // Traces this definition's flight with `ball`, a throw-away ball: launches it
    // (Execute), ends a trace of this definition that is running (waiting frame by frame
    // until it has), removes the old segments, then draws one segment per frame from the
    // ball's last position to its new one for 3 seconds of scaled game time (for ever at a
    // time scale of 0, or until stopsim), and destroys the ball's object. Ends early, with
    // a warning, when the ball is gone. The definition must outlive the routine: start it
    // on the component that holds the definition.
    engine::Routine RunSimulate(engine::Ref<engine::SceneObject> ball);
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

    // Launches the delivery and records the release time.
    void Execute(engine::SceneObject& ball) override;
    // The outcome of a swing of side `strike` now: the first window for that side (or
    // for Either) holding the time since the last release, ends included; NONE if none.
    HitData::HitType AttemptHit(StrikeType strike) const;
    // Game time of the last release (0 before the first).
    float PitchStartTime() const { return pitchStartTime; }

private:
    friend void RegisterDeliveryTypes();
    friend class GameManager;  // record the release when there is no ball to launch
    friend class NetsController;
    float pitchStartTime = 0.0f;  // game time of the last release
};

// The launch of a struck ball: from the position of the shot table's object, with
// its own velocity and force. The delivery's end-of-ball routine still ends the ball.
class Hit : public BallForce {
public:
    void ExecuteForceOnly(engine::SceneObject& ball) override;
};

void RegisterDeliveryTypes();

}  // namespace cricket
