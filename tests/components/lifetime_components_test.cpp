/*
 * Runs the small lifetime components in a real world, stepping frames and checking which objects
 * are gone, inactive or still there. The fixture registers the library's types and a counting
 * Probe, then gives the world a one-scene build list. The timings of SuicideOnStart are tried
 * through a scene file that LoadSuicide writes and loads, so its fields are in place before its
 * creation step; other tests add components in code. Engine refs turn false once their object is
 * destroyed, which is how removal is observed.
 */
#include <gtest/gtest.h>

#include "components/components_library.h"
#include "components/set_active_on_start.h"
#include "components/suicide_on_start.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "support/library_fixture.h"

namespace velmora {
namespace {

using engine::SceneObject;
using Timing = SuicideOnStart::Timing;
using Action = SuicideOnStart::Action;

// Counts the creation hooks and frames of its object.
struct Probe : engine::Script {
    // Static, so the count does not depend on an object still being there and carries on from one
    // load to the next; the test that reads it sets it to 0 before each load.
    static inline int created = 0;
    int updates = 0;
    void OnCreate() override { ++created; }
    void OnUpdate() override { ++updates; }
};

class Lifetime : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override {
        RegisterComponentTypes();
        engine::ReflectComponent<Probe>("Probe").Base<engine::Script>();
    }
    void SetUp() override {
        LibraryTest::SetUp();
        // Index 0 is the scene the DontDestroyOnLoad test switches to. LoadSuicide replaces this
        // list, so in its tests index 0 is the Doomed scene.
        world().SetBuildList({{"Next", WriteFile("next.json", R"({"objects": [{"name": "Fresh"}]})")}});
    }
    // A scene with one object carrying a Probe and a SuicideOnStart.
    SceneObject* LoadSuicide(Timing timing, Action action) {
        // Both tables are indexed by the enum's number, so their order has to match that of the
        // enumerators.
        static const char* timings[] = {"Creation", "FirstFrame", "PerFrame", "Enabled"};
        static const char* actions[] = {"Destroy", "Disable"};
        std::string scene = std::string(R"({"objects": [{"name": "Doomed", "components": [{"type": "Probe"},
            {"type": "SuicideOnStart", "fields": {"timing": ")") + timings[int(timing)] + R"(", "action": ")" +
                            actions[int(action)] + R"("}}]}]})";
        world().SetBuildList({{"Scene", WriteFile("scene.json", scene)}});
        // EXPECT rather than ASSERT, because a fatal gtest assertion returns no value and would
        // not compile here.
        EXPECT_TRUE(world().LoadSceneNow(0));
        for (SceneObject* object : world().RootObjects())
            if (object->Name() == "Doomed") return object;  // also when inactive or on its way out
        return nullptr;
    }
};

TEST_F(Lifetime, SuicideOnStartActsAtItsMoment) {
    struct Case {
        Timing timing;
        Action action;
        int updatesSeen;  // per-frame steps the object gets before it goes
    };
    for (Case c : {Case{Timing::Creation, Action::Destroy, 0}, Case{Timing::FirstFrame, Action::Destroy, 0},
                   Case{Timing::PerFrame, Action::Destroy, 1}, Case{Timing::Creation, Action::Disable, 0},
                   Case{Timing::FirstFrame, Action::Disable, 0}, Case{Timing::Enabled, Action::Disable, 0}}) {
        Probe::created = 0;
        SceneObject* object = LoadSuicide(c.timing, c.action);
        ASSERT_NE(object, nullptr);
        // The ref is taken before the frame runs, as the raw pointer must not be used once the
        // object is destroyed.
        engine::Ref<SceneObject> ref = object;
        EXPECT_EQ(Probe::created, 1) << "takes part in the creation step";
        StepFrames(1);
        if (c.action == Action::Destroy) {
            EXPECT_FALSE(ref) << int(c.timing);
        } else {
            ASSERT_TRUE(ref);
            EXPECT_FALSE(ref->ActiveSelf()) << int(c.timing);
            EXPECT_EQ(ref->GetComponent<Probe>()->updates, c.updatesSeen);
        }
    }
}

