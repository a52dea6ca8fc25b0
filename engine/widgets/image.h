#pragma once
// An image widget: a sprite drawn in its rectangle transform, tinted by a colour.

#include "engine/core/component.h"
#include "engine/core/ref_traits.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"

namespace engine {

class Image : public Behaviour {
public:
    Image() { SkipFrameHooks(); }

    Ref<Sprite> sprite;           // may be empty: then the rectangle is filled with `color`
    Color color = Color::White(); // multiplies the sprite's pixels
};

// Registers Image with the type registry (part of RegisterWidgetTypes).
void RegisterImageType();

}  // namespace engine
