// Scenes and templates as data: loading, the build list, deferred loads, kept
// objects, a round trip, and clear errors for bad files.

#include <gmock/gmock.h>

#include "support/engine_fixture.h"
#include "engine/core/scene_object.h"
#include "engine/core/rectangle_transform.h"
#include "engine/core/scene_file.h"
#include "engine/core/script.h"
#include "engine/core/transform.h"

namespace engine::testing {
namespace {

enum class Side { Either = 0, Left = 1, Right = 2 };

// A scene may write a Window as an object with named fields or as an array filled in field order:
// [0.7, 0.8] sets min, then max.
struct Window {
    float min = 0, max = 0;
    friend bool operator==(const Window&, const Window&) = default;
};

// Carries one field of each kind the scene format is tested with: numbers, text, an enum, a
// vector, containers, an optional, and references to an object, a built-in component, a script and
// a template asset.
class Pitchy : public Script {
public:
    int overs = 0;
    float speed = 0;
    bool swing = false;
    std::string bowler;
    Side side = Side::Either;
    Vector3 release;
    std::vector<Window> windows;
    std::map<std::string, int> scores;
    std::optional<int> extra;
    Ref<SceneObject> ball;
    // The scene gives the id of an object here, and the loader resolves it to that object's
    // Transform.
    Ref<Transform> stumps;
    Ref<Pitchy> partner;
    Ref<SceneObject> rowTemplate;
    // Not registered as a field, so no file can set it; only OnCreate does.
    bool created = false;

protected:
    // Records whether the reference to the ball was already resolved when the creation hook ran.
    // It would stay false if hooks ran while objects were still being built.
    void OnCreate() override { created = ball && ball->Name() == "Ball"; }
};

class SceneFileTest : public EngineTest {
protected:
    void RegisterTypes() override {
        // Messages use the registered name, not the C++ one: the unknown enum member case below
        // expects "StrikeType", not "Side".
        ReflectEnum<Side>("StrikeType").Value("Either", Side::Either).Value("Left", Side::Left).Value("Right", Side::Right);
        Reflect<Window>("Window").Field("min", &Window::min).Field("max", &Window::max);
        // The strings are the keys scene files use under "fields"; a key that is not registered
        // here makes the load fail, as "ovrs" shows below.
        Reflect<Pitchy>("Pitchy")
            .Base<Script>()
            .Field("overs", &Pitchy::overs)
            .Field("speed", &Pitchy::speed)
            .Field("swing", &Pitchy::swing)
            .Field("bowler", &Pitchy::bowler)
            .Field("side", &Pitchy::side)
            .Field("release", &Pitchy::release)
            .Field("windows", &Pitchy::windows)
            .Field("scores", &Pitchy::scores)
            .Field("extra", &Pitchy::extra)
            .Field("ball", &Pitchy::ball)
            .Field("stumps", &Pitchy::stumps)
            .Field("partner", &Pitchy::partner)
            .Field("rowTemplate", &Pitchy::rowTemplate);
    }

    // Parses and instantiates in one go, and the && keeps doc from being dereferenced when parsing
    // fails. The text is never written to disk; "test.json" is only the name that errors start
    // with.
    bool Load(const std::string& text) {
        auto doc = SceneFile::Parse(text, "test.json");
        return doc && SceneFile::Instantiate(*doc, "test.json", world().CurrentScene());
    }
    // Walks the log backwards to return the newest error, or an empty text when there is none.
    // Older errors stay in the log, so a test that checks several loads clears it in between.
    std::string LastError() const {
        for (auto it = log.Lines().rbegin(); it != log.Lines().rend(); ++it)
            if (it->level == LogLevel::Error) return it->text;
        return "";
    }

    // The references are deliberately varied: "ball" and "stumps" point to objects that come later
    // in the text, and "p" is the id of the component that refers to it. Resolving ids while
    // objects are still being created would therefore miss some. The template is named by asset
    // path, so rows/row.json must exist before this scene is loaded.
    static constexpr const char* kScene = R"({
      // comments are allowed
      "objects": [
        { "name": "Bowler", "id": "bowler", "tag": "Bowler", "layer": 3,
          "transform": { "position": [0, 0, 20], "rotation": [0, 180, 0], "scale": [1, 2, 1] },
          "components": [
            { "type": "Pitchy", "id": "p", "fields": {
                "overs": 4, "speed": 31.5, "swing": true, "bowler": "Ravi", "side": "Left",
                "release": [0, 2.1, 18], "windows": [{"min": 0.5, "max": 0.6}, [0.7, 0.8]],
                "scores": {"six": 6}, "extra": 2,
                "ball": {"ref": "ball"}, "stumps": {"ref": "stumps"}, "partner": {"ref": "p"},
                "rowTemplate": {"asset": "rows/row.json"} } }
          ],
          "children": [ { "name": "Ball", "id": "ball", "active": false } ] },
        { "name": "Stumps", "id": "stumps" },
        { "name": "Panel", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20] } }
      ]
    })";
};

