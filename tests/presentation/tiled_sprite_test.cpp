// The tiled animated sprite: tiles made on demand, switched off and on, placed one
// whole tile apart, all showing the first tile's frame, the last one cut.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/texture.h"
#include "presentation/animated_tiled_sprite.h"
#include "presentation/presentation_library.h"
#include "presentation/sprite_sheet.h"
#include "support/library_fixture.h"

namespace velmora {
namespace {

using engine::SceneObject;

// Runs strips against a four-frame sheet. The strip's own renderer shows the first tile and its
// child objects show the rest, so a count of 2.5 needs two children and a count of 1 or less needs
// none. Tests change tileCount, step a frame and then look at the children.
class TiledSpriteTest : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override { RegisterPresentationTypes(); }
    void SetUp() override {
        LibraryTest::SetUp();
        texture = &world().CreateAsset<engine::Texture>("fuse", 32, 8);
        sheet = &SceneObject::Create("Sheet").AddComponent<SpriteSheet>();
        sheet->sourceTexture = texture;
        // Four frames of 8 × 8 pixels at 8 pixels per unit: a tile is 1 world unit wide.
        for (int i = 0; i < 4; ++i)
            sheet->sprites.emplace_back(
                &engine::Sprite::Create(*texture, engine::Rect(8.0f * i, 0, 8, 8), {0.0f, 0.5f}, 8.0f));
        SpriteAnimation burn;
        burn.name = "burn";
        burn.frameFirst = 0;
        burn.frameLast = 3;
        burn.repeat = RepeatStyle::Loop;
        sheet->animations.push_back(burn);
    }

    // A playing strip of `tiles` tiles at `position`.
    AnimatedTiledSprite& MakeStrip(float tiles, engine::Vector3 position = {}) {
        SceneObject& object = SceneObject::Create("Fuse");
        object.GetTransform().Position(position);
        object.AddComponent<engine::SpriteRenderer>();
        AnimatedTiledSprite& strip = object.AddComponent<AnimatedTiledSprite>();
        strip.sheet = sheet;
        // The sheet is assigned first because the animation is looked up by name.
        strip.PlayAnimation("burn");
        strip.tileCount = tiles;
        return strip;
    }
    // Children in their order under the strip, switched-off ones included. Index 0 is the second
    // tile of the strip, since the first is the strip itself.
    static std::vector<SceneObject*> Tiles(const AnimatedTiledSprite& strip) {
        std::vector<SceneObject*> out;
        for (engine::Transform* child : strip.GetTransform().Children()) out.push_back(&child->Owner());
        return out;
    }
    // The object must have a SpriteRenderer; the result is null when that renderer shows no
    // sprite.
    static engine::Sprite* Shown(const SceneObject& object) { return object.GetComponent<engine::SpriteRenderer>()->sprite.Get(); }

    engine::Texture* texture = nullptr;
    SpriteSheet* sheet = nullptr;
};

TEST_F(TiledSpriteTest, AFractionalCountMakesTilesOneWidthApartAndCutsTheLast) {
    AnimatedTiledSprite& strip = MakeStrip(2.5f, {10.0f, 2.0f, 0.0f});
    // Several frames, so that the animation has moved on and the tiles have followed it.
    for (int frame = 0; frame < 7; ++frame) {
        StepFrames(1, 1.0f / 18.0f);
        const std::vector<SceneObject*> tiles = Tiles(strip);
        ASSERT_EQ(tiles.size(), 2u);
        const engine::Sprite* first = Shown(strip.Owner());
        ASSERT_NE(first, nullptr);
        // A whole tile shares the first tile's sprite, so the pointers are equal. The last tile
        // has a sprite of its own and is compared by its rect instead.
        EXPECT_EQ(Shown(*tiles[0]), first) << "frame " << frame;
        const engine::Sprite* cut = Shown(*tiles[1]);
        ASSERT_NE(cut, nullptr);
        EXPECT_EQ(cut->texture.Get(), texture);
        EXPECT_FLOAT_EQ(cut->rect.x, first->rect.x) << "the left part of the same frame, frame " << frame;
        // Half a tile remains after two whole ones: 0.5 × 8 pixels = 4. The height is not cut.
        EXPECT_FLOAT_EQ(cut->rect.width, 4.0f);
        EXPECT_FLOAT_EQ(cut->rect.height, 8.0f);
        EXPECT_EQ(cut->pivot, engine::Vector2(0.0f, 0.5f));
    }
    // Without this the loop could pass on a strip that stayed on its first frame, whose rect
    // starts at x = 0.
    EXPECT_NE(Shown(strip.Owner())->rect.x, 0.0f) << "the animation moved on";
    const std::vector<SceneObject*> tiles = Tiles(strip);
    for (size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i]->Name(), "extender");
        EXPECT_TRUE(tiles[i]->ActiveSelf());
        // Tiles are 8 pixels at 8 pixels per unit, so the children stand at local x = 1 and 2. The
        // cut tile is still placed a whole tile along.
        EXPECT_EQ(tiles[i]->GetTransform().LocalPosition(), engine::Vector3(1.0f + static_cast<float>(i), 0, 0));
    }
    // The strip stands at x = 10, so the second tile is at 11 in the world.
    EXPECT_EQ(tiles[0]->GetTransform().Position(), engine::Vector3(11.0f, 2.0f, 0.0f));
}

