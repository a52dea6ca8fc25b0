#include "engine/render/texture.h"

#include <algorithm>

#include "engine/base/errors.h"

namespace engine {

Texture::Texture(std::string name, int width, int height)
    : Object(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0)) {}

Color32 Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
}

void Texture::SetPixels(std::vector<Color32> pixels) {
    if (pixels.size() != pixels_.size())
        throw InvalidOperation("Texture " + Name() + " has " + std::to_string(pixels_.size()) + " pixels, got " +
                               std::to_string(pixels.size()));
    pixels_ = std::move(pixels);
}

}  // namespace engine
