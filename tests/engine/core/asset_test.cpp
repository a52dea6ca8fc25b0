// Run-time assets owned by the world: deleting one at once, refusing what the world does
// not own, and releasing what was made for an object once a scene unload finds it gone.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "support/engine_fixture.h"

namespace engine::testing {
namespace {

// Adds nothing to Object but a name, so these tests are about ownership alone.
struct Blob : Object {
    explicit Blob(std::string name) : Object(std::move(name)) {}
};

using AssetTest = EngineTest;

TEST_F(AssetTest, DestroyAssetDeletesOnlyThatAssetAndEmptiesItsHandles) {
    Blob& first = world().CreateAsset<Blob>("first");
    Blob& second = world().CreateAsset<Blob>("second");
    Blob& third = world().CreateAsset<Blob>("third");
    Ref<Blob> a = &first, b = &second, c = &third;

    // The asset in the middle goes, so both the one made before it and the one made after it must
    // survive. The reference second dangles from here on, which is why the checks use the handles.
    EXPECT_TRUE(world().DestroyAsset(&second));
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(c);
    EXPECT_EQ(c->Name(), "third");
    // Already gone: a second attempt finds nothing.
    EXPECT_FALSE(world().DestroyAsset(b.Get()));
    EXPECT_TRUE(world().DestroyAsset(&first));
    EXPECT_FALSE(a);
    EXPECT_TRUE(c);
}

TEST_F(AssetTest, DestroyAssetRefusesNullAndObjectsItDoesNotOwn) {
    // Lives on the stack, so the world must not delete it; its name is read again at the end to
    // show that it is intact.
    Blob outside("outside");
    SceneObject& object = SceneObject::Create("scene object");
    EXPECT_FALSE(world().DestroyAsset(nullptr));
    EXPECT_FALSE(world().DestroyAsset(&outside));
    EXPECT_FALSE(world().DestroyAsset(&object));
    EXPECT_TRUE(IsAlive(&object));
    EXPECT_EQ(outside.Name(), "outside");
}

TEST_F(AssetTest, AssetsMadeForAnObjectGoWithTheSceneUnloadAfterIt) {
    // One file backs both entries, so loading the second replaces the scene without needing other
    // content.
    const auto file = WriteFile("scene.json", R"({"objects": [{"name": "Loaded"}]})");
    world().SetBuildList({{"One", file}, {"Two", file}});
    ASSERT_TRUE(world().LoadSceneNow(0));
    SceneObject& inScene = *SceneObject::Find("Loaded");
    SceneObject& kept = SceneObject::Create("Kept");
    kept.KeepAcrossLoads();
    SceneObject& destroyedEarly = SceneObject::Create("Short-lived");
    Ref<Blob> shared = &world().CreateAsset<Blob>("the world's");
    Ref<Blob> ofScene = &world().CreateAssetFor<Blob>(inScene, "the scene's");
    Ref<Blob> ofKept = &world().CreateAssetFor<Blob>(kept, "the kept object's");
    Ref<Blob> ofEarly = &world().CreateAssetFor<Blob>(destroyedEarly, "the short-lived object's");
    // The object is destroyed but its asset stays, so all four assets are still counted after the
    // frame.
    Destroy(&destroyedEarly);
    StepFrames(1);
    EXPECT_TRUE(ofEarly) << "released by the next scene unload, not before";
    EXPECT_EQ(world().AssetCount(), 4u);

    ASSERT_TRUE(world().LoadSceneNow(1));
    EXPECT_TRUE(shared);
    EXPECT_FALSE(ofScene);
    EXPECT_TRUE(ofKept) << "its object lives on across the load";
    EXPECT_FALSE(ofEarly);
    // What remains is the asset tied to no object and the one whose object was kept across the
    // load.
    EXPECT_EQ(world().AssetCount(), 2u);
}

}  // namespace
}  // namespace engine::testing