TEST_F(TiledSpriteTest, AWholeCountStillGivesTheLastTileAFreshFullSpriteEachFrame) {
    AnimatedTiledSprite& strip = MakeStrip(3.0f);
    StepFrames(1);
    ASSERT_EQ(Tiles(strip).size(), 2u);
    SceneObject& last = *Tiles(strip)[1];
    // Held as a Ref because it tests false once the sprite is deleted, which a raw pointer could
    // not show.
    engine::Ref<engine::Sprite> before = Shown(last);
    ASSERT_TRUE(before);
    EXPECT_FLOAT_EQ(before->rect.width, 8.0f);
    // The last tile's sprite is replaced and deleted each frame, so it must not be one the sheet
    // owns, even when the count is whole and nothing is cut off.
    for (const auto& s : sheet->sprites) EXPECT_NE(before.Get(), s.Get()) << "a sprite of its own";
    StepFrames(1);
    ASSERT_NE(Shown(last), nullptr);
    EXPECT_NE(Shown(last), before.Get());
    EXPECT_FALSE(before) << "the previous cut sprite is deleted";
    EXPECT_FLOAT_EQ(Shown(last)->rect.width, 8.0f);
}

TEST_F(TiledSpriteTest, ShrinkingSwitchesTilesOffAndGrowingReusesThem) {
    AnimatedTiledSprite& strip = MakeStrip(4.0f);
    StepFrames(1);
    // Kept to compare with later: equal vectors mean the same objects in the same order, with none
    // added or removed.
    const std::vector<SceneObject*> made = Tiles(strip);
    ASSERT_EQ(made.size(), 3u);

    strip.tileCount = 2.0f;
    StepFrames(1);
    EXPECT_EQ(Tiles(strip), made) << "nothing made or destroyed";
    EXPECT_TRUE(made[0]->ActiveSelf());
    EXPECT_FALSE(made[1]->ActiveSelf());
    EXPECT_FALSE(made[2]->ActiveSelf());
    // With a count of 2 the last tile is whole, so its width stays at 8 pixels.
    EXPECT_FLOAT_EQ(Shown(*made[0])->rect.width, 8.0f) << "the second tile is now the last";

    strip.tileCount = 4.0f;
    StepFrames(1);
    EXPECT_EQ(Tiles(strip), made);
    for (SceneObject* tile : made) EXPECT_TRUE(tile->ActiveSelf());
    // made[1] is the third of four tiles, so it is whole again and shares the first tile's sprite.
    EXPECT_EQ(Shown(*made[1]), Shown(strip.Owner())) << "a reactivated tile shows the current frame";
}

TEST_F(TiledSpriteTest, ACountBelowTheMinimumIsRaisedAndCutsTheOnlyTile) {
    for (float tiles : {0.0f, -3.0f}) {
        AnimatedTiledSprite& strip = MakeStrip(tiles);
        StepFrames(1);
        // The raised value is written back to the field, so a caller reading tileCount sees 1e-5
        // and not what it set.
        EXPECT_FLOAT_EQ(strip.tileCount, 1e-5f) << tiles;
        EXPECT_TRUE(Tiles(strip).empty()) << tiles;
        const engine::Sprite* cut = Shown(strip.Owner());
        ASSERT_NE(cut, nullptr);
        // 1e-5 of a tile of 8 pixels is 8e-5 pixels: the sprite is nearly nothing wide, but it
        // exists.
        EXPECT_NEAR(cut->rect.width, 8e-5f, 1e-9f) << tiles;
        EXPECT_EQ(cut->pivot, engine::Vector2(0.0f, 0.5f));
    }
}

TEST_F(TiledSpriteTest, TheFirstTileShowsWholeFramesAgainOnceItIsNoLongerTheLast) {
    // Half a tile leaves the strip itself as the last tile, so its own renderer gets the cut
    // sprite, 4 pixels wide.
    AnimatedTiledSprite& strip = MakeStrip(0.5f);
    strip.StopAnimation();  // no frame change would ever replace the cut sprite
    StepFrames(1);
    EXPECT_FLOAT_EQ(Shown(strip.Owner())->rect.width, 4.0f);
    strip.tileCount = 2.5f;
    StepFrames(1);
    // The pointer must be the sheet's own sprite again. The animation was stopped before any frame
    // was stepped, so that is sprite 0. The second tile copies it, and a cut one left here would
    // spread along the strip.
    EXPECT_EQ(Shown(strip.Owner()), sheet->sprites[0].Get());
    ASSERT_EQ(Tiles(strip).size(), 2u);
    EXPECT_EQ(Shown(*Tiles(strip)[0]), sheet->sprites[0].Get());
    EXPECT_FLOAT_EQ(Shown(*Tiles(strip)[1])->rect.width, 4.0f);
}