TEST_F(SceneFileTest, LoadsObjectsFieldsReferencesAndAssets) {
    // Needed before Load, because a template that cannot be loaded fails the whole scene.
    WriteFile("rows/row.json", R"({"objects": [{"name": "Row", "children": [{"name": "Cell"}]}]})");
    ASSERT_TRUE(Load(kScene)) << LastError();
    SceneObject* bowler = SceneObject::Find("Bowler");
    ASSERT_NE(bowler, nullptr);
    EXPECT_EQ(bowler->Tag(), "Bowler");
    EXPECT_EQ(bowler->Layer(), 3);
    EXPECT_EQ(bowler->GetTransform().LocalScale(), (Vector3{1, 2, 1}));
    EXPECT_NEAR(bowler->GetTransform().LocalEulerAngles().y, 180.0f, 1e-3f);
    auto* p = bowler->GetComponent<Pitchy>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->overs, 4);
    EXPECT_FLOAT_EQ(p->speed, 31.5f);
    EXPECT_TRUE(p->swing);
    EXPECT_EQ(p->bowler, "Ravi");
    EXPECT_EQ(p->side, Side::Left);
    EXPECT_EQ(p->release, (Vector3{0, 2.1f, 18}));
    // The first window was written as an object and the second as an array; both give the same
    // kind of value.
    EXPECT_EQ(p->windows, (std::vector<Window>{{0.5f, 0.6f}, {0.7f, 0.8f}}));
    EXPECT_EQ(p->scores.at("six"), 6);
    EXPECT_EQ(p->extra, 2);
    ASSERT_TRUE(p->ball);
    EXPECT_FALSE(p->ball->ActiveSelf());
    EXPECT_EQ(p->ball->GetTransform().Parent(), &bowler->GetTransform());
    // Compares addresses, so the field must hold the transform of the one object in the scene, not
    // an equal copy.
    EXPECT_EQ(p->stumps.Get(), &SceneObject::Find("Stumps")->GetTransform());
    EXPECT_EQ(p->partner.Get(), p);
    ASSERT_TRUE(p->rowTemplate);
    EXPECT_TRUE(p->rowTemplate->IsTemplate());
    // The template is loaded by now, yet searching by name must not find it.
    EXPECT_EQ(SceneObject::Find("Row"), nullptr) << "templates are not in the scene";
    EXPECT_TRUE(p->created) << "creation hooks run after references are set";
    RectangleTransform* panel = SceneObject::Find("Panel")->GetRectangleTransform();
    ASSERT_NE(panel, nullptr);
    // Anchors from 0 to 1 stretch the panel over the full width of its parent area, and a
    // sizeDelta of -20 takes 20 off: 1280 - 20 = 1260.
    EXPECT_FLOAT_EQ(panel->GetRect().width, 1260.0f);
}

// Writes the loaded scene, destroys it, builds it again from the written JSON and writes it once
// more. Both writes must be equal.
TEST_F(SceneFileTest, RoundTripKeepsEverything) {
    WriteFile("rows/row.json", R"({"objects": [{"name": "Row"}]})");
    ASSERT_TRUE(Load(kScene)) << LastError();
    std::vector<const SceneObject*> roots;
    for (SceneObject* r : world().RootObjects()) roots.push_back(r);
    nlohmann::json first = SceneFile::Write(roots);

    // Destruction completes during the next frame, so one is stepped before the scene is built
    // again; otherwise the second write would hold the old objects as well. The pointers in roots
    // are not used after this.
    for (SceneObject* r : world().RootObjects()) Destroy(*r);
    StepFrames(1);
    ASSERT_TRUE(world().RootObjects().empty());
    ASSERT_TRUE(SceneFile::Instantiate(first, "round.json", world().CurrentScene())) << LastError();
    std::vector<const SceneObject*> again;
    for (SceneObject* r : world().RootObjects()) again.push_back(r);
    // Equal JSON alone would not reveal a value that both writes leave out, so a few fields are
    // also read back directly below.
    EXPECT_EQ(SceneFile::Write(again), first);
    auto* p = SceneObject::Find("Bowler")->GetComponent<Pitchy>();
    EXPECT_EQ(p->bowler, "Ravi");
    // The reference must lead to the new Ball under the new Bowler, not to the destroyed one.
    EXPECT_EQ(p->ball.Get(), &SceneObject::Find("Bowler")->GetTransform().GetChild(0)->Owner());
    EXPECT_TRUE(p->rowTemplate);
}

