// The order of component hooks in a frame and on activation, deactivation and
// destruction; handles reading empty after destruction.

#include <gmock/gmock.h>

#include "support/engine_fixture.h"
#include "recorder.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the world frame by frame and reads the order of component hooks from the journal that
// Recorder components fill. A test usually builds a small hierarchy, clears the entries made
// during setup, steps some frames and compares what is left. The journal is shared between tests,
// so SetUp empties it. Other tests cover what surrounds the hooks: deferred destruction, handles
// that turn empty, reparenting, lookups and adding components by name. The last part checks which
// frame passes a component type takes part in.
class LifecycleTest : public EngineTest {
protected:
    void RegisterTypes() override { Recorder::Register(); }
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
    }
    Recorder& AddRecorder(SceneObject& object, std::string label) {
        auto& r = object.AddComponent<Recorder>();
        // The creation hooks already ran under the default label; rename them.
        for (auto& e : Journal())
            if (e.starts_with("R.")) e = label + e.substr(1);
        r.label = std::move(label);
        return r;
    }
};

TEST_F(LifecycleTest, AddingToAnActiveObjectCreatesAndEnablesAtOnceAndStartsNextFrame) {
    auto& object = SceneObject::Create("A");
    AddRecorder(object, "a");
    EXPECT_THAT(Journal(), ElementsAre("a.Create", "a.Enable"));
    Journal().clear();
    // 1/50 s: exactly one physics step in the frame.
    StepFrames(1, 0.02f);
    EXPECT_THAT(Journal(), ElementsAre("a.FirstFrame", "a.Physics", "a.Update", "a.AfterFrame"));
}

