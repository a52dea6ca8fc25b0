// The developer overlay in a headless world with input, graphics and the GUI: hidden it
// takes nothing, F3 shows it with the timings of the frame's phases, and its "Trace"
// buttons run the flight preview of the scene's definitions with a throw-away ball.

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/dev_overlay.h"
#include "core/persistent_debug_line.h"
#include "devtools/profilator.h"
#include "engine/core/scene_object.h"
#include "engine/gui/gui_system.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/graphics.h"
#include "frontend/frontend_types.h"
#include "game/game_types.h"
#include "game/pitch_data.h"
#include "support/engine_fixture.h"

namespace cricket::demo {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Each row is parsed on its own. The empty command line shows that the overlay is off by default,
// and the last row that --dev still counts between other options, one of which takes a value.
TEST(DevOverlayCommandLine, DevStartsTheOverlayShownAndIsOffByDefault) {
    struct Case {
        std::vector<std::string> args;
        bool dev;
    } cases[] = {{{}, false}, {{"--dev"}, true}, {{"--headless", "--dev", "--scene", "3"}, true}};
    for (const Case& c : cases) {
        std::string error;
        auto o = ParseCommandLine(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->dev, c.dev) << ::testing::PrintToString(c.args);
    }
    // The trailing space ties the match to the option itself, so a longer name that merely begins
    // with --dev would not satisfy it.
    EXPECT_THAT(HelpText(), HasSubstr("--dev "));
}

class DevOverlayTest : public engine::testing::EngineTest {
protected:
    // The drawing size is also the frame of reference for every pointer position below: Point and
    // Click flip y with kHeight, and the panel is looked for 200 in from kWidth. The Trace
    // button's position is a literal that holds for this size only.
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void RegisterTypes() override {
        RegisterGameTypes();
        RegisterFrontendTypes();
        RegisterDevOverlayTypes();
    }
    // The profiles and the debug lines are static, so they outlive a test's world. They are
    // cleared before the test too, or timings left by an earlier one would break the check that a
    // hidden overlay measures nothing.
    void SetUp() override {
        EngineTest::SetUp();
        velmora::Profilator::profiles.clear();
        velmora::PersistentDebugLine::Clear();
        input = &world().AddSubsystem<engine::InputSystem>();
        graphics = &world().AddSubsystem<engine::Graphics>(engine::BackendKind::Headless, engine::GraphicsOptions{kWidth, kHeight, "overlay"});
        world().AddSubsystem<engine::GuiSystem>();
    }
    // The statics are emptied here as well, so that later tests in the same process find no
    // timings or lines from this one.
    void TearDown() override {
        velmora::Profilator::profiles.clear();
        velmora::PersistentDebugLine::Clear();
        EngineTest::TearDown();
    }
    // The press and the release get a frame each, so a second call is a new press and not a key
    // still held. Two frames have run when it returns, which matters to the tests that count
    // measurements.
    void PressToggle() {
        input->Queue(engine::InputEvent::KeyDown(DevOverlay::kToggleKey));
        StepFrames(1);
        input->Queue(engine::InputEvent::KeyUp(DevOverlay::kToggleKey));
        StepFrames(1);
    }
    // Moves the pointer to a GUI point (top-left origin).
    void Point(float x, float y) {
        // Input events count y from the bottom while the GUI counts from the top, hence the flip:
        // the GUI point (1080, 200) is queued as (1080, 520).
        input->Queue(engine::InputEvent::MouseMove({x, kHeight - y}));
        StepFrames(2);
    }
    // Takes a GUI point as Point does. The move is queued ahead of the press in the same frame, so
    // the button goes down at the new place, and the release follows one frame later.
    void Click(float x, float y) {
        input->Queue(engine::InputEvent::MouseMove({x, kHeight - y}));
        input->Queue(engine::InputEvent::KeyDown(engine::KeyCode::MouseLeft));
        StepFrames(1);
        input->Queue(engine::InputEvent::KeyUp(engine::KeyCode::MouseLeft));
        StepFrames(1);
    }
    static std::vector<std::string> Measured() {
        std::vector<std::string> names;
        for (const auto& [name, stats] : velmora::Profilator::profiles) names.push_back(name);
        return names;
    }
    // A delivery table with one definition, as the match scene has.
    PitchData& Deliveries() {
        // The scene object holds the component, so the returned reference is good only while that
        // object lives.
        PitchData& data = engine::SceneObject::Create("Deliveries").AddComponent<PitchData>();
        Pitch p;
        p.name = "Short ball";
        p.ballOrigin = {0, 2, 1};
        p.ballVelocity = {0, 1, 20};
        // The vector keeps a copy of p, so the tests must reach the definition as data.pitches[0].
        // Adding another pitch later could move it and leave references to it dangling.
        data.pitches.push_back(p);
        return data;
    }