// The name only labels a failing case in the test output; text is a whole scene file.
struct BadCase {
    const char* name;
    const char* text;
    const char* error;  // the exact error line
};

// Errors read from the outside in: file, object path, component, field, reason. Nested places are
// spelled out, as in "A/B" for a child object or "windows[0].min" for a member of a list element.
TEST_F(SceneFileTest, BadFilesGiveClearErrorsAndLeaveNothingBehind) {
    // The number cases fail at different stages. 3000000000 is a valid integer above the Int32
    // limit of 2147483647. 6.6e19 is beyond even 64-bit integers. 1e300 fits a double but not a
    // float, whose limit is about 3.4e38. 1e999 overflows the double itself, so the parser rejects
    // it and its message names no object.
    const BadCase cases[] = {
        {"bad json", "{\n  \"objects\": [\n    { \"name\": }\n  ]\n}",
         "test.json: parse error at line 3, column 15: syntax error while parsing value - unexpected '}'; "
         "expected '[', '{', or a literal"},
        {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "test.json: object \"A\", component Nope: unknown component type"},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Pitchy", "fields": {"ovrs": 4}}]}]})",
         "test.json: object \"A\", component Pitchy, field \"ovrs\": Pitchy has no field \"ovrs\""},
        {"wrong value type",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Pitchy", "fields": {"overs": "four"}}]}]}]})",
         "test.json: object \"A/B\", component Pitchy, field \"overs\": expected Int32, got a string"},
        {"nested wrong type",
         R"({"objects": [{"name": "A", "components": [{"type": "Pitchy", "fields": {"windows": [{"min": true}]}}]}]})",
         "test.json: object \"A\", component Pitchy, field \"windows[0].min\": expected Single, got a boolean"},
        {"dangling reference",
         R"({"objects": [{"name": "A", "components": [{"type": "Pitchy", "fields": {"ball": {"ref": "gone"}}}]}]})",
         "test.json: object \"A\", component Pitchy, field \"ball\": reference to unknown id \"gone\""},
        {"unknown enum member",
         R"({"objects": [{"name": "A", "components": [{"type": "Pitchy", "fields": {"side": "Up"}}]}]})",
         "test.json: object \"A\", component Pitchy, field \"side\": \"Up\" is not a member of StrikeType"},
        {"out of range",
         R"({"objects": [{"name": "A", "components": [{"type": "Pitchy", "fields": {"overs": 3000000000}}]}]})",
         "test.json: object \"A\", component Pitchy, field \"overs\": value 3000000000 is out of range for Int32"},
        {"reference of the wrong type",
         R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "Pitchy", "fields": {"partner": {"ref": "b"}}}]}, {"name": "B", "id": "b"}]})",
         "test.json: object \"A\", component Pitchy, field \"partner\": object \"b\" has no Pitchy"},
        {"missing asset",
         R"({"objects": [{"name": "A", "components": [{"type": "Pitchy", "fields": {"rowTemplate": {"asset": "no/such.json"}}}]}]})",
         "test.json: object \"A\", component Pitchy, field \"rowTemplate\": template \"no/such.json\" could not be loaded"},
        {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})",
         "test.json: object \"A\": unknown object key \"colour\""},
        {"huge integer as a float",
         R"({"objects": [{"name": "A", "components": [{"type": "Pitchy", "fields": {"overs": 6.6e19}}]}]})",
         "test.json: object \"A\", component Pitchy, field \"overs\": value 6.6e+19 is out of range for Int32"},
        {"number overflow", R"({"objects": [{"name": "A", "layer": 1e999}]})",
         "test.json: number overflow parsing '1e999'"},
        {"float out of range",
         R"({"objects": [{"name": "A", "components": [{"type": "Pitchy", "fields": {"speed": 1e300}}]}]})",
         "test.json: object \"A\", component Pitchy, field \"speed\": value 1e+300 is out of range for Single"},
        {"not a scene", R"([1, 2])", "test.json: expected {\"objects\": [...]} at the top"},
        {"duplicate id", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
         "test.json: object \"B\": duplicate id \"x\""},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, LastError could return the message of the case before.
        log.Clear();
        EXPECT_FALSE(Load(c.text));
        EXPECT_EQ(LastError(), c.error);
        // Each case relies on this too, since they all load into the same scene. In the duplicate
        // id case object A is valid and only B fails, so A must be gone as well.
        EXPECT_TRUE(world().RootObjects().empty()) << "a failed load leaves nothing behind";
    }
}

