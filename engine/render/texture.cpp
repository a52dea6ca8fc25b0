#include "engine/render/texture.h"

#include <algorithm>

#include "engine/base/errors.h"
#include "engine/base/log.h"

namespace engine {

PendingPixels::PendingPixels(std::function<Result()> decode) : decode_(std::move(decode)) {}

void PendingPixels::Prepare() {
    {
        std::lock_guard lock(mutex_);
        if (started_ || taken_) return;
        started_ = true;
    }
    Result result = decode_ ? decode_() : Result{{}, "no decoder"};
    std::lock_guard lock(mutex_);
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
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0)) {}

Texture::Texture(std::string name, int width, int height, std::shared_ptr<PendingPixels> pending)
    : Object(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)), pending_(std::move(pending)) {
    if (!pending_) pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0));
}

void Texture::Resolve() const {
    const std::shared_ptr<PendingPixels> pending = std::move(pending_);
    pending_.reset();
    PendingPixels::Result result = pending->Take();
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (result.error.empty() && result.pixels.size() == count) {
        pixels_ = std::move(result.pixels);
        return;
    }
    Log::Error(!result.error.empty() ? result.error
                                     : "Texture " + Name() + ": the image gave " + std::to_string(result.pixels.size()) +
                                           " pixels for " + std::to_string(width_) + "x" + std::to_string(height_));
    // A failed decode may answer pixels to show in the image's place (a placeholder).
    if (!result.error.empty() && result.pixels.size() == count) pixels_ = std::move(result.pixels);
    else pixels_.assign(count, Color32(0, 0, 0, 0));
}

Color32 Texture::GetPixel(int x, int y) const {
    if (pending_) Resolve();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (pending_) Resolve();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
}

void Texture::SetPixels(std::vector<Color32> pixels) {
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (pixels.size() != count)
        throw InvalidOperation("Texture " + Name() + " has " + std::to_string(count) + " pixels, got " +
                               std::to_string(pixels.size()));
    // Every pixel is replaced: the pending decode is not needed any more.
    pending_.reset();
    pixels_ = std::move(pixels);
}

}  // namespace engine
