#pragma once
// Draws a sprite at its transform: the sprite's pivot at the object's position, one
// world unit per `pixelsPerUnit` texture pixels, tinted by `color` (and by the drawn
// material's "_Color").

#include "engine/core/ref_traits.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    Ref<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    // The box the drawn sprite covers in world space (a point at the object's position
    // without a sprite).
    Bounds WorldBounds() const override;
    // The four corners in world space (lower-left, lower-right, upper-right, upper-left),
    // after flipping.
    void WorldCorners(Vector3 (&corners)[4]) const;

    void Draw(DrawContext& context) const override;
};

}  // namespace engine
