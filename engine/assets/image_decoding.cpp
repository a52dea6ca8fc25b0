#include "engine/assets/detail/image_decoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/assets/detail/image_decoder.h"
#include "engine/assets/detail/png_decoder.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/core/world.h"

namespace engine::detail {
namespace {

// The size a BMP file's header gives, or false when the header is cut short.
bool ReadBmpSize(SDL_RWops* rw, int64_t& width, int64_t& height) {
    unsigned char head[26];
    const Sint64 start = SDL_RWtell(rw);
    const bool read = SDL_RWread(rw, head, 1, sizeof head) == sizeof head;
    SDL_RWseek(rw, start, RW_SEEK_SET);
    if (!read) return false;
    auto little = [&](int at, int bytes) {
        uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | head[at + i];
        return v;
    };
    if (little(14, 4) == 12) {  // the old header: 16-bit sides
        width = little(18, 2);
        height = little(20, 2);
    } else {  // 32-bit signed sides; a negative height is a top-down picture
        width = static_cast<int32_t>(little(18, 4));
        height = static_cast<int32_t>(little(22, 4));
    }
    width = width < 0 ? -width : width;
    height = height < 0 ? -height : height;
    return true;
}

// The image in `file` when it is a PNG or BMP file of at most kMaxImageSide pixels a side,
// read by SDL2_image; nullptr (with SDL's error set) otherwise. Only the formats the game
// uses are read: the image library's readers of other formats are not made for outside files.
SDL_Surface* LoadKnownImage(const std::filesystem::path& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return nullptr;
    const char* type = IMG_isPNG(rw) ? "PNG" : IMG_isBMP(rw) ? "BMP" : nullptr;
    int64_t width = 0, height = 0;
    const char* fault = !type ? "not a PNG or BMP file"
                        : std::strcmp(type, "BMP") == 0 && (!ReadBmpSize(rw, width, height) ||
                                                            width > kMaxImageSide || height > kMaxImageSide)
                            ? "a BMP file cut short or larger than the engine reads"
                            : nullptr;
    if (fault) {
        SDL_RWclose(rw);
        SDL_SetError("%s", fault);
        return nullptr;
    }
    return IMG_LoadTyped_RW(rw, 1, type);
}

// An image file decoded to texels (see Texture::Texels), or an error naming the file.
// Safe on any thread: it logs nothing.
PendingPixels::Result DecodeImage(const std::filesystem::path& file, int* width = nullptr, int* height = nullptr) {
    PendingPixels::Result result;
    int plainWidth = 0, plainHeight = 0;
    if (auto bytes = files::ReadFile(file); bytes && DecodePlainPng(*bytes, result.texels, plainWidth, plainHeight)) {
        if (width) *width = plainWidth;
        if (height) *height = plainHeight;
        return result;
    }
    result.texels.clear();
    SDL_Surface* loaded = LoadKnownImage(file);
    // SDL's ARGB8888 words are the drawing format's texels, rows from the top as well.
    SDL_Surface* argb = loaded && loaded->format->format == SDL_PIXELFORMAT_ARGB8888 ? loaded
                        : loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)
                                 : nullptr;
    if (loaded && loaded != argb) SDL_FreeSurface(loaded);
    if (!argb) {
        result.error = "Resources: cannot read the image " + file.generic_string() + ": " + IMG_GetError();
        return result;
    }
    const auto w = static_cast<size_t>(argb->w);
    result.texels.resize(w * static_cast<size_t>(argb->h));
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(result.texels.data() + static_cast<size_t>(y) * w,
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch, w * 4);
    if (width) *width = argb->w;
    if (height) *height = argb->h;
    SDL_FreeSurface(argb);
    return result;
}

}  // namespace

std::vector<uint32_t> CheckeredTexels(int width, int height) {
    const uint32_t magenta = ToTexel(Color32(255, 0, 255, 255)), black = ToTexel(Color32(0, 0, 0, 255));
    const int w = std::max(1, width), h = std::max(1, height);
    std::vector<uint32_t> texels;
    texels.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Texel rows run from the top; the squares are counted from the lower-left corner.
    for (int row = 0; row < h; ++row) {
        const int y = h - 1 - row;
        for (int x = 0; x < w; ++x) texels.push_back((x / kCheckSide + y / kCheckSide) % 2 == 0 ? magenta : black);
    }
    return texels;
}

std::unique_ptr<Texture> CheckeredTexture(const std::string& name, int width, int height) {
    auto texture = std::make_unique<Texture>(name, width, height);
    texture->SetTexels(CheckeredTexels(texture->Width(), texture->Height()));
    texture->filterMode = Texture::FilterMode::Point;
    texture->Apply();
    return texture;
}

std::unique_ptr<Texture> ReadImage(const std::filesystem::path& file, const std::string& name) {
    int width = 0, height = 0;
    if (ReadPngSize(file, width, height)) {
        // A damaged or hostile header must not make the engine reserve gigabytes.
        if (width > kMaxImageSide || height > kMaxImageSide) {
            Log::Error("Resources: the image " + file.generic_string() + " is " + std::to_string(width) + "x" +
                       std::to_string(height) + " pixels; images are at most " + std::to_string(kMaxImageSide) +
                       " pixels a side");
            return nullptr;
        }
        // A file whose body turns out damaged shows the checks, at the size its header gave.
        auto pending = std::make_shared<PendingPixels>([file, width, height] {
            PendingPixels::Result result = DecodeImage(file);
            if (!result.error.empty()) result.texels = CheckeredTexels(width, height);
            return result;
        });
        ImageDecoder::Get().Add(pending);
        if (World* world = World::TryCurrent(); world && !world->GetSubsystem<ImageDrain>())
            world->AddSubsystem<ImageDrain>();
        auto texture = std::make_unique<Texture>(name, width, height, std::move(pending));
        texture->Apply();
        return texture;
    }
    PendingPixels::Result decoded = DecodeImage(file, &width, &height);
    if (!decoded.error.empty()) {
        Log::Error(decoded.error);
        return nullptr;
    }
    auto texture = std::make_unique<Texture>(name, width, height);
    texture->SetTexels(std::move(decoded.texels));
    texture->Apply();
    return texture;
}

}  // namespace engine::detail