    // Borrowed from the world, which holds the subsystems; set anew in each SetUp and not to be
    // deleted here.
    engine::InputSystem* input = nullptr;
    engine::Graphics* graphics = nullptr;
};

// Point runs two frames, so the empty profiles at the end speak for frames that really ran, not
// for a world that never stepped.
TEST_F(DevOverlayTest, HiddenItMeasuresNothingAndLeavesThePointerToTheGame) {
    DevOverlay& overlay = DevOverlay::Install(false);
    EXPECT_EQ(&DevOverlay::Install(false), &overlay) << "one overlay";
    Point(kWidth - 200.0f, 200.0f);  // where the panel would be
    EXPECT_FALSE(overlay.visible);
    EXPECT_FALSE(world().HasPhaseObserver());
    EXPECT_FALSE(engine::GuiSystem::WantsPointer());
    EXPECT_TRUE(velmora::Profilator::profiles.empty());
}

TEST_F(DevOverlayTest, TheToggleKeyShowsThePanelWithTheTimingsOfEveryPhaseAndHidesIt) {
    DevOverlay& overlay = DevOverlay::Install(false);
    PressToggle();
    EXPECT_TRUE(overlay.visible);
    EXPECT_TRUE(world().HasPhaseObserver());
    StepFrames(3);
    // The names are the keys under which the phases are measured, so renaming a phase means
    // changing this list too.
    for (const char* phase : {"Input", "First frame", "Physics step", "Update", "Routines", "After frame", "Drawing",
                              "GUI", "End of frame routines", "End of frame"})
        EXPECT_THAT(Measured(), Contains(phase));
    // A lower bound, because the frames inside PressToggle may have been measured besides the
    // three stepped here.
    EXPECT_GE(velmora::Profilator::profiles.at("Input").count, 3);
    Point(kWidth - 200.0f, 200.0f);
    EXPECT_TRUE(engine::GuiSystem::WantsPointer()) << "the panel takes the pointer over it";

    PressToggle();
    EXPECT_FALSE(overlay.visible);
    EXPECT_FALSE(world().HasPhaseObserver());
    // Hiding keeps the old timings, so the test compares counts instead of expecting an empty
    // table. The count is read after both frames of PressToggle, which leaves the switching itself
    // out of the comparison.
    const int runs = velmora::Profilator::profiles.at("Input").count;
    StepFrames(3);
    EXPECT_EQ(velmora::Profilator::profiles.at("Input").count, runs) << "hidden, it measures nothing";
    Point(kWidth - 200.0f, 200.0f);
    EXPECT_FALSE(engine::GuiSystem::WantsPointer());
}

// Both ways of changing scene are covered: LoadSceneNow at once, and RequestSceneLoad, which is
// given frames to take effect. Comparing addresses afterwards proves that the same overlay
// survived, not that a new one took its place.
TEST_F(DevOverlayTest, ShownFromTheStartItLivesAcrossSceneLoads) {
    DevOverlay& overlay = DevOverlay::Install(true);
    EXPECT_TRUE(overlay.visible);
    const std::string scene = R"({"objects": [{"name": "Empty"}]})";
    world().SetBuildList({{"A", WriteFile("a.json", scene)}, {"B", WriteFile("b.json", scene)}});
    ASSERT_TRUE(world().LoadSceneNow(0));
    StepFrames(1);
    world().RequestSceneLoad(1);
    StepFrames(2);
    EXPECT_EQ(world().CurrentSceneIndex(), 1);
    ASSERT_EQ(DevOverlay::Current(), &overlay);
    EXPECT_TRUE(world().HasPhaseObserver());
    // The overlay goes with its owner, so the reference must not be used after this; only the
    // world is asked from here on.
    engine::Destroy(&overlay.Owner());
    StepFrames(1);
    EXPECT_FALSE(world().HasPhaseObserver()) << "a destroyed overlay gives the observer back";
}

TEST_F(DevOverlayTest, TraceFliesAThrowAwayBallAndDrawsItsPathUntilItDestroysIt) {
    PitchData& data = Deliveries();
    engine::RoutineHandle trace = DevOverlay::Trace(data, data.pitches[0]);
    // The trace is running and its ball exists before any frame is stepped, so both can be checked
    // straight after the call.
    ASSERT_TRUE(trace.IsRunning());
    engine::SceneObject* ball = engine::SceneObject::Find("Flight Preview Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_NE(ball->GetComponent<engine::SphereCollider>(), nullptr);
    EXPECT_NE(ball->GetComponent<engine::RigidBody>(), nullptr);
    StepFrames(20);
    EXPECT_FALSE(velmora::PersistentDebugLine::Segments().empty());
    // Together with the 20 frames above, this is time enough for the trace to finish and remove
    // its ball by itself.
    StepSeconds(3.2f);
    EXPECT_FALSE(trace.IsRunning());
    EXPECT_EQ(engine::SceneObject::Find("Flight Preview Ball"), nullptr);
    // The preview can still be looked up once the trace has ended. It is an object apart from the
    // definition, and it holds the drawn segments.
    const BallForce* preview = DevOverlay::PreviewOf(data, data.pitches[0]);
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->simming);
    EXPECT_FALSE(preview->lineSegments.empty()) << "the path stays drawn";
}

// A trace in play leaves the match alone: no end of the ball is scheduled and the delivery
// keeps its release time.
TEST_F(DevOverlayTest, TracingDuringPlayNeitherEndsABallNorMovesTheRelease) {
    PitchData& data = Deliveries();
    // The clock moves on before the release time is read, so a trace that reset it to the current
    // time would show up as a difference.
    StepSeconds(0.5f);
    const float released = data.pitches[0].PitchStartTime();
    ASSERT_TRUE(DevOverlay::Trace(data, data.pitches[0]));
    StepSeconds(3.5f);
    EXPECT_FLOAT_EQ(data.pitches[0].PitchStartTime(), released);
    EXPECT_FALSE(data.pitches[0].simming) << "the definition itself never traces";
    EXPECT_TRUE(data.pitches[0].lineSegments.empty());
    EXPECT_EQ(engine::SceneObject::Find("Velmora"), nullptr) << "no end of the ball was scheduled on the library root";
}

// A refusal comes back as a handle that tests false. The expected log line quotes the names given
// in Deliveries(), so changing either name there breaks this test.
TEST_F(DevOverlayTest, TraceOnAnInactiveHolderIsRefusedWithoutABall) {
    PitchData& data = Deliveries();
    data.Owner().SetActive(false);
    EXPECT_FALSE(DevOverlay::Trace(data, data.pitches[0]));
    EXPECT_TRUE(log.Contains("Developer overlay: cannot trace 'Short ball': its PitchData on 'Deliveries' is inactive"));
    EXPECT_EQ(engine::SceneObject::Find("Flight Preview Ball"), nullptr);
}

// The click goes through the whole input and GUI path, and the preview's simming flag shows that
// it hit. A change to the panel's layout or to the number of phase rows moves the button and fails
// the test at the null check.
TEST_F(DevOverlayTest, TheTraceButtonOfADeliveryStartsItsPreview) {
    PitchData& data = Deliveries();
    DevOverlay::Install(true);
    StepFrames(4);  // the rows and the right-aligned buttons settle
    // The button at the right end of the delivery's row, below the ten phases' rows.
    Click(1222.0f, 486.0f);
    const BallForce* preview = DevOverlay::PreviewOf(data, data.pitches[0]);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->simming);
}

}  // namespace
}  // namespace cricket::demo
