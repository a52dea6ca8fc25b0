#pragma once
// Cuts the sprite sheet's source texture into equal frames, in rows from the top and
// left to right in each row, and gives the sheet those sprites when it is created, so a
// scene can name one image of frames instead of every frame.

#include <cstdint>

#include "engine/core/script.h"
#include "engine/math/vector2.h"

namespace velmora {

class SpriteSheetGrid : public engine::Script {
public:
    int32_t columns = 1;
    int32_t rows = 1;
    int32_t frameCount = 0;                // frames to take; 0 takes every cell
    float pixelsPerUnit = 100.0f;
    engine::Vector2 pivot{0.5f, 0.0f};     // of each frame; (0.5, 0) stands it on its feet

protected:
    // Fills the SpriteSheet on this object (an error on the log when there is none, or no
    // texture, or a grid that does not fit the texture).
    void OnCreate() override;
};

void RegisterSpriteSheetGridTypes();

}  // namespace velmora
