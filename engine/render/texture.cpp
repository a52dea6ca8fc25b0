/*
 * Holds a texture's pixels and the hand-over of a decode that may run ahead on another thread.
 * PendingPixels guards its flags with a mutex and runs the decoder outside it, so Prepare and Take
 * can overlap and Take decides which result counts. A Texture is in one of two states: pending_ is
 * set and texels_ is null, or pending_ is null and texels_ holds width × height words. Pixel reads
 * and single-pixel writes go through Resolve to reach the second state, while whole replacements
 * skip the decode. New pixels are announced to the drawing only by Apply, which nothing here
 * calls.
 */
#include "engine/render/texture.h"

#include <algorithm>

#include "engine/base/errors.h"
#include "engine/base/log.h"

namespace engine {

PendingPixels::PendingPixels(std::function<Result()> decode) : decode_(std::move(decode)) {}

void PendingPixels::Prepare() {
    {
        // The lock covers just the claim. The decoder then runs unlocked, so Ready and Take on
        // other threads do not wait for a long decode.
        std::lock_guard lock(mutex_);
        if (started_ || taken_) return;
        started_ = true;
    }
    Result result = decode_ ? decode_() : Result{{}, "no decoder"};
    std::lock_guard lock(mutex_);
    // Take may have run during the decode. It has then decoded for itself, and storing this result
    // would only keep memory nobody collects.
    if (taken_) return;
    result_ = std::move(result);
    done_ = true;
}

bool PendingPixels::Ready() const {
    std::lock_guard lock(mutex_);
    return done_ || taken_;
}

PendingPixels::Result PendingPixels::Take() {
    {
        std::lock_guard lock(mutex_);
        if (taken_) return {};
        if (done_) {
            taken_ = true;
            return std::move(result_);
        }
        // Claimed here: a Prepare that has begun drops its result when it ends.
        taken_ = true;
    }
    return decode_ ? decode_() : Result{{}, "no decoder"};
}

Texture::Texture(std::string name, int width, int height)
    : Object(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      texels_(std::make_shared<std::vector<uint32_t>>(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u)) {
}

// Without pending pixels this gives the same transparent black texture as the other constructor.
// Otherwise texels_ stays null, so code that reads it must check pending_ first.
Texture::Texture(std::string name, int width, int height, std::shared_ptr<PendingPixels> pending)
    : Object(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)), pending_(std::move(pending)) {
    if (!pending_)
        texels_ = std::make_shared<std::vector<uint32_t>>(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u);
}

void Texture::Resolve() const {
    // Emptying pending_ first makes this a one-time step: Take answers only once, and every path
    // below leaves texels_ filled.
    const std::shared_ptr<PendingPixels> pending = std::move(pending_);
    pending_.reset();
    PendingPixels::Result result = pending->Take();
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (result.error.empty() && result.texels.size() == count) {
        texels_ = std::make_shared<std::vector<uint32_t>>(std::move(result.texels));
        return;
    }
    Log::Error(!result.error.empty() ? result.error
                                     : "Texture " + Name() + ": the image gave " + std::to_string(result.texels.size()) +
                                           " pixels for " + std::to_string(width_) + "x" + std::to_string(height_));
    // A failed decode may answer pixels to show in the image's place (a placeholder).
    if (!result.error.empty() && result.texels.size() == count)
        texels_ = std::make_shared<std::vector<uint32_t>>(std::move(result.texels));
    else
        texels_ = std::make_shared<std::vector<uint32_t>>(count, 0u);
}

std::vector<uint32_t>& Texture::Writable() {
    if (pending_) Resolve();
    // A count above 1 means someone still holds the buffer from SharedTexels. They keep the old
    // pixels and the change goes to a fresh copy.
    if (texels_.use_count() > 1) texels_ = std::make_shared<std::vector<uint32_t>>(*texels_);
    return *texels_;
}

// Pixel (x, y) counts rows from the bottom, the texels from the top.
Color32 Texture::GetPixel(int x, int y) const {
    if (pending_) Resolve();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // In a texture 4 rows high, y = 0 reads stored row 3 and y = 3 reads stored row 0.
    return FromTexel(
        (*texels_)[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]);
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        // A write outside changes nothing but still counts as a pixel access, so PixelsPending
        // turns false whatever the coordinates.
        if (pending_) Resolve();
        return;
    }
    Writable()[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
        ToTexel(color);
}

std::vector<Color32> Texture::Pixels() const {
    const std::vector<uint32_t>& texels = Texels();
    std::vector<Color32> pixels(texels.size());
    const auto w = static_cast<size_t>(width_);
    for (size_t y = 0; y < static_cast<size_t>(height_); ++y) {
        const uint32_t* from = texels.data() + (static_cast<size_t>(height_) - 1 - y) * w;
        Color32* to = pixels.data() + y * w;
        for (size_t x = 0; x < w; ++x) to[x] = FromTexel(from[x]);
    }
    return pixels;
}

void Texture::SetPixels(const std::vector<Color32>& pixels) {
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    // Checked before anything changes, so a throw leaves the old pixels or the pending decode in
    // place.
    if (pixels.size() != count)
        throw InvalidOperation("Texture " + Name() + " has " + std::to_string(count) + " pixels, got " +
                               std::to_string(pixels.size()));
    std::vector<uint32_t> texels(count);
    const auto w = static_cast<size_t>(width_);
    for (size_t y = 0; y < static_cast<size_t>(height_); ++y) {
        const Color32* from = pixels.data() + y * w;
        uint32_t* to = texels.data() + (static_cast<size_t>(height_) - 1 - y) * w;
        for (size_t x = 0; x < w; ++x) to[x] = ToTexel(from[x]);
    }
    // Every pixel is replaced: the pending decode is not needed any more.
    pending_.reset();
    // A fresh buffer rather than Writable, which would first decode or copy pixels that are about
    // to be replaced.
    texels_ = std::make_shared<std::vector<uint32_t>>(std::move(texels));
}

// Unlike SetPixels, this neither flips rows nor converts colours, so the caller's buffer is moved
// in whole.
void Texture::SetTexels(std::vector<uint32_t> texels) {
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (texels.size() != count)
        throw InvalidOperation("Texture " + Name() + " has " + std::to_string(count) + " pixels, got " +
                               std::to_string(texels.size()));
    pending_.reset();
    texels_ = std::make_shared<std::vector<uint32_t>>(std::move(texels));
}

}  // namespace engine
