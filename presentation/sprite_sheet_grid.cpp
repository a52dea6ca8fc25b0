/*
 * Replaces the sprite list of the SpriteSheet on the same object with newly created grid cells.
 * Each failed check logs an error and leaves the existing list as it was.
 */
#include "presentation/sprite_sheet_grid.h"

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "presentation/sprite_sheet.h"

namespace velmora {

void SpriteSheetGrid::OnCreate() {
    const std::string where = "SpriteSheetGrid on '" + Owner().Name() + "'";
    auto* sheet = GetComponent<SpriteSheet>();
    if (!sheet) {
        engine::Log::Error(where + " needs a SpriteSheet on its object");
        return;
    }
    engine::Texture* texture = sheet->sourceTexture.Get();
    if (!texture) {
        engine::Log::Error(where + ": the sheet has no source texture");
        return;
    }
    // The tests for values below 1 come first, since a remainder by zero is undefined. Requiring
    // exact division also keeps the integer cell sizes below free of rounding.
    if (columns < 1 || rows < 1 || texture->Width() % columns != 0 || texture->Height() % rows != 0) {
        engine::Log::Error(where + ": a grid of " + std::to_string(columns) + " x " + std::to_string(rows) +
                           " does not divide the " + std::to_string(texture->Width()) + " x " +
                           std::to_string(texture->Height()) + " texture " + texture->Name());
        return;
    }
    const int cells = columns * rows;
    // In a 4 x 2 grid a frameCount of 6 takes six cells, while 0, a negative value or 20 takes all
    // eight.
    const int count = frameCount <= 0 || frameCount > cells ? cells : frameCount;
    const float w = static_cast<float>(texture->Width() / columns);
    const float h = static_cast<float>(texture->Height() / rows);
    sheet->sprites.clear();
    for (int i = 0; i < count; ++i) {
        // With 4 columns and 2 rows on a 512 x 256 texture, i = 5 is column 1, row 1, so the cell
        // starts at x = 128 and y = 256 - 2 * 128 = 0.
        const int column = i % columns, row = i / columns;
        // Texture rows count from the bottom; the sheet's rows from the top.
        engine::Rect area(static_cast<float>(column) * w, static_cast<float>(texture->Height()) - static_cast<float>(row + 1) * h,
                          w, h);
        sheet->sprites.push_back(&engine::Sprite::Create(*texture, area, pivot, pixelsPerUnit, &Owner()));
    }
}

void RegisterSpriteSheetGridTypes() {
    engine::ReflectComponent<SpriteSheetGrid>("SpriteSheetGrid")
        .Base<engine::Script>()
        .Field("columns", &SpriteSheetGrid::columns)
        .Field("rows", &SpriteSheetGrid::rows)
        .Field("frameCount", &SpriteSheetGrid::frameCount)
        .Field("pixelsPerUnit", &SpriteSheetGrid::pixelsPerUnit)
        .Field("pivot", &SpriteSheetGrid::pivot);
}

}  // namespace velmora
