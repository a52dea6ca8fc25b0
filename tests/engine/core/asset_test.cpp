// Run-time assets owned by the world: deleting one at once, and refusing what the
// world does not own.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "support/engine_fixture.h"

namespace engine::testing {
namespace {

struct Blob : Object {
    explicit Blob(std::string name) : Object(std::move(name)) {}
};

using AssetTest = EngineTest;

TEST_F(AssetTest, DestroyAssetDeletesOnlyThatAssetAndEmptiesItsHandles) {
    Blob& first = world().CreateAsset<Blob>("first");
    Blob& second = world().CreateAsset<Blob>("second");
    Blob& third = world().CreateAsset<Blob>("third");
    Ref<Blob> a = &first, b = &second, c = &third;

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
    Blob outside("outside");
    SceneObject& object = SceneObject::Create("scene object");
    EXPECT_FALSE(world().DestroyAsset(nullptr));
    EXPECT_FALSE(world().DestroyAsset(&outside));
    EXPECT_FALSE(world().DestroyAsset(&object));
    EXPECT_TRUE(IsAlive(&object));
    EXPECT_EQ(outside.Name(), "outside");
}

}  // namespace
}  // namespace engine::testing
