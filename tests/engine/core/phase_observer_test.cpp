// The frame's phases as a phase observer sees them: their order, what runs inside each,
// and an observer that goes away in the middle of a frame.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/routine.h"
#include "engine/core/script.h"
#include "recorder.h"
#include "support/engine_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Starts a routine that notes each of its resumptions.
class RoutineStarter : public Script {
public:
    void Begin() { StartRoutine(Run()); }

private:
    Routine Run() {
        while (true) {
            Journal().push_back("routine");
            co_await NextFrame{};
        }
    }
};

// Takes the world's phase observer away from inside the frame.
class ObserverRemover : public Script {
protected:
    void OnUpdate() override { World::Current().SetPhaseObserver({}); }
};

class PhaseObserverTest : public EngineTest {
protected:
    void RegisterTypes() override {
        Recorder::Register();
        ReflectComponent<RoutineStarter>("RoutineStarter").Base<Script>();
        ReflectComponent<ObserverRemover>("ObserverRemover").Base<Script>();
    }
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
    }
    // Notes "+name" and "-name" in the shared journal, between the components' notes.
    void Observe() {
        world().SetPhaseObserver([](const char* phase, bool begin) {
            Journal().push_back((begin ? "+" : "-") + std::string(phase));
        });
    }
};

TEST_F(PhaseObserverTest, EveryPhaseOpensAndClosesInFrameOrderAroundItsHooks) {
    auto& object = SceneObject::Create("A");
    object.AddComponent<Recorder>().label = "a";
    object.AddComponent<RoutineStarter>().Begin();
    StepFrames(1, 0.02f);  // the first frame and its start hooks are behind us
    Journal().clear();
    Observe();
    StepFrames(1, 0.04f);  // two physics steps
    EXPECT_THAT(Journal(), ElementsAreArray<std::string>({
                               "+Input", "-Input", "+First frame", "-First frame",
                               "+Physics step", "a.Physics", "-Physics step",
                               "+Physics step", "a.Physics", "-Physics step",
                               "+Update", "a.Update", "-Update", "+Routines", "routine", "-Routines",
                               "+After frame", "a.AfterFrame", "-After frame", "+Drawing", "-Drawing",
                               "+GUI", "-GUI", "+End of frame routines", "-End of frame routines",
                               "+End of frame", "-End of frame"}));
}

TEST_F(PhaseObserverTest, NoObserverByDefaultAndRemovingOneStopsTheCalls) {
    EXPECT_FALSE(world().HasPhaseObserver());
    Observe();
    EXPECT_TRUE(world().HasPhaseObserver());
    world().SetPhaseObserver({});
    StepFrames(2);
    EXPECT_THAT(Journal(), ElementsAre());
}

TEST_F(PhaseObserverTest, AnObserverRemovedDuringAPhaseIsNotCalledAtItsEnd) {
    SceneObject::Create("A").AddComponent<ObserverRemover>();
    StepFrames(1, 0.0f);
    Observe();
    StepFrames(1, 0.0f);  // no physics step at a delta of 0
    EXPECT_THAT(Journal(), ElementsAre("+Input", "-Input", "+First frame", "-First frame", "+Update"));
    EXPECT_FALSE(world().HasPhaseObserver());
}

}  // namespace
}  // namespace engine::testing
