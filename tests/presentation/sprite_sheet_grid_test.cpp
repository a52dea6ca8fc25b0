// Cutting a sheet texture into frames: rows from the top, left to right.

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "presentation/presentation_library.h"
#include "presentation/sprite_sheet.h"
#include "presentation/sprite_sheet_grid.h"
#include "support/library_fixture.h"

namespace velmora {
namespace {

class SpriteSheetGridTest : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override { RegisterPresentationTypes(); }

    // An object with a sheet of an 8 × 4 texture and a grid that is set up, then enabled.
    SpriteSheet& Sheet(int columns, int rows, int frames) {
        auto& texture = engine::World::Current().CreateAsset<engine::Texture>("frames", 8, 4);
        auto& object = engine::SceneObject::Create("Figure");
        // Switched off while the components are added, so that the grid's fields are in place
        // before it is enabled. SetActive(true) below lets the cut happen, and the sprites are
        // there when this returns, with no frame stepped in between.
        object.SetActive(false);
        auto& sheet = object.AddComponent<SpriteSheet>();
        sheet.sourceTexture = &texture;
        auto& grid = object.AddComponent<SpriteSheetGrid>();
        grid.columns = columns;
        grid.rows = rows;
        grid.frameCount = frames;
        grid.pixelsPerUnit = 2.0f;
        object.SetActive(true);
        return sheet;
    }
};

TEST_F(SpriteSheetGridTest, CutsRowsFromTheTopLeftToRight) {
    SpriteSheet& sheet = Sheet(4, 2, 6);
    // 8 × 4 pixels in 4 columns and 2 rows make cells of 2 × 2, and 6 of the 8 cells are taken.
    // Rects count y from the bottom, so the top row sits at y = 2 and sprite 4, which starts the
    // second row, at y = 0.
    ASSERT_EQ(sheet.sprites.size(), 6u);
    EXPECT_EQ(sheet.sprites[0]->rect, engine::Rect(0, 2, 2, 2));  // top-left cell
    EXPECT_EQ(sheet.sprites[3]->rect, engine::Rect(6, 2, 2, 2));
    EXPECT_EQ(sheet.sprites[4]->rect, engine::Rect(0, 0, 2, 2));  // second row
    EXPECT_EQ(sheet.sprites[5]->pivot, engine::Vector2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(sheet.sprites[5]->pixelsPerUnit, 2.0f);
    EXPECT_EQ(Sheet(4, 2, 0).sprites.size(), 8u) << "0 takes every cell";
}

TEST_F(SpriteSheetGridTest, AGridThatDoesNotDivideTheTextureIsRefused) {
    // 8 pixels do not split into 3 whole columns, so no sprite is cut and the sheet stays empty.
    SpriteSheet& sheet = Sheet(3, 1, 0);
    EXPECT_TRUE(sheet.sprites.empty());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "SpriteSheetGrid on 'Figure': a grid of 3 x 1 does not divide the 8 x 4 texture frames"));
}

}  // namespace
}  // namespace velmora
