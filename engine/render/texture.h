#pragma once
// Textures: images in memory with pixel access. Pixel (0, 0) is the lower-left corner.
// Changes to the pixels reach the screen after Apply().

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {

class Texture : public Object {
public:
    enum class FilterMode : int32_t { Point = 0, Bilinear = 1 };

    // A texture of `width` × `height` transparent black pixels (sizes below 1 become 1).
    Texture(std::string name, int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixel at (x, y); coordinates outside the texture are clamped to its edge.
    Color32 GetPixel(int x, int y) const;
    // Pixels outside the texture are ignored.
    void SetPixel(int x, int y, Color32 color);
    // Row by row from the bottom row, left to right.
    const std::vector<Color32>& Pixels() const { return pixels_; }
    // Replaces every pixel; the count must be Width() × Height() (InvalidOperation otherwise).
    void SetPixels(std::vector<Color32> pixels);
    // Marks the pixels as changed, so that drawing uses the new ones.
    void Apply() { ++version_; }
    // Rises with every Apply(); drawing back ends re-upload when it changed.
    uint64_t Version() const { return version_; }

    FilterMode filterMode = FilterMode::Bilinear;

private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
    uint64_t version_ = 1;
};

}  // namespace engine