TEST_F(LifecycleTest, PhysicsStepsFollowGameTime) {
    auto& object = SceneObject::Create("A");
    auto& r = AddRecorder(object, "a");
    // This frame also uses up the FirstFrame hook and adds no game time, so the step counts below
    // start from a zero remainder.
    StepFrames(1, 0.0f);  // first frame, no physics step yet
    Journal().clear();
    StepFrames(1, 0.05f);  // 2.5 steps: two now, the half carries over
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.Physics"), 2);
    Journal().clear();
    StepFrames(1, 0.01f);  // 0.5 + 0.5: one more
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.Physics"), 1);
    Journal().clear();
    // At normal speed ten frames of 0.05 s would bring 25 physics steps. With game time stopped
    // none may run, however many frames pass.
    world().TimeScale(0.0f);
    StepFrames(10, 0.05f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.Physics"), 0);
    (void)r;
}

TEST_F(LifecycleTest, InactiveObjectGetsItsCreationHookWhenFirstActivated) {
    auto& parent = SceneObject::Create("P");
    parent.SetActive(false);
    auto& child = SceneObject::Create("C");
    child.GetTransform().SetParent(&parent.GetTransform());
    // The child's own active flag is still set, but its parent is inactive, so the component is
    // added without any hook running.
    AddRecorder(child, "c");
    StepFrames(2);
    EXPECT_THAT(Journal(), IsEmpty());
    parent.SetActive(true);
    // Both hooks are due inside SetActive itself, since no frame is stepped between the activation
    // and this check.
    EXPECT_THAT(Journal(), ElementsAre("c.Create", "c.Enable"));
}

TEST_F(LifecycleTest, DeactivationDisablesTheHierarchyAndReactivationEnablesItWithoutCreatingAgain) {
    auto& parent = SceneObject::Create("P");
    auto& child = SceneObject::Create("C");
    child.GetTransform().SetParent(&parent.GetTransform());
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    StepFrames(1);
    Journal().clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // Deactivating the parent changes only the child's effective state. Its own flag survives,
    // which is what lets it come back with the parent.
    EXPECT_TRUE(child.ActiveSelf());
    StepFrames(1);
    parent.SetActive(true);
    // The frame stepped while inactive leaves no entry. The parent comes before the child both on
    // the way down and on the way up, and neither Create nor FirstFrame appears a second time.
    EXPECT_THAT(Journal(), ElementsAre("p.Disable", "c.Disable", "p.Enable", "c.Enable"));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooksAndStartsOnlyWhenEnabled) {
    auto& object = SceneObject::Create("A");
    auto& r = AddRecorder(object, "a");
    // Disabled before any frame has run, so the component has had its creation hook but is still
    // owed FirstFrame.
    r.Enabled(false);
    Journal().clear();
    StepFrames(3);
    EXPECT_THAT(Journal(), IsEmpty());
    r.Enabled(true);
    // Keeps the per-frame entries out of the journal, while FirstFrame is still written, as the
    // expectation below shows.
    r.recordFrames = false;
    StepFrames(1);
    EXPECT_THAT(Journal(), ElementsAre("a.Enable", "a.FirstFrame"));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndDisablesFirst) {
    auto& parent = SceneObject::Create("P");
    auto& child = SceneObject::Create("C");
    child.GetTransform().SetParent(&parent.GetTransform());
    AddRecorder(parent, "p").recordFrames = false;
    AddRecorder(child, "c").recordFrames = false;
    StepFrames(1);
    Journal().clear();
    // The handles are taken while everything is alive. Destroying the parent alone has to empty
    // all three, including those to the child and to the child's component.
    Ref<SceneObject> parentRef = &parent;
    Ref<SceneObject> childRef = &child;
    Ref<Recorder> recorderRef = child.GetComponent<Recorder>();
    Destroy(parent);
    EXPECT_TRUE(parentRef) << "destruction is deferred to the end of the frame";
    EXPECT_THAT(Journal(), IsEmpty());
    StepFrames(1);
    // Both objects are disabled before either is destroyed, so a Disable hook can still count on
    // the rest of the hierarchy being there.
    EXPECT_THAT(Journal(), ElementsAre("p.Disable", "c.Disable", "p.Destroy", "c.Destroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_TRUE(recorderRef == nullptr);
    EXPECT_EQ(recorderRef.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    auto& object = SceneObject::Create("A");
    auto& r = AddRecorder(object, "a");
    r.recordFrames = false;
    // Destroyed before its first frame, the component never receives FirstFrame. Disable and
    // Destroy still pair up with the Enable and Create it had.
    Destroy(r);
    StepFrames(1);
    EXPECT_THAT(Journal(), ElementsAre("a.Create", "a.Enable", "a.Disable", "a.Destroy"));
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    // The one component left is the object's transform.
    EXPECT_EQ(object.Components().size(), 1u);
}

TEST_F(LifecycleTest, DelayedDestructionAndTheTransformRule) {
    auto& object = SceneObject::Create("A");
    Ref<SceneObject> ref = &object;
    Destroy(object, 0.5f);
    // After 0.4 s the delay of 0.5 s has not passed; the next 0.2 s brings the total to 0.6 s and
    // the handle must be empty.
    StepSeconds(0.4f);
    EXPECT_TRUE(ref);
    StepSeconds(0.2f);
    EXPECT_FALSE(ref);

    auto& other = SceneObject::Create("B");
    // The request is refused with an error and nothing is destroyed, so the object can still be
    // found after the frame that would have removed it.
    Destroy(other.GetTransform());
    StepFrames(1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot destroy the transform of 'B'; destroy the scene object instead"));
    EXPECT_NE(SceneObject::Find("B"), nullptr);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Adder : Script {
        bool added = false;
        void OnUpdate() override {
            // Without this guard each later frame would add another recorder and the second
            // expectation would see extra entries.
            if (added) return;
            added = true;
            auto& r = Owner().AddComponent<Recorder>();
            // The creation hooks have already run inside AddComponent, so their entries carry the
            // default label R and only later ones say late.
            r.label = "late";
            r.recordFrames = true;
        }
    };
    auto& object = SceneObject::Create("A");
    object.AddComponent<Adder>();
    StepFrames(1);
    // The recorder gets neither Update nor AfterFrame in the frame that added it, even though both
    // could still have followed.
    EXPECT_THAT(Journal(), ElementsAre("R.Create", "R.Enable"));
    Journal().clear();
    // A frame of zero length brings no physics step, so the Physics entry is absent from the
    // expected list.
    StepFrames(1, 0.0f);
    EXPECT_THAT(Journal(), ElementsAre("late.FirstFrame", "late.Update", "late.AfterFrame"));
}

TEST_F(LifecycleTest, HookErrorsAreLoggedAndTheFrameGoesOn) {
    struct Thrower : Script {
        void OnUpdate() override { throw InvalidOperation("boom"); }
    };
    // The error text expected below uses the name given here.
    Reflect<Thrower>("Thrower").Base<Script>();
    auto& object = SceneObject::Create("T");
    object.AddComponent<Thrower>();
    AddRecorder(object, "a");
    Journal().clear();
    StepFrames(1, 0.0f);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Thrower.OnUpdate on 'T' failed: boom"));
    // The exception ends only the hook that threw it. The recorder on the same object still gets
    // its Update, and the later passes of the frame still run.
    EXPECT_THAT(Journal(), ElementsAre("a.FirstFrame", "a.Update", "a.AfterFrame"));
}

TEST_F(LifecycleTest, ReparentingKeepsOrResetsTheWorldPlacement) {
    auto& a = SceneObject::Create("A");
    a.GetTransform().Position(Vector3{10, 0, 0});
    a.GetTransform().LocalScale(Vector3{2, 2, 2});
    auto& b = SceneObject::Create("B");
    b.GetTransform().Position(Vector3{11, 0, 0});
    b.GetTransform().SetParent(&a.GetTransform(), true);
    // With true the world position is kept and the local one is worked out from it: (11 - 10) / 2
    // = 0.5 under a parent at 10 with scale 2.
    EXPECT_NEAR(b.GetTransform().LocalPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.GetTransform().Position().x, 11.0f, 1e-5f);
    auto& c = SceneObject::Create("C");
    c.GetTransform().Position(Vector3{1, 0, 0});
    c.GetTransform().SetParent(&a.GetTransform(), false);
    // With false the local position of 1 is kept and the world position follows from the parent:
    // 10 + 2 * 1 = 12.
    EXPECT_NEAR(c.GetTransform().Position().x, 12.0f, 1e-5f);
    // A cycle is refused.
    a.GetTransform().SetParent(&b.GetTransform());
    // b is already a child of a, so the call would close a loop. It leaves a without a parent and
    // logs an error.
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(log.Contains("a child of its own descendant"));
}

TEST_F(LifecycleTest, FindsByNamePathTagAndType) {
    auto& a = SceneObject::Create("A");
    auto& b = SceneObject::Create("B");
    b.Tag("Ball");
    b.GetTransform().SetParent(&a.GetTransform());
    AddRecorder(b, "b");
    EXPECT_EQ(SceneObject::Find("B"), &b);
    // A path joins the names from parent to child with a slash.
    EXPECT_EQ(SceneObject::Find("A/B"), &b);
    EXPECT_EQ(SceneObject::FindWithTag("Ball"), &b);
    EXPECT_EQ(SceneObject::FindFirst<Recorder>(), b.GetComponent<Recorder>());
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(), b.GetComponent<Recorder>());
    // The search upwards begins at the object itself, so b's own transform is found before that of
    // its parent.
    EXPECT_EQ(b.GetComponentInParent<Transform>(), &b.GetTransform());
    // Inactive objects drop out of Find and of the default child search; passing true brings them
    // back in.
    b.SetActive(false);
    EXPECT_EQ(SceneObject::Find("B"), nullptr);
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(true), b.GetComponent<Recorder>());
    EXPECT_EQ(SceneObject::FindAll<Recorder>(true).size(), 1u);
}

TEST_F(LifecycleTest, AddingByTypeName) {
    auto& object = SceneObject::Create("A");
    EXPECT_NE(object.AddComponent("Recorder"), nullptr);
    EXPECT_EQ(object.AddComponent("Nope"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot add Nope to 'A': no such type"));
    // An object already has its transform, and asking for another one by name gives null.
    EXPECT_EQ(object.AddComponent("Transform"), nullptr);
    // Vector3 is a known type but not a component, so it gets a different error from an unknown
    // name such as Nope.
    EXPECT_EQ(object.AddComponent("Vector3"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot add Vector3 to 'A': it is not a component type"));
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// The hook is overridden under protected access here and under public access in PublicGui; the
// mask must come out right for both.
struct OnlyUpdates : Script {
protected:
    void OnUpdate() override {}
};
// Declares no hook of its own, so the mask has to take inherited overrides into account.
struct InheritsUpdates : OnlyUpdates {};
struct PublicGui : Script {
    void OnGui() override {}
};
// Ping is an ordinary method and not a frame hook, so the mask stays 0 and the type takes part in
// no pass.
struct Quiet : Script {
    void Ping() {}
};

TEST(FrameHooksTest, ATypeVisitsOnlyThePassesOfTheHooksItImplements) {
    // The masks are constant expressions, so a wrong one stops the build and the test has nothing
    // left to check when it runs.
    static_assert(Component::FrameHooksOf<OnlyUpdates>() == kHookUpdate);
    static_assert(Component::FrameHooksOf<InheritsUpdates>() == kHookUpdate);
    static_assert(Component::FrameHooksOf<PublicGui>() == kHookGui);
    static_assert(Component::FrameHooksOf<Quiet>() == 0);
    static_assert(Component::FrameHooksOf<Recorder>() == (kHookFirstFrame | kHookPhysicsStep | kHookUpdate | kHookAfterFrame));
    static_assert(Component::FrameHooksOf<Transform>() == 0);
    SUCCEED();
}

TEST_F(LifecycleTest, ComponentsMadeByNameKeepTheirHooks) {
    // ReflectComponent stores the hook mask as an annotation on the type, where it can be read
    // without knowing the C++ type at the call.
    ReflectComponent<OnlyUpdates>("OnlyUpdates").Base<Script>();
    const FrameHookMask* mask = TypeOf<OnlyUpdates>().Annotation<FrameHookMask>();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->mask, kHookUpdate);
    // Made by name, a recorder still gets every hook it implements.
    auto& object = SceneObject::Create("A");
    // Adding by name returns a base pointer. The cast holds because the type registered as
    // Recorder is the one created.
    auto* r = static_cast<Recorder*>(object.AddComponent("Recorder"));
    r->label = "n";
    Journal().clear();
    StepFrames(1, 0.02f);
    EXPECT_THAT(Journal(), ElementsAre("n.FirstFrame", "n.Physics", "n.Update", "n.AfterFrame"));
}

}  // namespace
}  // namespace engine::testing
