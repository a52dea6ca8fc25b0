/*
 * Works out the border and multiplier that sliced drawing uses from fields that may hold unusable
 * values, warns when they differ, and registers the image widgets for reflection. The fields
 * themselves are never corrected: the usable values are computed afresh on each call, so later
 * edits take effect at once.
 */
#include "engine/widgets/image.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/base/log.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {

// Two opposite sides of a border: negatives as 0, shrunk in proportion to fit `span`.
void FitPair(float& a, float& b, float span) {
    // The finite test also turns NaN and infinity into 0, which keeps the sum and the ratio below
    // finite for ordinary sizes. With sides 30 and 10 and a span of 20, k is 0.5 and the sides
    // become 15 and 5.
    a = std::isfinite(a) && a > 0 ? a : 0.0f;
    b = std::isfinite(b) && b > 0 ? b : 0.0f;
    const float sum = a + b;
    if (sum > span && sum > 0) {
        const float k = std::max(0.0f, span) / sum;
        a *= k;
        b *= k;
    }
}

}  // namespace

Vector4 Image::SlicedBorder() const {
    const Sprite* s = sprite.Get();
    if (!s) return {};
    Vector4 b = border;
    // Left pairs with right against the width, and bottom with top against the height, so one axis
    // can shrink while the other keeps its size.
    FitPair(b.x, b.z, s->rect.width);
    FitPair(b.y, b.w, s->rect.height);
    return b;
}

float Image::SlicedMultiplier() const {
    return std::isfinite(pixelsPerUnitMultiplier) && pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
}

void Image::ReportClampedSlicing() const {
    // Without a sprite SlicedBorder is zero, which would look like a clamped border, so that case
    // is left out.
    if (reportedClamping_ || imageType != ImageType::Sliced || !sprite.Get()) return;
    const Vector4 used = SlicedBorder();
    const bool borderClamped = !(used == border);
    const bool multiplierClamped = SlicedMultiplier() != pixelsPerUnitMultiplier;
    if (!borderClamped && !multiplierClamped) return;
    // Set only when there is something to report, so an image that is fine now can still warn
    // after a later change.
    reportedClamping_ = true;
    std::ostringstream text;
    text << "Image on '" << Owner().Name() << "':";
    if (borderClamped) {
        const engine::Rect& r = sprite->rect;
        text << " border (" << border.x << ", " << border.y << ", " << border.z << ", " << border.w
             << ") does not fit the sprite's " << r.width << " x " << r.height << " pixels; drawn with (" << used.x
             << ", " << used.y << ", " << used.z << ", " << used.w << ")";
    }
    if (multiplierClamped)
        text << (borderClamped ? ";" : "") << " pixelsPerUnitMultiplier " << pixelsPerUnitMultiplier
             << " is not a positive number; drawn with 1";
    Log::Warning(text.str());
}

void RegisterImageType() {
    ReflectEnum<ImageType>("ImageType").Value("Simple", ImageType::Simple).Value("Sliced", ImageType::Sliced);
    ReflectComponent<Image>("Image")
        .Base<DrawnWidget>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::imageType)
        .Field("border", &Image::border)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
    ReflectComponent<TextureImage>("TextureImage")
        .Base<DrawnWidget>()
        .Field("texture", &TextureImage::texture)
        .Field("uvRect", &TextureImage::uvRect);
}

}  // namespace engine
