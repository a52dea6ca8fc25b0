#pragma once
// Sprites: a rectangle of a texture drawn as a 2D image. The texture itself comes with the
// render back end; a sprite already carries its placement data.

#include <string>

#include "engine/core/object.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

// An asset (owned by the world or the resources, never by a scene object).
class Sprite : public Object {
public:
    explicit Sprite(std::string name = "Sprite") : Object(std::move(name)) {}

    Rect rect;                     // the texture area, in pixels
    Vector2 pivot{0.5f, 0.5f};     // the drawing origin, as a fraction of rect (0,0 lower left)
    float pixelsPerUnit = 100.0f;  // texture pixels per world unit
};

// Registers Sprite with the type registry (part of RegisterRenderTypes).
void RegisterSpriteType();

}  // namespace engine