TEST_F(Lifetime, EnabledAndDisableUndoesEveryActivation) {
    SceneObject* object = LoadSuicide(Timing::Enabled, Action::Disable);
    StepFrames(1);
    object->SetActive(true);
    // No frame runs between the activation and this check, so the component has to switch the
    // object off again inside SetActive itself.
    EXPECT_FALSE(object->ActiveSelf());
    StepFrames(2);
    EXPECT_EQ(object->GetComponent<Probe>()->updates, 0);
}

TEST_F(Lifetime, GoActsWhateverTheTiming) {
    auto& object = SceneObject::Create("Manual");
    auto& s = object.AddComponent<SuicideOnStart>();
    s.timing = Timing::PerFrame;
    s.action = Action::Disable;
    // With PerFrame timing and no frame stepped, the disabling can come only from this call.
    s.Go();
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(Lifetime, SetActiveOnStartSwitchesBothListsInOrder) {
    auto& on = SceneObject::Create("On");
    on.SetActive(false);
    auto& off = SceneObject::Create("Off");
    auto& both = SceneObject::Create("Both");
    both.SetActive(false);
    auto& s = SceneObject::Create("Switch").AddComponent<SetActiveOnStart>();
    // "Both" stands in the two lists and must end inactive, which shows that setInactive is
    // applied last. The null entry has to be skipped.
    s.setActive = {&on, &both, nullptr};
    s.setInactive = {&off, &both};
    StepFrames(1);
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
    EXPECT_FALSE(both.ActiveSelf());
}

TEST_F(Lifetime, DontDestroyOnLoadKeepsTheWholeHierarchy) {
    auto& parent = SceneObject::Create("Parent");
    auto& child = SceneObject::Create("Child");
    child.GetTransform().SetParent(&parent.GetTransform());
    child.AddComponent<DontDestroyOnLoad>();
    auto& other = SceneObject::Create("Other");
    engine::Ref<SceneObject> p = &parent, c = &child, o = &other;
    // The component gets a frame to act before the load is requested; the load itself is carried
    // out in the next step.
    StepFrames(1);
    world().RequestSceneLoad(0);
    StepFrames(1);
    EXPECT_TRUE(p);
    EXPECT_TRUE(c);
    EXPECT_EQ(c->GetTransform().Parent(), &p->GetTransform());
    EXPECT_FALSE(o);
}

TEST_F(Lifetime, SetRenderQueueOfChildrenRaisesOnlyLowQueuesOnOwnMaterials) {
    auto& low = world().CreateAsset<engine::Material>("Low");
    low.RenderQueue(2000);
    auto& high = world().CreateAsset<engine::Material>("High");
    high.RenderQueue(3500);
    auto& root = SceneObject::Create("Board");
    auto child = [&](const char* name, engine::Material& m) -> engine::Renderer& {
        auto& object = SceneObject::Create(name);
        object.GetTransform().SetParent(&root.GetTransform());
        auto& r = object.AddComponent<engine::Renderer>();
        r.SharedMaterial(&m);
        return r;
    };
    engine::Renderer& a = child("A", low);
    engine::Renderer& b = child("B", high);
    auto& s = root.AddComponent<SetRenderQueueOfChildren>();
    s.ensureAbove = 3000;
    // The count falls from 2 to 0 in two frames, and the materials are changed in the frame after
    // that.
    s.waitFrames = 2;
    StepFrames(2);
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_EQ(s.waitFrames, 0);
    StepFrames(1);  // the third frame of its life
    ASSERT_TRUE(a.HasOwnMaterial());
    // The low queue ends at 2000 + 3000 = 5000, on a material of the renderer's own; 3500 already
    // lies above 3000 and stays.
    EXPECT_EQ(a.DrawnMaterial()->RenderQueue(), 5000);
    EXPECT_EQ(low.RenderQueue(), 2000) << "the shared material is not changed";
    EXPECT_FALSE(b.HasOwnMaterial());
    EXPECT_EQ(b.DrawnMaterial()->RenderQueue(), 3500);
}

}  // namespace
}  // namespace velmora