TEST_F(SceneFileTest, HierarchiesNestedTooDeeplyAreRefused) {
    // Levels include the leaf: nest(1) is a single object, and the loop wraps it in levels - 1
    // parents.
    auto nest = [](int levels) {
        nlohmann::json node = {{"name", "leaf"}};
        // The new node is built with a copy of the old one before the assignment replaces it, so
        // the tree grows from the leaf outwards.
        for (int i = 1; i < levels; ++i) node = {{"name", "n"}, {"children", nlohmann::json::array({node})}};
        return nlohmann::json{{"objects", nlohmann::json::array({node})}};
    };
    // The limit is inclusive: 64 levels load and 65 are refused. The JSON goes straight to
    // Instantiate, so the check cannot depend on SceneFile::Parse.
    EXPECT_TRUE(SceneFile::Instantiate(nest(64), "deep.json", world().CurrentScene()));
    EXPECT_FALSE(SceneFile::Instantiate(nest(65), "deeper.json", world().CurrentScene()));
    EXPECT_TRUE(log.Contains("objects are nested more than 64 levels deep"));
}

TEST_F(SceneFileTest, BuildListDeferredLoadsAndKeptObjects) {
    // Positions in this list are the scene indices used below: Menu 0, Match 1, Broken 2. The file
    // names are relative to the folder of build.json.
    WriteFile("scenes/build.json", R"({"scenes": [{"name": "Menu", "file": "menu.json"}, {"name": "Match", "file": "match.json"}, {"name": "Broken", "file": "broken.json"}]})");
    WriteFile("scenes/menu.json", R"({"objects": [{"name": "Title"}]})");
    WriteFile("scenes/match.json", R"({"objects": [{"name": "Pitch"}]})");
    WriteFile("scenes/broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    ASSERT_TRUE(world().LoadBuildList(TempDir() / "scenes/build.json"));
    // Loads at once, with no frame stepped, unlike RequestSceneLoad below.
    ASSERT_TRUE(world().LoadSceneNow(0));
    EXPECT_EQ(world().CurrentSceneIndex(), 0);
    auto& keeper = SceneObject::Create("Keeper");
    // Without this the load of "Match" would remove Keeper together with Title.
    keeper.KeepAcrossLoads();

    world().RequestSceneLoad("Match");
    EXPECT_NE(SceneObject::Find("Title"), nullptr) << "the load waits for the end of the frame";
    StepFrames(1);
    EXPECT_EQ(SceneObject::Find("Title"), nullptr);
    EXPECT_NE(SceneObject::Find("Pitch"), nullptr);
    EXPECT_EQ(SceneObject::Find("Keeper"), &keeper);
    EXPECT_EQ(world().CurrentSceneName(), "Match");

    // Index 2 is in the list, so the request is accepted; the failure only shows when the frame
    // carries out the load.
    world().RequestSceneLoad(2);
    StepFrames(1);
    EXPECT_NE(SceneObject::Find("Pitch"), nullptr) << "a broken scene leaves the running one in place";
    EXPECT_TRUE(log.Has(LogLevel::Error, "Scene 2 ('Broken') was not loaded"));

    // Targets outside the list are refused in the call itself: the error is there before any frame
    // is stepped, and nothing stays pending.
    world().RequestSceneLoad(7);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Scene 7 is not in the build list (3 scenes)"));
    world().RequestSceneLoad("Nowhere");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Scene 'Nowhere' is not in the build list"));
    EXPECT_FALSE(world().IsSceneLoadPending());
}

TEST_F(SceneFileTest, ALoadingScreenStandsInUntilItsSceneIsLoaded) {
    // Three situations: Menu has a loading screen, Match names none, and Lost names a file that is
    // never written.
    WriteFile("scenes/build.json", R"({"scenes": [{"name": "Menu", "file": "menu.json", "loadingScreen": "wait.json"},
        {"name": "Match", "file": "match.json"}, {"name": "Lost", "file": "match.json", "loadingScreen": "gone.json"}]})");
    WriteFile("scenes/menu.json", R"({"objects": [{"name": "Title"}]})");
    WriteFile("scenes/match.json", R"({"objects": [{"name": "Pitch"}]})");
    WriteFile("scenes/wait.json", R"({"objects": [{"name": "Spinner"}]})");
    ASSERT_TRUE(world().LoadBuildList(TempDir() / "scenes/build.json"));
    ASSERT_TRUE(world().LoadLoadingScreenNow(0));
    EXPECT_NE(SceneObject::Find("Spinner"), nullptr);
    // While the loading screen stands in, no scene of the build list counts as current, hence -1.
    EXPECT_EQ(world().CurrentSceneIndex(), -1);
    // The screen was loaded without running a frame.
    EXPECT_EQ(world().FrameCount(), 0);
    ASSERT_TRUE(world().LoadSceneNow(0));
    EXPECT_EQ(SceneObject::Find("Spinner"), nullptr) << "the scene replaces its loading screen";
    EXPECT_EQ(world().CurrentSceneName(), "Menu");

    // Empties the log so that the check for complete silence below sees only the next call.
    log.Clear();
    // Having no loading screen is not an error: the call returns false and logs nothing. A named
    // screen that cannot be loaded also returns false, but with an error.
    EXPECT_FALSE(world().LoadLoadingScreenNow(1)) << "a scene without one";
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_FALSE(world().LoadLoadingScreenNow(2));
    EXPECT_TRUE(log.Has(LogLevel::Error, "The loading screen of scene 2 ('Lost') was not shown"));
    EXPECT_NE(SceneObject::Find("Title"), nullptr) << "the running scene stays";

    // Loading screens lie below the build list's folder, as its scenes do.
    for (const char* bad : {R"("../wait.json")", R"("")", "3"}) {
        SCOPED_TRACE(bad);
        log.Clear();
        // Each value is spliced in as raw JSON and brings its own quotes, so the bare 3 becomes a
        // number and tests the type, while "../wait.json" tests a path that leaves the folder.
        WriteFile("scenes/bad.json", std::string(R"({"scenes": [{"name": "Menu", "file": "menu.json", "loadingScreen": )") +
                                         bad + "}]}");
        EXPECT_FALSE(world().LoadBuildList(TempDir() / "scenes/bad.json"));
        // Only part of the line is compared, because the build list was opened by a path in the
        // temporary folder, which varies.
        EXPECT_THAT(LastError(), ::testing::HasSubstr(
                                     "bad.json: scene 0 \"loadingScreen\" must name a file below the build list's folder"));
    }
}

