// Scenes loaded in the background: the file is read on a worker while the current scene
// runs on, the scene is built at the end of a later frame just as an ordinary load builds
// it, bad files leave the current scene, and the last request wins.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/script.h"

namespace engine::testing {
namespace {

// Points at another object of its scene; notes its creation and its frames.
class Marker : public Script {
public:
    Ref<SceneObject> other;
    int number = 0;
    bool created = false;
    int updates = 0;

protected:
    // Records whether the reference was already set when the hook ran. A hook called before
    // references are resolved would leave this false, even in a scene that sets "other".
    void OnCreate() override { created = static_cast<bool>(other); }
    void OnUpdate() override { ++updates; }
};

// Starts each test in "Menu". Of the five scenes two can be loaded, and three fail in different
// ways: no file, text cut off in the middle, and a component type that is not registered.
class BackgroundSceneLoad : public EngineTest {
protected:
    // Marker has to be registered before SetUp loads the first scene, since that scene already
    // contains one.
    void RegisterTypes() override {
        Reflect<Marker>("Marker").Base<Script>().Field("other", &Marker::other).Field("number", &Marker::number);
    }
    void SetUp() override {
        EngineTest::SetUp();
        // The position in this list is the scene's index, so "Menu" is 0 and "Match" is 1. In
        // "Match" the bowler's reference names the pitch by its id.
        world().SetBuildList({
            {"Menu", WriteFile("menu.json", R"({"objects": [{"name": "Title", "components": [{"type": "Marker"}]}]})")},
            {"Match", WriteFile("match.json", R"({"objects": [
                {"name": "Pitch", "id": "pitch", "transform": {"position": [0, 0, 20]},
                 "children": [{"name": "Stumps", "active": false}]},
                {"name": "Bowler", "components": [{"type": "Marker", "fields": {"other": {"ref": "pitch"}, "number": 7}}]}]})")},
            {"Missing", TempDir() / "missing.json"},
            {"Garbled", WriteFile("garbled.json", R"({"objects": [{"name": )")},
            {"Broken", WriteFile("broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})")},
        });
        ASSERT_TRUE(world().LoadSceneNow(0));
    }
    // The current scene as data.
    nlohmann::json Written() {
        // Roots that belong to another scene are left out, so the result describes the loaded
        // scene alone.
        std::vector<const SceneObject*> roots;
        for (SceneObject* r : world().RootObjects())
            if (r->Scene() == world().CurrentScene()) roots.push_back(r);
        return SceneFile::Write(roots);
    }
    // Steps frames until the background load is done (at most `frames`), waiting for its
    // worker before each.
    void FinishBackgroundLoad(int frames = 2) {
        // Waiting for the worker takes its speed out of the test. Two frames are enough by
        // default: the one of the request, which keeps the old scene, and the next, which builds
        // the new one.
        for (int i = 0; i < frames && world().IsSceneLoadingInBackground(); ++i) {
            world().WaitForBackgroundLoad();
            StepFrames(1);
        }
    }
    std::vector<std::string> Errors() const {
        // Keeps the full texts in the order logged, so that two runs can be compared as they are.
        std::vector<std::string> errors;
        for (const LogLine& line : log.Lines())
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        return errors;
    }
};

TEST_F(BackgroundSceneLoad, TheOldSceneRunsOnUntilALaterFrameBuildsWhatAnOrdinaryLoadBuilds) {
    SceneObject& keeper = SceneObject::Create("Keeper");
    keeper.KeepAcrossLoads();
    Marker* title = SceneObject::Find("Title")->GetComponent<Marker>();
    world().RequestSceneLoadInBackground("Match");
    // With the file already read, only the rule that a later frame builds the scene can hold the
    // old one through the next step.
    world().WaitForBackgroundLoad();  // even when the file is in at once
    StepFrames(1);
    // ASSERT rather than EXPECT, because the next line reads through the pointer.
    ASSERT_TRUE(IsAlive(title)) << "the frame of the request ends with the old scene";
    EXPECT_EQ(title->updates, 1) << "and the old scene runs on";
    EXPECT_EQ(world().CurrentSceneName(), "Menu");
    EXPECT_TRUE(world().IsSceneLoadPending());
    StepFrames(1);
    EXPECT_EQ(SceneObject::Find("Title"), nullptr);
    EXPECT_EQ(world().CurrentSceneName(), "Match");
    EXPECT_EQ(world().CurrentSceneIndex(), 1);
    EXPECT_FALSE(world().IsSceneLoadPending());
    EXPECT_EQ(SceneObject::Find("Keeper"), &keeper);
    Marker* bowler = SceneObject::Find("Bowler")->GetComponent<Marker>();
    EXPECT_TRUE(bowler->created) << "creation hooks run once references are set";
    const nlohmann::json background = Written();

    // Loads the same scene again the ordinary way, which takes a single frame, and expects the
    // same data as the background load gave.
    world().RequestSceneLoad(1);
    StepFrames(1);
    EXPECT_EQ(Written(), background);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(BackgroundSceneLoad, ABadFileIsReportedAsByAnOrdinaryLoadAndTheSceneStays) {
    for (const char* scene : {"Missing", "Garbled", "Broken"}) {
        // Cleared before each of the two loads, so that the lists compared below hold the errors
        // of one load each.
        log.Clear();
        world().RequestSceneLoadInBackground(scene);
        FinishBackgroundLoad();
        EXPECT_FALSE(world().IsSceneLoadPending()) << scene;
        EXPECT_NE(SceneObject::Find("Title"), nullptr) << scene;
        EXPECT_EQ(world().CurrentSceneName(), "Menu") << scene;
        const std::vector<std::string> background = Errors();

        log.Clear();
        world().RequestSceneLoad(scene);
        StepFrames(1);
        EXPECT_EQ(background, Errors()) << scene;
        // Guards the comparison above, which two empty lists would also pass.
        EXPECT_THAT(background, ::testing::Contains(::testing::HasSubstr("') was not loaded"))) << scene;
    }
    // Unknown scenes are reported by the request itself: no frame is stepped before the log is
    // checked, and nothing is left pending.
    world().RequestSceneLoadInBackground(9);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Scene 9 is not in the build list (5 scenes)"));
    world().RequestSceneLoadInBackground("Nowhere");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Scene 'Nowhere' is not in the build list"));
    EXPECT_FALSE(world().IsSceneLoadPending());
}

TEST_F(BackgroundSceneLoad, TheLastRequestWinsWhateverItsKind) {
    struct Case {
        const char* label;
        bool firstInBackground, lastInBackground;
    };
    const Case cases[] = {
        {"background, then background", true, true},
        {"background, then ordinary", true, false},
        {"ordinary, then background", false, true},
    };
    for (const Case& c : cases) {
        // Goes back to "Menu", as the case before ended in "Match".
        ASSERT_TRUE(world().LoadSceneNow(0));
        auto ask = [&](bool background, const char* scene) {
            if (background)
                world().RequestSceneLoadInBackground(scene);
            else
                world().RequestSceneLoad(scene);
        };
        // The first request asks for "Menu" and the last for "Match", so the scene's name tells
        // which of them won.
        ask(c.firstInBackground, "Menu");
        ask(c.lastInBackground, "Match");
        FinishBackgroundLoad();
        // When the last request is an ordinary one, FinishBackgroundLoad may have nothing to wait
        // for, and these frames carry out the load. In the other cases they give a dropped request
        // time to show itself.
        StepFrames(2);
        EXPECT_EQ(world().CurrentSceneName(), "Match") << c.label;
        EXPECT_EQ(SceneObject::Find("Title"), nullptr) << c.label << ": the first request was dropped";
        EXPECT_FALSE(world().IsSceneLoadPending()) << c.label;
    }
}

TEST_F(BackgroundSceneLoad, AWorldMayEndWhileItsWorkerReads) {
    std::string big = R"({"objects": [)";
    // 5000 seats with a cushion each make 10000 objects, which gives the worker enough to read
    // that it may well be busy when the world ends. The comma is left out before the first seat.
    for (int i = 0; i < 5000; ++i) big += std::string(i ? "," : "") + R"({"name": "Seat", "children": [{"name": "Cushion"}]})";
    big += "]}";
    world().SetBuildList({{"Stands", WriteFile("stands.json", big)}});
    world().RequestSceneLoadInBackground(0);
    world().RequestSceneLoadInBackground(0);  // one superseded, one pending
    // Ends the world by hand without waiting for the worker. SetUp then builds a new one, because
    // the framework calls TearDown again after the test body.
    TearDown();
    SetUp();
    EXPECT_FALSE(world().IsSceneLoadPending());
}

}  // namespace
}  // namespace engine::testing
