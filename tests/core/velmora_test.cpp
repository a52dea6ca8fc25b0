/*
 * Exercises the library's root object, the component base class with the visual effects attached
 * below it, and the annotations that find members by name. The root and effect tests act first and
 * then step frames or seconds, since much of what they check happens as time passes. Effects start
 * as children of an object and are let go when it is disabled or destroyed, after which they run
 * out their own time. The annotation tests register small structs and query them through the
 * registry, without stepping the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/annotations.h"
#include "engine/reflect/containers.h"
#include "core/velmora.h"
#include "core/vfx.h"
#include "engine/core/scheduler.h"
#include "engine/os/screen.h"
#include "support/library_fixture.h"

namespace velmora {
namespace {

using engine::SceneObject;

class LibraryRoot : public testing::LibraryTest {};

TEST_F(LibraryRoot, IsCreatedOnceAndKeptAcrossLoads) {
    Velmora& root = Velmora::Instance();
    // The addresses are compared, so a second call must give back the same object and not an equal
    // one.
    EXPECT_EQ(&Velmora::Instance(), &root);
    EXPECT_EQ(root.Owner().Name(), "Velmora");
    EXPECT_EQ(root.Owner().Scene(), engine::kKeptScene);
}

TEST_F(LibraryRoot, ScreenSizeChangeIsAnnouncedOncePerChange) {
    int raised = 0;
    Velmora::onScreenSizeChanged += Velmora::Empty([&] { ++raised; });
    StepFrames(3);
    EXPECT_EQ(raised, 0) << "the first frame records the size without raising";
    engine::Screen::SetSize(720, 1280);
    StepFrames(3);
    EXPECT_EQ(raised, 1);
    engine::Screen::SetSize(1280, 720);
    // Two changes fall between frames, yet raised grows by just one: the size is compared once per
    // frame, and the 1280x720 in between is never noticed.
    engine::Screen::SetSize(800, 600);
    StepFrames(1);
    EXPECT_EQ(raised, 2);
}

TEST_F(LibraryRoot, ScreenSizeChangeWithoutSubscribersIsOnlyRecorded) {
    Velmora::Instance();
    StepFrames(1);
    engine::Screen::SetSize(640, 480);
    StepFrames(1);
    int raised = 0;
    // Subscribing comes after the frame that took in 640x480. The new size is already recorded by
    // then, so a late subscriber isn't told about an old change.
    Velmora::onScreenSizeChanged += Velmora::Empty([&] { ++raised; });
    StepFrames(2);
    EXPECT_EQ(raised, 0);
}

TEST_F(LibraryRoot, SubscriberThatLeavesDuringTheRaiseDoesNotDisturbIt) {
    std::vector<int> calls;
    // Declared before first because first's lambda captures it by reference and removes it by that
    // same object.
    Velmora::Empty second([&] { calls.push_back(2); });
    Velmora::Empty first([&] {
        calls.push_back(1);
        Velmora::onScreenSizeChanged -= second;
    });
    Velmora::onScreenSizeChanged += first;
    Velmora::onScreenSizeChanged += second;
    StepFrames(1);
    engine::Screen::SetSize(100, 100);
    StepFrames(1);
    // second still runs in the raise during which first removed it. The raise works from the
    // subscribers as they stood when it began, so a removal takes effect from the next raise.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

// Waits before each increment, so the counter grows by one for each frame resumed and not at the
// start. The caller's int must outlive the routine, which keeps only a pointer to it.
engine::Routine CountFrames(int* counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame{};
        ++*counter;
    }
}

TEST_F(LibraryRoot, FloatingRoutineOutlivesItsCallerAndSceneLoads) {
    world().SetBuildList({{"Empty", WriteFile("empty.json", R"({"objects": []})")}});
    ASSERT_TRUE(world().LoadSceneNow(0));
    auto& caller = SceneObject::Create("Caller");
    int counter = 0;
    // The caller isn't passed in, so nothing ties the routine to that object or to the scene about
    // to be replaced.
    auto handle = Velmora::StartFloatingCoroutine(CountFrames(&counter, 10));
    engine::Destroy(caller);
    // 2 frames here and 3 after the load request make 5, fewer than the 10 the routine waits for,
    // so it must still be running. The 10 after that take it past its end, and the counter stays
    // at 10.
    StepFrames(2);
    world().RequestSceneLoad(0);
    StepFrames(3);
    EXPECT_TRUE(handle.IsRunning());
    StepFrames(10);
    EXPECT_EQ(counter, 10);
    EXPECT_FALSE(handle.IsRunning());
}

// Adds nothing to VelmoraBehaviour, so what the tests see on it comes from the base class.
class Cached : public VelmoraBehaviour {};

class BaseComponent : public testing::LibraryTest {
    void RegisterMoreTypes() override { engine::ReflectComponent<Cached>("Cached").Base<VelmoraBehaviour>(); }
};

TEST_F(BaseComponent, CachesItsOwnParts) {
    auto& plain = SceneObject::Create("Plain");
    auto& c = plain.AddComponent<Cached>();
    EXPECT_EQ(c.tx.Get(), &plain.GetTransform());
    EXPECT_FALSE(c.rb);
    EXPECT_FALSE(c.rb2);
    EXPECT_FALSE(c.rt);

    auto& ui = SceneObject::Create("Panel", true);
    // The body has to be added before Cached, which looks up its neighbours once, when it is
    // created. The RigidBody2D added afterwards shows the other case: rb2 stays empty.
    auto& body = ui.AddComponent<engine::RigidBody>();
    auto& cached = ui.AddComponent<Cached>();
    EXPECT_EQ(cached.rb.Get(), &body);
    EXPECT_EQ(cached.rt.Get(), ui.GetRectangleTransform());
    ui.AddComponent<engine::RigidBody2D>();
    EXPECT_FALSE(cached.rb2) << "not refreshed after creation";
}

struct EffectsFixture {
    SceneObject* parent;
    VFX* first;
    VFX* second;
    VFX* sleeping;
};

// Builds a parent with three child effects that each last 1 second, the third one inactive. The
// parent carries a Cached because the base class is what lets the effects go.
EffectsFixture MakeEffects() {
    auto& parent = SceneObject::Create("Batter");
    parent.AddComponent<Cached>();
    parent.GetTransform().Position({5, 0, 0});
    auto make = [&](const char* name, bool active = true) -> VFX& {
        auto& object = SceneObject::Create(name);
        // The object is made inactive before VFX is added, so the sleeping effect has never been
        // active.
        object.SetActive(active);
        // With false the child keeps its local placement, so its zero offset puts it at the
        // parent's (5,0,0). The disabling test relies on that position.
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        auto& v = object.AddComponent<VFX>();
        v.destroyAfterTime = 1.0f;
        return v;
    };
    VFX& a = make("Dust");
    VFX& b = make("Sparks");
    VFX& c = make("Sleeping", false);
    return {&parent, &a, &b, &c};
}

TEST_F(BaseComponent, DisablingHandsActiveEffectsOverToThemselves) {
    EffectsFixture f = MakeEffects();
    // Refs are used because they test false once their object is destroyed, whereas the raw
    // pointers in f would be left dangling.
    engine::Ref<SceneObject> dust = &f.first->Owner(), sparks = &f.second->Owner(), sleeping = &f.sleeping->Owner();
    f.parent->SetActive(false);
    EXPECT_EQ(dust->GetTransform().Parent(), nullptr);
    EXPECT_EQ(sparks->GetTransform().Parent(), nullptr);
    EXPECT_EQ(dust->GetTransform().Position(), engine::Vector3(5, 0, 0)) << "keeps its world placement";
    EXPECT_TRUE(dust->ActiveInHierarchy());
    // The inactive effect isn't handed over. It stays under the parent, its time doesn't run, and
    // it is still there after the 1.2 seconds that remove the other two.
    EXPECT_EQ(sleeping->GetTransform().Parent(), &f.parent->GetTransform());
    StepSeconds(1.2f);
    EXPECT_FALSE(dust);
    EXPECT_FALSE(sparks);
    EXPECT_TRUE(sleeping);
}

TEST_F(BaseComponent, EffectsOutliveADestroyedParent) {
    EffectsFixture f = MakeEffects();
    engine::Ref<SceneObject> dust = &f.first->Owner(), sleeping = &f.sleeping->Owner();
    engine::Ref<SceneObject> parent = f.parent;
    engine::Destroy(*f.parent);
    StepFrames(1);
    EXPECT_FALSE(parent);
    // An ASSERT, since the next line goes through the reference and must not run if the effect
    // went down with its parent.
    ASSERT_TRUE(dust);
    EXPECT_TRUE(dust->ActiveInHierarchy());
    EXPECT_FALSE(sleeping) << "an inactive effect goes with its parent";
    StepSeconds(1.2f);
    EXPECT_FALSE(dust);
}

// A bowler carrying a particle trail whose particles live 3 seconds.
struct Trail {
    SceneObject& parent;
    SceneObject& fx;
    engine::ParticleSystem& emitter;
    ParticleVFX& effect;
};

Trail MakeTrail() {
    auto& parent = SceneObject::Create("Bowler");
    parent.AddComponent<Cached>();
    auto& fx = SceneObject::Create("Trail");
    fx.GetTransform().SetParent(&parent.GetTransform());
    auto& emitter = fx.AddComponent<engine::ParticleSystem>();
    // Must be set before ParticleVFX is added: the effect takes its destroyAfterTime from the
    // emitter, and a later test expects 3 seconds right after this function returns.
    emitter.startLifetime = 3.0f;
    auto& effect = fx.AddComponent<ParticleVFX>();
    return {parent, fx, emitter, effect};
}

TEST_F(BaseComponent, ParticleEffectOfADestroyedParentStopsEmittingForGood) {
    auto [parent, fx, emitter, effect] = MakeTrail();
    // fx is a plain reference and can't tell whether its object still exists, so the Ref is what
    // gets tested after the destruction.
    engine::Ref<SceneObject> trail = &fx;
    engine::Destroy(parent);
    StepFrames(1);
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(emitter.EmissionEnabled()) << "let go once, not enabled again";
    // 2.8 seconds is short of the 3 second particle lifetime, and 0.4 more makes 3.2, which is
    // past it. The two checks bracket the moment of removal without depending on one exact frame.
    StepSeconds(2.8f);
    EXPECT_TRUE(trail);
    StepSeconds(0.4f);
    EXPECT_FALSE(trail);
}

TEST_F(BaseComponent, ParticleEffectStopsEmittingAndLivesAsLongAsItsParticles) {
    auto [parent, fx, emitter, effect] = MakeTrail();
    EXPECT_FLOAT_EQ(effect.destroyAfterTime, 3.0f);
    EXPECT_TRUE(emitter.IsPlaying());
    engine::Ref<SceneObject> trail = &fx;
    // No frame is stepped before the next checks, so emission stops and the trail is unparented
    // within this call.
    parent.SetActive(false);
    EXPECT_FALSE(emitter.EmissionEnabled());
    EXPECT_EQ(fx.GetTransform().Parent(), nullptr);
    StepSeconds(2.9f);
    EXPECT_TRUE(trail);
    StepSeconds(0.2f);
    EXPECT_FALSE(trail);
}

// --- annotations -------------------------------------------------------------

enum class Mode { Walk, Run, Fly };

// names is a vector, but Names() returns an empty engine::List, which gives the tests a member of
// the wrong container type. both is false here, so that the true from EditedMore's property of the
// same name can be told apart.
struct Edited {
    bool moving = true;
    Mode mode = Mode::Run;
    int clicks = 0;
    std::vector<std::string> choices{"a", "b"};
    std::vector<std::string> names{"x"};
    bool both = false;
    std::vector<std::string> Choices() const { return choices; }
    engine::List<std::string> Names() const { return {}; }
    void Press() { ++clicks; }
};

struct EditedMore : Edited {
    bool hidden = false;
    bool Both() const { return true; }
};

class Annotations : public testing::LibraryTest {
    void RegisterMoreTypes() override {
        // The names are needed because DisplayIf is given an enum value as text, such as "Run".
        engine::ReflectEnum<Mode>("Mode").Value("Walk", Mode::Walk).Value("Run", Mode::Run).Value("Fly", Mode::Fly);
        // mode and Choices are registered as non-public, so the tests also show that the
        // annotations find such members.
        engine::Reflect<Edited>("Edited")
            .Field("moving", &Edited::moving)
            .Field("mode", &Edited::mode, engine::Access::NonPublic)
            .Field("both", &Edited::both)
            .Property("Choices", &Edited::Choices, engine::Access::NonPublic)
            .Property("Names", &Edited::Names)
            .Method("Press", &Edited::Press);
        // The property both has the same name as the field inherited from Edited, which sets up
        // the clash that the display test resolves.
        engine::Reflect<EditedMore>("EditedMore")
            .Base<Edited>()
            .Field("hidden", &EditedMore::hidden)
            .Property("both", &EditedMore::Both);
    }
};

TEST_F(Annotations, ShouldDisplayOnBoolMembers) {
    Edited e;
    EXPECT_TRUE(DisplayIf("moving", true).ShouldDisplay(&e));
    EXPECT_FALSE(DisplayIf("moving", false).ShouldDisplay(&e));
    // An unknown member name hides the field, as a null object does. Neither case raises an error.
    EXPECT_FALSE(DisplayIf("missing", true).ShouldDisplay(&e));
    EXPECT_FALSE(DisplayIf("moving", true).ShouldDisplay(static_cast<Edited*>(nullptr)));
    EditedMore more;
    // Here both is the plain field, which is false, so a rule asking for true hides. For more the
    // same name leads to the property, which returns true.
    EXPECT_FALSE(DisplayIf("both", true).ShouldDisplay(&e));
    EXPECT_TRUE(DisplayIf("both", true).ShouldDisplay(&more)) << "the property wins over the field";
}

TEST_F(Annotations, ShouldDisplayOnEnumMembers) {
    struct Case {
        Mode mode;
        bool isOrIsNot;
        bool shown;
    };
    // The member is shown when (mode == Run) equals isOrIsNot. Walk with false is shown, since not
    // being Run is what was asked for.
    for (Case c : {Case{Mode::Run, true, true}, Case{Mode::Walk, true, false}, Case{Mode::Run, false, false},
                   Case{Mode::Walk, false, true}, Case{Mode::Fly, false, true}}) {
        Edited e;
        e.mode = c.mode;
        EXPECT_EQ(DisplayIf("mode", "Run", c.isOrIsNot).ShouldDisplay(&e), c.shown)
            << static_cast<int>(c.mode) << " " << c.isOrIsNot;
    }
}

TEST_F(Annotations, CallFunctionAndGetList) {
    Edited e;
    CallFunction("Press", "Press me").Do(&e);
    // An unknown method name and a null object are both ignored, so of the three calls only the
    // first reaches Press and clicks ends at 1.
    CallFunction("Nothing", "No").Do(&e);
    CallFunction("Press", "Press me").Do(static_cast<Edited*>(nullptr));
    EXPECT_EQ(e.clicks, 1);
    EXPECT_EQ(ChooseStringFromList("Choices", false).GetList(&e), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(ChooseStringFromList("Missing", false).GetList(&e).empty());
    // Only a std::vector of strings is accepted. A member of another type gives an empty result,
    // just as a missing member or a null object does.
    EXPECT_TRUE(ChooseStringFromList("Names", false).GetList(&e).empty()) << "a list is not an array";
    EditedMore more;
    EXPECT_TRUE(ChooseStringFromList("both", false).GetList(&more).empty()) << "a value of another type";
    EXPECT_TRUE(ChooseStringFromList("Choices", false).GetList(static_cast<Edited*>(nullptr)).empty());
}

TEST_F(Annotations, AttachToFieldsThroughTheRegistry) {
    struct Mover {
        bool moving = false;
        float speed = 1;
    };
    // Annotate applies to the field registered just before it, so the rule sits on speed while it
    // reads moving.
    engine::Reflect<Mover>("Mover").Field("moving", &Mover::moving).Field("speed", &Mover::speed).Annotate(DisplayIf("moving", true));
    const engine::Field* speed = engine::TypeOf<Mover>().FindField("speed");
    ASSERT_NE(speed, nullptr);
    const DisplayIf* rule = speed->Annotation<DisplayIf>();
    ASSERT_NE(rule, nullptr);
    Mover m;
    // The rule stored in the registry holds just the member name and the wanted value. It reads
    // the object on each call, so changing m.moving changes the answer without registering again.
    EXPECT_FALSE(rule->ShouldDisplay(&m));
    m.moving = true;
    EXPECT_TRUE(rule->ShouldDisplay(&m));
}

}  // namespace
}  // namespace velmora
