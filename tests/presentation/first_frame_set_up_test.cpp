// The material animations and the navigation agent components set themselves up before
// their first frame, not when added: what code sets right after adding one counts.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/physics/navigation_agent.h"
#include "engine/render/material.h"
#include "presentation/advanced_animated_uv.h"
#include "presentation/animated_uv.h"
#include "presentation/color_cycler.h"
#include "presentation/navigation_agent_events.h"
#include "presentation/presentation_library.h"
#include "support/library_fixture.h"

namespace velmora {
namespace {

using engine::SceneObject;
using engine::Vector2;

// Adds components to an already active object, sets their fields straight afterwards, runs one
// frame of 0.1 s and checks that those late values were used. The cases sit in a table of callback
// pairs: one adds and sets, the other checks once the frame has run. Between cases the loop
// rebuilds the fixture, so a case starts with a fresh object and a fresh given material. The
// object has no renderer, so a material animation must work on the material handed to it.
class FirstFrameSetUp : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override { RegisterPresentationTypes(); }
};

TEST_F(FirstFrameSetUp, FieldsSetRightAfterAddingTakeEffect) {
    // Both callbacks take the object again because nothing else is passed from one to the other; a
    // check finds its component through GetComponent.
    struct Case {
        const char* name;
        // Adds the component to the (active, renderer-less) object and sets it up at once.
        std::function<void(SceneObject&, engine::Material&)> addAndSet;
        // Checks after one frame of 0.1 s.
        std::function<void(SceneObject&, engine::Material&)> check;
    };
    // Declared outside the table because the callbacks capture it by reference. It isn't reset
    // between cases, so the expected count of 1 relies on a single case adding to it.
    int acquired = 0;  // paths the navigation events reported
    const Case cases[] = {
        {"AnimatedUV: the given material's start is restored when disabled",
         [](SceneObject& o, engine::Material& given) {
             auto& uv = o.AddComponent<AnimatedUV>();
             // Assigned after AddComponent has returned, so a set-up done while adding would find
             // no material at all.
             uv.material = &given;
             // In 0.1 s this moves the offset's x by 0.05, from 0.2 to 0.25.
             uv.speed = {0.5f, 0.0f};
             uv.tileSpeed = {1.0f, 0.0f};
         },
         [](SceneObject& o, engine::Material& given) {
             // Without this, the checks after disabling would also pass for a component that had
             // done nothing.
             EXPECT_NE(given.GetTextureOffset("_MainTex"), Vector2(0.2f, 0.1f)) << "it scrolled";
             o.GetComponent<AnimatedUV>()->Enabled(false);
             EXPECT_EQ(given.GetTextureOffset("_MainTex"), Vector2(0.2f, 0.1f));
             EXPECT_EQ(given.GetTextureScale("_MainTex"), Vector2(2.0f, 2.0f));
         }},
        {"AnimatedUV: the spread set is added to the speed",
         [](SceneObject& o, engine::Material& given) {
             auto& uv = o.AddComponent<AnimatedUV>();
             uv.material = &given;
             // The speed is left alone, so the check reads the spread on top of the default speed.
             uv.randomSpread = {0.0f, 0.5f};
         },
         [](SceneObject& o, engine::Material&) {
             const Vector2 speed = o.GetComponent<AnimatedUV>()->speed;
             EXPECT_EQ(speed.x, 0.0f);
             // The strict lower bound proves that a spread was added: a set-up that ran before the
             // field was set would leave y at 0.
             EXPECT_GT(speed.y, 0.0f);
             EXPECT_LE(speed.y, 0.5f);
         }},
        {"AdvancedAnimatedUV: the frame size set steps the grid",
         [](SceneObject& o, engine::Material& given) {
             auto& uv = o.AddComponent<AdvancedAnimatedUV>();
             uv.material = &given;
             uv.targetTextureProperty = "_Frames";
             uv.frameZero = engine::Rect(0, 0, 0.25f, 0.25f);
             // Equal to the length of the frame, so the single frame takes one step.
             uv.timePerFrame = 0.1f;
         },
         [](SceneObject&, engine::Material& given) {
             // A quarter-sized frame makes a 4 by 4 grid whose top row is at y = 1 - 0.25 = 0.75.
             // The first frame already steps from column 0 to column 1, hence x = 0.25.
             EXPECT_EQ(given.GetTextureOffset("_Frames"), Vector2(0.25f, 0.75f));
         }},
        {"ColorCycler: the given material is used",
         [](SceneObject& o, engine::Material& given) {
             auto& cycler = o.AddComponent<ColorCycler>();
             cycler.material = &given;
             cycler.colors = {engine::Color(0, 0, 0, 1), engine::Color(1, 1, 1, 1)};
         },
         [](SceneObject&, engine::Material& given) {
             EXPECT_NEAR(given.MainColor().r, 0.9f, 1e-5f);  // p = 0.1: from white to black
         }},
        {"NavigationAgentEvents: an agent added right after it is watched",
         [&](SceneObject& o, engine::Material&) {
             // The events component comes before the agent here, so it can't find the agent while
             // it is being added.
             o.AddComponent<NavigationAgentEvents>().onPathAcquired().Subscribe(
                 [&](engine::NavigationAgent*) { ++acquired; });
             o.AddComponent<engine::NavigationAgent>().SetDestination({4, 0, 0});
         },
         [&](SceneObject&, engine::Material&) { EXPECT_EQ(acquired, 1); }},
        {"OnStartNavigateToPoint: the point set is the destination",
         [](SceneObject& o, engine::Material&) {
             // The agent comes first this time; what arrives late is the point, set after its
             // component was added.
             o.AddComponent<engine::NavigationAgent>();
             o.AddComponent<OnStartNavigateToPoint>().point = {3, 0, 4};
         },
         [](SceneObject& o, engine::Material&) {
             EXPECT_EQ(o.GetComponent<engine::NavigationAgent>()->destination(), engine::Vector3(3, 0, 4));
         }},
    };
    for (const Case& c : cases) {
        // The test framework has already called SetUp and will call TearDown after the body, so
        // calling them in this order keeps the pairs balanced.
        TearDown();
        SetUp();
        // Drops earlier lines, so that the error check below covers this case alone.
        log.Clear();
        engine::Material& given = world().CreateAsset<engine::Material>("given");
        // Start values that differ from the defaults of offset 0 and scale 1, so that restoring
        // them can't be confused with a reset to the defaults.
        given.SetTextureOffset("_MainTex", {0.2f, 0.1f});
        given.SetTextureScale("_MainTex", {2.0f, 2.0f});
        SceneObject& object = SceneObject::Create("Sign");
        c.addAndSet(object, given);
        StepFrames(1, 0.1f);
        SCOPED_TRACE(c.name);
        c.check(object, given);
        // An error logged during the frame fails the case even if the checked values are right.
        for (const engine::LogLine& line : log.Lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << "logged: " << line.text;
    }
}

}  // namespace
}  // namespace velmora
