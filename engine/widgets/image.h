#pragma once
// An image widget: a sprite drawn in its rectangle transform, tinted by a colour.

#include "engine/core/ref_traits.h"
#include "engine/widgets/graphic.h"
#include "engine/render/sprite.h"

namespace engine {

class Image : public Graphic {
public:
    Ref<Sprite> sprite;  // may be empty: then the rectangle is filled with `color`
    // (`color` multiplies the sprite's pixels.)
};

// A texture (or a part of it, in texture coordinates) drawn in the rectangle.
class RawImage : public Graphic {
public:
    Ref<Texture> texture;
    engine::Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

// Registers Image with the type registry (part of RegisterWidgetTypes).
void RegisterImageType();

}  // namespace engine
