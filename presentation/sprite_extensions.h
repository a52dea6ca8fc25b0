#pragma once
// Scale helpers on sprite renderers.

#include "engine/render/sprite_renderer.h"

namespace velmora::SpriteExtensions {

// World units per texture pixel of the drawn sprite: the width of the renderer's world
// bounds ÷ the pixel width of its sprite's rectangle. NullReference without a sprite,
// InvalidOperation for a sprite of zero width.
float UnitsPerPixel(const engine::SpriteRenderer& sprend);
// Texture pixels per world unit: 1 ÷ UnitsPerPixel(sprend).
float PixelsPerUnit(const engine::SpriteRenderer& sprend);

}  // namespace velmora::SpriteExtensions