TEST_F(TiledSpriteTest, ColorTintsEveryTileAndReadsTheFirst) {
    AnimatedTiledSprite& strip = MakeStrip(3.0f);
    StepFrames(1);
    // Going from 3 to 1 switches both children off, so the colour must reach tiles that are not
    // active.
    strip.tileCount = 1.0f;
    StepFrames(1);
    const engine::Color red(1, 0, 0, 1);
    strip.SetColor(red);
    EXPECT_EQ(strip.sprender->color, red);
    for (SceneObject* tile : Tiles(strip)) {
        EXPECT_FALSE(tile->ActiveSelf());
        EXPECT_EQ(tile->GetComponent<engine::SpriteRenderer>()->color, red) << "switched-off tiles too";
    }
    const engine::Color blue(0, 0, 1, 1);
    // Set on the renderer directly, past SetColor, to show that GetColor reads the first tile's
    // renderer and not a stored value.
    strip.sprender->color = blue;
    EXPECT_EQ(strip.GetColor(), blue);
}

TEST_F(TiledSpriteTest, SetEndpointsMeasuresInWholeTilesAndPointsRightTowardsFrom) {
    struct Case {
        float scale;
        float tiles;
    };
    // along has length 1 (0.36 + 0.64), so the endpoints below are 3 units apart. At scale 1 a
    // tile is 1 unit wide and 3 fit; at scale 2 it is 2 units wide and the count is 1.5, with the
    // fraction kept.
    const engine::Vector3 from(2.0f, 3.0f, 4.0f), along(0.0f, 0.6f, 0.8f);
    for (const Case c : {Case{1.0f, 3.0f}, Case{2.0f, 1.5f}}) {
        AnimatedTiledSprite& strip = MakeStrip(1.0f);
        strip.GetTransform().LocalScale(engine::Vector3(c.scale, c.scale, c.scale));
        strip.SetEndpoints(from, from - along * 3.0f);
        EXPECT_NEAR(strip.tileCount, c.tiles, 1e-5f) << c.scale;
        EXPECT_LT((strip.GetTransform().Position() - from).Magnitude(), 1e-5f) << c.scale;
        // The strip sits at the first point, and its right axis points from the second point back
        // towards the first.
        EXPECT_LT((strip.GetTransform().Right() - along).Magnitude(), 1e-5f) << c.scale;
    }
}


TEST_F(TiledSpriteTest, ACopiedStripKeepsDrivingItsCopiedTiles) {
    AnimatedTiledSprite& strip = MakeStrip(2.5f);
    StepFrames(1);
    // The copy brings its two child tiles along. At a count of 1.5 it needs one of them, so it
    // must recognise them as its own, switch the other off and cut the first to 4 pixels.
    SceneObject& copy = engine::Copy(strip.Owner());
    AnimatedTiledSprite& copied = *copy.GetComponent<AnimatedTiledSprite>();
    copied.tileCount = 1.5f;
    StepFrames(1);
    const std::vector<SceneObject*> tiles = Tiles(copied);
    ASSERT_EQ(tiles.size(), 2u) << "no tiles made on top of the copied ones";
    EXPECT_TRUE(tiles[0]->ActiveSelf());
    EXPECT_FALSE(tiles[1]->ActiveSelf());
    EXPECT_FLOAT_EQ(Shown(*tiles[0])->rect.width, 4.0f);
}

TEST_F(TiledSpriteTest, WithoutASpriteTilingReportsAndMakesNothing) {
    SceneObject& object = SceneObject::Create("Bare");
    AnimatedTiledSprite& strip = object.AddComponent<AnimatedTiledSprite>();
    strip.tileCount = 3.0f;
    // During frames the lack of a sprite is logged and not thrown, unlike in SetEndpoints below,
    // where the caller gets the exception.
    StepFrames(2);
    EXPECT_TRUE(log.Contains("'Bare': there is no sprite to measure a tile by")) << ::testing::PrintToString(log.Texts());
    EXPECT_TRUE(Tiles(strip).empty());
    // Caught by hand, not with EXPECT_THROW, so that the message can be checked for the object's
    // name.
    try {
        strip.SetEndpoints({}, {1, 0, 0});
        FAIL() << "no sprite to measure by";
    } catch (const engine::NullReference& e) {
        EXPECT_NE(std::string(e.what()).find("Bare"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace velmora
