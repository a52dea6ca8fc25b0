/*
 * Loads templates, components and text from a resources folder and copies templates into the
 * world, through typed calls and through calls that take a type descriptor. The fixture reflects
 * two types and writes two files, Ball.json and rules.txt, which the tests name by path below the
 * folder. A loaded template stays shared, whereas instantiating makes a new scene object from it.
 * Outcomes are judged by the returned pointer and by the fixture's log, so a check on the log
 * depends on what was logged earlier in the same test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/extensions/resources.h"
#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

namespace UE = velmora::UtilityExtensions;
using engine::SceneObject;
using engine::Quaternion;
using engine::TextResource;
using engine::Vector3;

namespace {

struct Marker : engine::Script {
    int value = 0;
};
struct Plain : engine::Component {};

class ResourceHelpers : public engine::testing::EngineTest {
protected:
    // Marker gets resource helpers while Plain is merely reflected, which gives the descriptor
    // tests a type the lookup cannot find. TextResource, SceneObject and Transform are looked up
    // below without a registration of their own here, so RegisterEngineResourceHelpers has to
    // cover them.
    void RegisterTypes() override {
        engine::ReflectComponent<Marker>("Marker").Base<engine::Script>().Field("value", &Marker::value);
        engine::ReflectComponent<Plain>("Plain").Base<engine::Component>();
        UE::RegisterEngineResourceHelpers();
        UE::RegisterResourceHelpers<Marker>();
    }
    void SetUp() override {
        EngineTest::SetUp();
        WriteFile("resources/Ball.json", R"({"objects": [{"name": "Ball",
            "components": [{"type": "Marker", "fields": {"value": 5}}],
            "children": [{"name": "Shadow"}]}]})");
        WriteFile("resources/rules.txt", "no balls");
    }
};

TEST_F(ResourceHelpers, LoadResourceAnswersTheResourceOrItsComponent) {
    TextResource* rules = UE::LoadResource<TextResource>("rules");
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->Text(), "no balls");
    SceneObject* ball = UE::LoadResource<SceneObject>("Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->IsTemplate());
    // A component load answers the component on the template itself, not a copy, so both calls
    // give one address. The next line shows that the path may also carry its extension.
    EXPECT_EQ(UE::LoadResource<Marker>("Ball"), ball->GetComponent<Marker>());
    EXPECT_EQ(UE::LoadResource<Marker>("Ball.json")->value, 5);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourceHelpers, LoadResourceFailuresLogUnlessSilent) {
    struct Case {
        const char* what;
        // Captureless lambdas convert to this plain function pointer, and the common Object return
        // type lets loads of different types share one table.
        engine::Object* (*load)(bool silent);
        const char* message;
    };
    const Case cases[] = {
        {"missing", [](bool s) -> engine::Object* { return UE::LoadResource<Marker>("Missing", s); },
         "Could not load Marker resource at Missing"},
        {"outside the folder", [](bool s) -> engine::Object* { return UE::LoadResource<TextResource>("../rules", s); },
         "Could not load TextResource resource at ../rules"},
        {"no such component", [](bool s) -> engine::Object* { return UE::LoadResource<Plain>("Ball", s); },
         "Loaded resource at Ball but it does not have a Plain component"},
        {"text for a component", [](bool s) -> engine::Object* { return UE::LoadResource<Marker>("rules", s); },
         "rules is not a Marker; it is a TextResource"},
        {"text for an object", [](bool s) -> engine::Object* { return UE::LoadResource<SceneObject>("rules", s); },
         "rules is not a SceneObject; it is a TextResource"},
        {"template for text", [](bool s) -> engine::Object* { return UE::LoadResource<TextResource>("Ball", s); },
         "Ball is not a TextResource; it is a SceneObject"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is cleared before each load, so the loud run must produce exactly one Error line
        // by itself and the silent run none.
        log.Clear();
        EXPECT_EQ(c.load(false), nullptr);
        EXPECT_EQ(log.Lines(), (std::vector<engine::LogLine>{{engine::LogLevel::Error, c.message}}));
        log.Clear();
        EXPECT_EQ(c.load(true), nullptr);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(ResourceHelpers, InstantiateAsResourceCopiesTheTemplateIntoTheScene) {
    Marker* marker = UE::InstantiateAsResource<Marker>("Ball", Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
    ASSERT_NE(marker, nullptr);
    SceneObject& copy = marker->Owner();
    EXPECT_FALSE(copy.IsTemplate());
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_NE(&copy, UE::LoadResource<SceneObject>("Ball"));
    EXPECT_EQ(marker->value, 5);
    EXPECT_EQ(copy.GetTransform().ChildCount(), 1u);
    EXPECT_EQ(copy.GetTransform().Position(), Vector3(1, 2, 3));
    // Euler angles become a quaternion through floating-point arithmetic, so the rotation is
    // compared within a tolerance and not exactly.
    EXPECT_TRUE(engine::ApproximatelyEqual(copy.GetTransform().Rotation(), Quaternion::Euler(0, 90, 0)));

    SceneObject* atOrigin = UE::InstantiateAsResource<SceneObject>("Ball");
    ASSERT_NE(atOrigin, nullptr);
    EXPECT_EQ(atOrigin->GetTransform().Position(), Vector3::Zero());
    EXPECT_EQ(UE::InstantiateAsResource<Plain>("Ball"), nullptr);  // copied, but has none
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourceHelpers, InstantiateAsResourceFailures) {
    EXPECT_EQ(UE::InstantiateAsResource<Marker>(""), nullptr);
    EXPECT_EQ(UE::InstantiateAsResource("", engine::TypeOf<Marker>()), nullptr);
    EXPECT_TRUE(log.Lines().empty());  // an empty path is no error

    // The count is taken before the failing calls, so an object left behind by a half-finished
    // copy would show in the last check.
    const std::size_t objects = world().ObjectCount();
    EXPECT_EQ(UE::InstantiateAsResource<Marker>("Missing"), nullptr);
    EXPECT_EQ(UE::InstantiateAsResource<Marker>("rules"), nullptr);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Error instantiating Missing: there is no such resource",
                                                     "Error instantiating rules: it is a TextResource, not a scene object"}));
    EXPECT_EQ(world().ObjectCount(), objects);
}

TEST_F(ResourceHelpers, TypeDescriptorFormFindsTheTypedHelper) {
    // The descriptor form cannot name the type in its signature, so the result is a plain Object
    // pointer and must be cast back to the type asked for.
    engine::Object* made = UE::InstantiateAsResource("Ball", engine::TypeOf<Marker>(), Vector3(0, 4, 0));
    auto* marker = dynamic_cast<Marker*>(made);
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->Owner().IsTemplate());
    EXPECT_EQ(marker->GetTransform().Position(), Vector3(0, 4, 0));
    auto* root = dynamic_cast<SceneObject*>(UE::InstantiateAsResource("Ball", engine::TypeOf<SceneObject>()));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Ball");
    auto* transform =
        dynamic_cast<engine::Transform*>(UE::InstantiateAsResource("Ball", engine::TypeOf<engine::Transform>()));
    ASSERT_NE(transform, nullptr);
    // Each call makes its own copy, so this Transform belongs to a different Ball than root.
    EXPECT_NE(&transform->Owner(), root);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourceHelpers, TypeDescriptorFormReportsFailuresOnce) {
    EXPECT_EQ(UE::InstantiateAsResource("Missing", engine::TypeOf<Marker>()), nullptr);
    // Plain has no registered helpers.
    EXPECT_EQ(UE::InstantiateAsResource("Ball", engine::TypeOf<Plain>()), nullptr);
    // Two failing calls give two lines. The missing resource is reported under its path, while
    // Plain fails at the lookup of an instantiation although Ball itself exists.
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "Error instantiating Missing: there is no such resource",
                  "Error instantiating Ball: Method InstantiateAsResource of UtilityExtensions has no instantiation for "
                  "<Plain>",
              }));
}

TEST_F(ResourceHelpers, RegisteredHelpersAnswerHandles) {
    UE::RegisterResourceHelpers<Marker>();  // again: no second registration
    UE::ExtensionMethods holder;
    const engine::Type& source = engine::TypeOf<UE::ExtensionMethods>();
    EXPECT_EQ(source.Name(), "UtilityExtensions");
    // The argument list holds the path and the silent flag, and the list after it picks the
    // instantiation by its type argument.
    engine::Value loaded = UE::CallGenericExtensionMethod(holder, source, "LoadResource",
                                                          {std::string("rules"), false}, {&engine::TypeOf<TextResource>()});
    ASSERT_TRUE(loaded.Is<engine::Ref<TextResource>>());
    EXPECT_EQ(loaded.As<engine::Ref<TextResource>>()->Text(), "no balls");
    engine::Value none = UE::CallGenericExtensionMethod(holder, source, "LoadResource", {std::string("Missing"), true},
                                                        {&engine::TypeOf<Marker>()});
    // A failed load still answers a handle of the type asked for, but an empty one, so As works on
    // it without a special case.
    EXPECT_TRUE(none.As<engine::Ref<Marker>>().IsEmpty());
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
