#pragma once
// The plain PNG decoder and the PNG header reader of the image loading. Private to engine/assets.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace engine::detail {

// The common PNG files (8-bit RGB or RGBA, not interlaced, no transparency chunk) decoded
// with libdeflate's inflater straight into texels (see Texture::Texels): the same pixels
// as SDL2_image's reader, a few times sooner. False for every other file, and for damaged
// ones, which the general reader then reads.
bool DecodePlainPng(const std::string& bytes, std::vector<uint32_t>& out, int& outWidth, int& outHeight);

// The size a PNG file's header gives (its signature, then the IHDR chunk), or false when
// the file does not start as a PNG should.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height);

}  // namespace engine::detail
