/*
 * Relates the world width a sprite is drawn at to its pixel width; bounds 2 units wide over a
 * 200-pixel rectangle give 0.01 units per pixel, and so 100 pixels per unit.
 */
#include "presentation/sprite_extensions.h"

#include "engine/base/errors.h"
#include "engine/core/scene_object.h"

namespace velmora::SpriteExtensions {

float UnitsPerPixel(const engine::SpriteRenderer& sprend) {
    const engine::Sprite* sprite = sprend.sprite.Get();
    if (!sprite)
        throw engine::NullReference("UnitsPerPixel: the sprite renderer on '" + sprend.Owner().Name() +
                                    "' has no sprite");
    // Must come before the division below; a negative width is refused as well.
    if (sprite->rect.width <= 0.0f)
        throw engine::InvalidOperation("UnitsPerPixel: sprite '" + sprite->Name() + "' on '" + sprend.Owner().Name() +
                                       "' is zero pixels wide");
    return sprend.WorldBounds().Size().x / sprite->rect.width;
}

float PixelsPerUnit(const engine::SpriteRenderer& sprend) { return 1.0f / UnitsPerPixel(sprend); }

}  // namespace velmora::SpriteExtensions
