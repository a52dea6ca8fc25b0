#pragma once
// Image files as textures: PNG files decoded by the plain decoder, or by SDL2_image when it
// cannot, and BMP files by SDL2_image once their size is checked. Private to engine/assets.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine::detail {

// The largest image side the engine reads (a 8192 x 8192 texture is 256 MB of pixels).
inline constexpr int kMaxImageSide = 8192;

// The stand-in for a picture that is missing or cannot be decoded: magenta and black
// squares of kCheckSide pixels (the lower-left square magenta), as texels.
inline constexpr int kCheckSide = 8;
std::vector<uint32_t> CheckeredTexels(int width, int height);
// A checkered texture of `width` x `height` pixels (8 by 8 squares by default).
std::unique_ptr<Texture> CheckeredTexture(const std::string& name, int width = 8 * kCheckSide,
                                          int height = 8 * kCheckSide);

// A texture of the image file `file`: a PNG file is decoded when its pixels are first
// needed (and ahead of that in the background; a PNG file that turns out damaged then shows
// the checks of CheckeredTexels); other files at once. nullptr, with an error naming the
// file, when it is no image.
std::unique_ptr<Texture> ReadImage(const std::filesystem::path& file, const std::string& name);

}  // namespace engine::detail
