// The flight preview of a launch definition: a throw-away ball flies for 3 seconds of
// game time, one debug-line segment per frame joins its positions, and a second trace of
// the same definition ends the first before it draws.

#include <gmock/gmock.h>

#include <vector>

#include "core/persistent_debug_line.h"
#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/ball_force.h"
#include "game/game_types.h"
#include "support/engine_fixture.h"

namespace cricket {
namespace {

using engine::SceneObject;
using engine::Ref;
using Segment = velmora::PersistentDebugLine::SegmentHandle;

// Holds the definition and runs its traces, as the component that owns a definition does.
class DefinitionHolder : public engine::Script {
public:
    Pitch pitch;
};

// Each test runs traces on one holder made afresh in SetUp. The debug-line display is static state
// shared by the whole program, so it is cleared on both sides of a test; a leftover segment would
// break the check that the display holds exactly one.
class FlightPreviewTest : public engine::testing::EngineTest {
protected:
    static constexpr float kFrameSeconds = 0.25f;  // exact in binary: the keys add up exactly

    void RegisterTypes() override {
        RegisterGameTypes();
        engine::ReflectComponent<DefinitionHolder>("DefinitionHolder").Base<engine::Script>();
    }
    // The engine fixture comes up first, since the holder needs it to be created. With a velocity
    // of -8 along z and frames of 0.25 s, the ball moves 2 units a frame.
    void SetUp() override {
        EngineTest::SetUp();
        velmora::PersistentDebugLine::Clear();
        holder = &SceneObject::Create("Definitions").AddComponent<DefinitionHolder>();
        holder->pitch.name = "Yorker";
        holder->pitch.ballOrigin = {0, 2, 10};
        holder->pitch.ballVelocity = {0, 0, -8};
    }
    void TearDown() override {
        velmora::PersistentDebugLine::Clear();
        EngineTest::TearDown();
    }
    // Gravity is switched off so that the engine's own pull does not bend the path; the launch
    // values come from the definition.
    static Ref<SceneObject> NewBall() {
        SceneObject& object = SceneObject::Create("Preview ball");
        object.AddComponent<engine::SphereCollider>().radius = 0.1f;
        object.AddComponent<engine::RigidBody>().useGravity = false;
        return Ref<SceneObject>(object);
    }
    // The routine runs on the holder, not on the ball, so it can outlive the ball and report its
    // loss. It works up to its first wait inside this call, which is why tests can read simming
    // before stepping a frame.
    engine::RoutineHandle Trace(const Ref<SceneObject>& ball) { return holder->StartRoutine(holder->pitch.RunSimulate(ball)); }
    // The definition's segments in key order.
    std::vector<Segment> Drawn() const {
        std::vector<Segment> out;
        for (const auto& [t, s] : holder->pitch.lineSegments) out.push_back(s);
        return out;
    }
    // Looks in the global display rather than in lineSegments, so a segment dropped from one but
    // not the other is noticed.
    static bool Shown(const Segment& s) {
        const auto& all = velmora::PersistentDebugLine::Segments();
        return std::find(all.begin(), all.end(), s) != all.end();
    }

    // Not owned: the component belongs to its scene object, so the pointer is good only while the
    // test's scene lives.
    DefinitionHolder* holder = nullptr;
};

TEST_F(FlightPreviewTest, ATraceJoinsTheBallsPositionsFrameByFrameForThreeSecondsThenDestroysTheBall) {
    Ref<SceneObject> ball = NewBall();
    engine::RoutineHandle trace = Trace(ball);
    EXPECT_TRUE(holder->pitch.simming);
    StepFrames(11, kFrameSeconds);  // 2.75 s
    EXPECT_TRUE(trace.IsRunning());
    EXPECT_TRUE(ball);
    // The twelfth frame reaches 12 x 0.25 = 3 s; the thirteenth leaves room for the ball's
    // destruction to take effect.
    StepFrames(2, kFrameSeconds);
    EXPECT_FALSE(trace.IsRunning());
    EXPECT_FALSE(ball) << "the throw-away ball is destroyed";
    EXPECT_FALSE(holder->pitch.simming);

    std::vector<float> keys;
    for (const auto& [t, s] : holder->pitch.lineSegments) keys.push_back(t);
    // Twelve keys for twelve frames, and 3.0 itself is not among them. Exact comparison of floats
    // works here because multiples of 0.25 carry no rounding error.
    EXPECT_THAT(keys, ::testing::ElementsAre(0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.25f, 2.5f, 2.75f));
    const std::vector<Segment> drawn = Drawn();
    EXPECT_EQ(drawn.front()->from, holder->pitch.ballOrigin) << "the path starts where the definition launches";
    // The bound is written as i + 1 < size so that an empty path does not wrap the unsigned size
    // around. The last segment has no successor and is checked after the loop.
    for (size_t i = 0; i + 1 < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i]->to, drawn[i + 1]->from) << "segment " << i << " meets the next";
        EXPECT_LT(drawn[i]->to.z, drawn[i]->from.z) << "segment " << i << " follows the flight";
        EXPECT_TRUE(Shown(drawn[i]));
    }
    EXPECT_TRUE(Shown(drawn.back())) << "the segments stay on display after the trace";
}