TEST_F(SceneFileTest, TemplatesLoadOnceAndAreCopiedIntoTheScene) {
    WriteFile("rows/row.json", R"({"objects": [{"name": "Row", "components": [{"type": "Pitchy", "fields": {"overs": 2}}]}]})");
    SceneObject* t = world().LoadTemplate("rows/row.json");
    ASSERT_NE(t, nullptr);
    // The second call returns the same object, so everyone who asks for this path shares one
    // template, and a change to it would reach them all.
    EXPECT_EQ(world().LoadTemplate("rows/row.json"), t);
    // A template is inactive in the hierarchy, but its copy must not take that over: the copy is
    // active as soon as it is made.
    EXPECT_FALSE(t->ActiveInHierarchy());
    SceneObject& copy = Copy(*t);
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(copy.GetComponent<Pitchy>()->overs, 2);
    // Finds the copy under the unchanged name "Row", and not the template of the same name.
    EXPECT_EQ(SceneObject::Find("Row"), &copy);
    // A template that names itself (here through another) is refused, not loaded forever.
    WriteFile("loop/a.json", R"({"objects": [{"name": "A", "components": [{"type": "Pitchy", "fields": {"rowTemplate": {"asset": "loop/b.json"}}}]}]})");
    WriteFile("loop/b.json", R"({"objects": [{"name": "B", "components": [{"type": "Pitchy", "fields": {"rowTemplate": {"asset": "loop/a.json"}}}]}]})");
    // Loading a asks for b, whose field asks for a again while a is still being loaded. The inner
    // failure carries outwards, so the first call returns null too.
    EXPECT_EQ(world().LoadTemplate("loop/a.json"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Template \"loop/a.json\" refers to itself"));
    // Refused because of the path itself, whether or not such a file exists.
    EXPECT_EQ(world().LoadTemplate("../outside.json"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Template path \"../outside.json\" must lie below the assets folder"));
}

}  // namespace
}  // namespace engine::testing
