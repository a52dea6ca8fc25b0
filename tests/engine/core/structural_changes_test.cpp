// Structural changes made from inside hooks, messages and routines while the engine
// walks its lists: nothing is skipped twice, nothing runs on a dead object, nothing
// crashes.

#include <gmock/gmock.h>

#include <map>

#include "support/engine_fixture.h"
#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/core/transform.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> events;
std::map<std::string, int> updates;  // per object name; survives the objects

class Busy : public Script {
public:
    Ref<SceneObject> victim;
    bool spawn = false;
    bool switchOffOnEnable = false;

    void Hit() {
        events.push_back(Owner().Name() + ".Hit");
        if (victim) Destroy(*victim);
        // Re-parenting and deactivating during a broadcast.
        GetTransform().SetParent(nullptr);
        Owner().SetActive(false);
    }

protected:
    void OnCreate() override {
        if (spawn) {
            auto& child = SceneObject::Create(Owner().Name() + "-child");
            child.GetTransform().SetParent(&GetTransform());
            child.AddComponent<Busy>();
        }
    }
    void OnEnable() override {
        events.push_back(Owner().Name() + ".Enable");
        if (switchOffOnEnable) {
            switchOffOnEnable = false;
            Owner().SetActive(false);
        }
    }
    void OnUpdate() override {
        ++updates[Owner().Name()];
        if (victim) {
            Destroy(*victim);
            victim = nullptr;
            // Components made during the pass run from the next pass on.
            SceneObject::Create("late").AddComponent<Busy>();
        }
    }
    void OnDestroy() override { events.push_back(Owner().Name() + ".Destroy"); }
};

class StructuralChangesTest : public EngineTest {
protected:
    void RegisterTypes() override { ReflectComponent<Busy>("Busy").Base<Script>().Method("Hit", &Busy::Hit); }
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
        updates.clear();
    }
};

TEST_F(StructuralChangesTest, DestroyingAnotherDuringUpdateAndCreatingOnesDuringThePass) {
    auto& a = SceneObject::Create("a").AddComponent<Busy>();
    auto& b = SceneObject::Create("b").AddComponent<Busy>();
    a.victim = &b.Owner();
    StepFrames(1);
    EXPECT_EQ(updates["b"], 0) << "b was destroyed earlier in the same pass: it gets no more hooks";
    EXPECT_EQ(SceneObject::Find("b"), nullptr);
    EXPECT_EQ(updates["late"], 0);
    StepFrames(1);
    EXPECT_EQ(updates["late"], 1);
    EXPECT_EQ(updates["a"], 2);
}

TEST_F(StructuralChangesTest, CreationHooksThatBuildChildrenAndEnableHooksThatSwitchOff) {
    auto& object = SceneObject::Create("p");
    object.SetActive(false);
    auto& p = object.AddComponent<Busy>();
    p.spawn = true;
    p.switchOffOnEnable = true;
    object.SetActive(true);  // OnCreate builds a child; OnEnable switches the object off again
    EXPECT_FALSE(object.ActiveSelf());
    ASSERT_EQ(object.GetTransform().ChildCount(), 1u);
    object.SetActive(true);
    StepFrames(2);
    // The child is made as a root (enabled), then parented under the object being
    // activated; the object then switches itself off and on again.
    EXPECT_THAT(events, ElementsAre("p-child.Enable", "p.Enable", "p.Enable", "p-child.Enable"));
}

TEST_F(StructuralChangesTest, ReceiversThatReparentDeactivateAndDestroyDuringABroadcast) {
    auto& root = SceneObject::Create("Root");
    std::vector<Busy*> kids;
    for (int i = 0; i < 3; ++i) {
        auto& kid = SceneObject::Create("k" + std::to_string(i));
        kid.GetTransform().SetParent(&root.GetTransform());
        kids.push_back(&kid.AddComponent<Busy>());
    }
    kids[0]->victim = &kids[2]->Owner();
    events.clear();
    root.Broadcast("Hit");
    // k2 was asked to be destroyed by k0 before its turn: it hears nothing.
    EXPECT_THAT(events, ElementsAre("k0.Hit", "k1.Hit"));
    EXPECT_EQ(root.GetTransform().ChildCount(), 1u);
    StepFrames(1);
    EXPECT_THAT(events, ElementsAre("k0.Hit", "k1.Hit", "k2.Destroy"));
    EXPECT_EQ(root.GetTransform().ChildCount(), 0u);
}

TEST_F(StructuralChangesTest, ARoutineThatDestroysItsOwnObjectEndsCleanly) {
    auto& s = SceneObject::Create("s").AddComponent<Busy>();
    int steps = 0;
    auto selfDestruct = [](Busy& b, int* steps) -> Routine {
        ++*steps;
        co_await NextFrame();
        ++*steps;
        Destroy(b.Owner());
        co_await NextFrame();
        ++*steps;  // never: the object is gone
    };
    RoutineHandle h = s.StartRoutine(selfDestruct(s, &steps));
    StepFrames(4);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_THAT(events, ElementsAre("s.Enable", "s.Destroy"));
}

TEST_F(StructuralChangesTest, DestroyingEverythingFromOneComponentAndTheWorldEnding) {
    for (int i = 0; i < 20; ++i) {
        auto& object = SceneObject::Create("G" + std::to_string(i));
        object.AddComponent<Busy>();
        if (i > 0) object.GetTransform().SetParent(&SceneObject::Find("G" + std::to_string(i - 1))->GetTransform());
    }
    StepFrames(1);
    Destroy(*SceneObject::Find("G10"));
    Destroy(*SceneObject::Find("G5"));  // takes G10 along: destroying both is fine
    StepFrames(1);
    EXPECT_EQ(world().ObjectCount(), 5u);
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.ends_with(".Destroy"); }),
              15);
}

}  // namespace
}  // namespace engine::testing