TEST_F(FlightPreviewTest, AtATimeScaleOfZeroTheTraceNeverEnds) {
    // The trace measures scaled game time, so 40 frames of 0.25 s add nothing to its 3 seconds.
    engine::Time::TimeScale(0.0f);
    Ref<SceneObject> ball = NewBall();
    engine::RoutineHandle trace = Trace(ball);
    StepFrames(40, kFrameSeconds);  // 10 s of real time
    EXPECT_TRUE(trace.IsRunning());
    EXPECT_TRUE(ball);
    EXPECT_TRUE(holder->pitch.simming);
    // Every frame draws under the key 0; the segments it replaced are off the display.
    ASSERT_EQ(holder->pitch.lineSegments.size(), 1u);
    EXPECT_THAT(velmora::PersistentDebugLine::Segments(), ::testing::ElementsAre(Drawn().front()));
    // The time scale is static and is put back to normal for whatever runs next.
    engine::Time::TimeScale(1.0f);
}

TEST_F(FlightPreviewTest, ASecondTraceEndsTheFirstClearsItsPathAndDrawsItsOwn) {
    Ref<SceneObject> first = NewBall();
    engine::RoutineHandle firstTrace = Trace(first);
    StepFrames(4, kFrameSeconds);
    // The handles are copied because the second trace empties lineSegments, and the old ones are
    // needed later to ask the display about them.
    const std::vector<Segment> firstPath = Drawn();
    ASSERT_FALSE(firstPath.empty());

    Ref<SceneObject> second = NewBall();
    engine::RoutineHandle secondTrace = Trace(second);
    // The request is raised while the second trace starts, before a frame passes; the first trace
    // answers it on the next frame by ending.
    EXPECT_TRUE(holder->pitch.stopsim) << "the running trace is asked to stop";
    StepFrames(1, kFrameSeconds);
    EXPECT_FALSE(firstTrace.IsRunning());
    StepFrames(1, kFrameSeconds);  // the first ball's destruction ends with its frame
    EXPECT_FALSE(first) << "the first trace destroys its ball";
    EXPECT_TRUE(second);
    for (const Segment& s : firstPath) EXPECT_FALSE(Shown(s)) << "the old path is removed";
    // The flag has to be down again by now, or the second trace would obey the request it made
    // itself.
    EXPECT_FALSE(holder->pitch.stopsim);
    EXPECT_TRUE(holder->pitch.simming);

    // Two frames have already passed since the second trace was started, so this makes 14, or 3.5
    // s: enough for a full flight of 3 s plus the wait for the first trace.
    StepFrames(12, kFrameSeconds);
    EXPECT_FALSE(secondTrace.IsRunning());
    EXPECT_FALSE(second);
    EXPECT_EQ(holder->pitch.lineSegments.size(), 12u) << "a whole new path of 3 seconds";
    for (const Segment& s : Drawn()) EXPECT_TRUE(Shown(s));
}

TEST_F(FlightPreviewTest, ABallDestroyedMidTraceEndsItWithAWarning) {
    Ref<SceneObject> ball = NewBall();
    engine::RoutineHandle trace = Trace(ball);
    StepFrames(2, kFrameSeconds);
    // The ball is destroyed from outside, so the trace has to notice that its reference went empty
    // and still lower simming.
    engine::Destroy(ball.Get());
    StepFrames(2, kFrameSeconds);
    EXPECT_FALSE(trace.IsRunning());
    EXPECT_FALSE(holder->pitch.simming) << "a later trace can start at once";
    EXPECT_TRUE(log.Contains("Flight preview of 'Yorker': the ball was destroyed before the trace ended"));
    // An empty reference is reported without stepping a frame, so the check comes before the
    // routine's first wait.
    holder->StartRoutine(holder->pitch.RunSimulate(Ref<SceneObject>()));
    EXPECT_TRUE(log.Contains("Flight preview of 'Yorker': there is no ball to launch"));
}

}  // namespace
}  // namespace cricket
