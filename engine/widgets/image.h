#pragma once
// An image widget: a sprite drawn in its rectangle transform, tinted by a colour.

#include <cstdint>

#include "engine/core/ref_traits.h"
#include "engine/math/vector4.h"
#include "engine/render/sprite.h"
#include "engine/widgets/drawn_widget.h"

namespace engine {

// How an image fills its rectangle.
enum class ImageType : int32_t {
    Simple,  // the whole sprite stretched over the rectangle
    Sliced,  // nine pieces: corners kept at their size, edges and middle stretched
};

class Image : public DrawnWidget {
public:
    Ref<Sprite> sprite;  // may be empty: then the rectangle is filled with `color`
    // (`color` multiplies the sprite's pixels.)
    ImageType imageType = ImageType::Simple;
    // Sliced: the widths of the sprite's frame in texture pixels (x left, y bottom,
    // z right, w top); one texture pixel is one canvas unit before the multiplier.
    Vector4 border;
    // Sliced: texture pixels per canvas unit (2 draws the corners half as large).
    float pixelsPerUnitMultiplier = 1.0f;

    // The border that slicing uses, in texture pixels: negative or non-finite sides
    // count as 0, and a pair of sides wider (taller) than the sprite shrinks in
    // proportion until the two meet. Zero without a sprite.
    Vector4 SlicedBorder() const;
    // The multiplier that slicing uses: `pixelsPerUnitMultiplier`, or 1 when that is
    // not a positive finite number.
    float SlicedMultiplier() const;

    // Warns on the log, once per image, naming its object, when SlicedBorder or
    // SlicedMultiplier differ from the fields (the drawing calls it).
    void ReportClampedSlicing() const;

private:
    mutable bool reportedClamping_ = false;
};

// A texture (or a part of it, in texture coordinates) drawn in the rectangle.
class TextureImage : public DrawnWidget {
public:
    Ref<Texture> texture;
    engine::Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

// Registers Image with the type registry (part of RegisterWidgetTypes).
void RegisterImageType();

}  // namespace engine
