#pragma once
// Draws a sprite at its transform: the sprite's pivot at the object's position, one
// world unit per `pixelsPerUnit` texture pixels, tinted by `color` (and by the drawn
// material's "_Color"). A sprite can also be drawn turned towards the camera that draws
// it (`facing`), as figures and balls standing in a 3D scene are: only the drawing turns,
// so colliders and the object's own rotation stay as they are.

#include <cstdint>

#include "engine/core/ref_traits.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class Camera;

// How a drawn sprite is turned.
enum class SpriteFacing : int32_t {
    Transform = 0,  // by its object's rotation
    Upright = 1,    // about the world's up axis, towards the camera (standing figures)
    Camera = 2,     // square to the camera's view (balls, markers)
};

class SpriteRenderer : public Renderer {
public:
    Ref<Sprite> sprite;
    SpriteFacing facing = SpriteFacing::Transform;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    // The box the drawn sprite covers in world space (a point at the object's position
    // without a sprite).
    Bounds WorldBounds() const override;
    // The four corners in world space (lower-left, lower-right, upper-right, upper-left),
    // after flipping, turned by the object's rotation.
    void WorldCorners(Vector3 (&corners)[4]) const;
    // The same corners as drawn by `camera`: turned as `facing` says, scaled by the
    // object's world scale.
    void DrawnCorners(const Camera& camera, Vector3 (&corners)[4]) const;

    void Draw(DrawContext& context) const override;
};

}  // namespace engine
