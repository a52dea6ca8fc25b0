/*
 * Exercises a component that asks the world for another scene, at a chosen step of the frame, by
 * build index or by name, and either directly or in the background. The fixture registers the
 * component types, writes three small scene files and lists them in a fixed order, so the numbers
 * 0, 1 and 2 in the tests stand for Menu, Stadium and Start. A test first makes a known scene
 * current with an immediate load, then lets the component act while frames are stepped, and reads
 * the result from the scene name and the pending flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/library_fixture.h"
#include "ui/load_scene.h"
#include "ui/ui_library.h"

namespace velmora {
namespace {

using Step = LoadScene::Timestyle;

// Notes whether a scene load was already asked for when its first frame ran.
struct Witness : engine::Script {
    // Static, because the component is created from scene data and goes away with its scene: the
    // test reads these after Stadium has replaced Start. SetUp has to reset them, since they also
    // outlive a test.
    static inline int firstFrames = 0;
    static inline bool loadPendingAtFirstFrame = false;
    void OnFirstFrame() override {
        ++firstFrames;
        loadPendingAtFirstFrame = engine::World::Current().IsSceneLoadPending();
    }
};

class SceneLoading : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override {
        RegisterUiTypes();
        engine::ReflectComponent<Witness>("Witness").Base<engine::Script>();
    }
    void SetUp() override {
        LibraryTest::SetUp();
        Witness::firstFrames = 0;
        Witness::loadPendingAtFirstFrame = false;
        // The position in this list is the build index: 0 is Menu, 1 is Stadium, 2 is Start.
        // Start's own loader therefore asks for Stadium.
        world().SetBuildList({
            {"Menu", WriteFile("menu.json", R"({"objects": [{"name": "Menu"}]})")},
            {"Stadium", WriteFile("stadium.json", R"({"objects": [{"name": "Stadium"}]})")},
            {"Start", WriteFile("start.json", R"({"objects": [
                {"name": "Loader", "components": [{"type": "LoadScene", "fields": {"when": "Creation", "loadIndex": 1}}]},
                {"name": "Other", "components": [{"type": "Witness"}]}]})")},
        });
    }
};

TEST_F(SceneLoading, LoadsOnceAtTheChosenStep) {
    // (The creation step is shown by a loaded scene below: a component added at run
    // time is created before its fields can be set.)
    for (Step when : {Step::FirstFrame, Step::PerFrame, Step::AfterFrame}) {
        // Each round goes back to Menu, so that finding Stadium at its end cannot be left over
        // from the round before.
        ASSERT_TRUE(world().LoadSceneNow(0));
        auto& loader = engine::SceneObject::Create("Loader").AddComponent<LoadScene>();
        loader.when = when;
        loader.loadIndex = 1;
        EXPECT_FALSE(world().IsSceneLoadPending());
        StepFrames(1);
        EXPECT_EQ(world().CurrentSceneName(), "Stadium") << static_cast<int>(when);
        EXPECT_FALSE(world().IsSceneLoadPending());
    }
}

TEST_F(SceneLoading, CreationStepAsksBeforeAnyFirstFrame) {
    ASSERT_TRUE(world().LoadSceneNow(2));
    StepFrames(1);
    EXPECT_EQ(Witness::firstFrames, 1);
    // The witness sits on a different object of the same scene, so a request already pending in
    // its first frame must have been made while the scene was being created.
    EXPECT_TRUE(Witness::loadPendingAtFirstFrame);
    EXPECT_EQ(world().CurrentSceneName(), "Stadium");
}

TEST_F(SceneLoading, IndexWinsOverNameAndDefaultsAskForTheEmptyName) {
    ASSERT_TRUE(world().LoadSceneNow(1));
    auto& object = engine::SceneObject::Create("Loader");
    // The object must outlive the change to Menu; otherwise the check below could not tell a
    // component that removed itself from an object that went with its scene.
    object.KeepAcrossLoads();
    auto& byIndex = object.AddComponent<LoadScene>();
    byIndex.loadIndex = 0;
    byIndex.loadName = "Stadium";
    byIndex.Load();
    StepFrames(1);
    EXPECT_EQ(world().CurrentSceneName(), "Menu");
    EXPECT_EQ(object.GetComponent<LoadScene>(), nullptr) << "the component removes itself";

    auto& defaults = engine::SceneObject::Create("Defaults").AddComponent<LoadScene>();
    defaults.Load();
    StepFrames(1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Scene '' is not in the build list"));
    EXPECT_EQ(world().CurrentSceneName(), "Menu");
}

TEST_F(SceneLoading, ByName) {
    ASSERT_TRUE(world().LoadSceneNow(0));
    auto& loader = engine::SceneObject::Create("Loader").AddComponent<LoadScene>();
    loader.loadName = "Stadium";
    StepFrames(1);
    EXPECT_EQ(world().CurrentSceneName(), "Stadium");
}

TEST_F(SceneLoading, InTheBackgroundTheOldSceneRunsOnToTheEndOfTheFrameOfTheRequest) {
    struct Case {
        Step when;
        int32_t loadIndex;
        const char* loadName;
    };
    // All rows end in Stadium: by index alone, by name because the index is negative, and by index
    // although the name says Menu.
    const Case cases[] = {
        {Step::FirstFrame, 1, ""},
        {Step::PerFrame, -1, "Stadium"},
        {Step::AfterFrame, 1, "Menu"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(world().LoadSceneNow(0));
        auto& object = engine::SceneObject::Create("Loader");
        auto& loader = object.AddComponent<LoadScene>();
        loader.when = c.when;
        loader.loadIndex = c.loadIndex;
        loader.loadName = c.loadName;
        loader.asynchronous = true;
        StepFrames(1);
        const int when = static_cast<int>(c.when);
        EXPECT_EQ(world().CurrentSceneName(), "Menu") << when;
        EXPECT_NE(engine::SceneObject::Find("Menu"), nullptr) << when;
        EXPECT_EQ(object.GetComponent<LoadScene>(), nullptr) << when << ": the component removes itself";
        EXPECT_TRUE(world().IsSceneLoadPending()) << when;
        // Waiting makes the result independent of how fast the background work runs; the new scene
        // is looked for after one more frame.
        world().WaitForBackgroundLoad();
        StepFrames(1);
        EXPECT_EQ(world().CurrentSceneName(), "Stadium") << when;
        EXPECT_EQ(engine::SceneObject::Find("Menu"), nullptr) << when;
    }
}

}  // namespace
}  // namespace velmora
