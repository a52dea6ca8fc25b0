#include "engine/render/detail/frame_target.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace engine::detail {

SDL_Color ToSdl(const Color& c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

FrameTarget::~FrameTarget() = default;

void FrameTarget::Clip(const SDL_Rect* area) {
    SDL_RenderSetClipRect(Renderer(), area);
    clipped_ = area != nullptr;
    if (area) clip_ = *area;
}

void FrameTarget::Fill(const SDL_Rect* area, const Color& color) {
    SDL_Renderer* r = Renderer();
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r, area);
    // Untextured triangles blend by the renderer's mode: translucent colours must mix.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

void FrameTarget::Flush() { SDL_RenderFlush(Renderer()); }

TextureUpload* FrameTarget::Upload(const Texture& texture, int64_t& uploads) {
    TextureUpload& u = uploads_[texture.InstanceId()];
    if (u.texture && u.version == texture.Version()) return &u;
    if (!u.texture) {
        u.texture =
            SDL_CreateTexture(Renderer(), kPictureFormat, SDL_TEXTUREACCESS_STATIC, texture.Width(), texture.Height());
        if (!u.texture) {
            Log::Error("Graphics: cannot upload the texture '" + texture.Name() + "': " + SDL_GetError());
            uploads_.erase(texture.InstanceId());
            return nullptr;
        }
    }
    // Opaque textures are copied, not blended: no read of the picture.
    const bool opaque = std::all_of(texture.Pixels().begin(), texture.Pixels().end(),
                                    [](const Color32& c) { return c.a == 255; });
    SDL_SetTextureBlendMode(u.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(u.texture, texture.filterMode == Texture::FilterMode::Point ? SDL_ScaleModeNearest
                                                                                        : SDL_ScaleModeLinear);
    // The texture's rows run bottom up, the picture's top down; texels become ARGB words.
    const int w = texture.Width(), h = texture.Height();
    std::vector<Uint32>& texels = KeepsTexels() ? u.texels : scratch_;
    texels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const std::vector<Color32>& pixels = texture.Pixels();
    for (int y = 0; y < h; ++y) {
        const Color32* from = pixels.data() + static_cast<ptrdiff_t>(y) * w;
        Uint32* to = texels.data() + static_cast<ptrdiff_t>(h - 1 - y) * w;
        for (int x = 0; x < w; ++x)
            to[x] = static_cast<Uint32>(from[x].a) << 24 | static_cast<Uint32>(from[x].r) << 16 |
                    static_cast<Uint32>(from[x].g) << 8 | from[x].b;
    }
    SDL_UpdateTexture(u.texture, nullptr, texels.data(), w * 4);
    u.source = {KeepsTexels() ? u.texels.data() : nullptr, w, h, !opaque};
    u.version = texture.Version();
    ++uploads;
    return &u;
}

void FrameTarget::Prune() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (Object::IsAlive(it->first)) {
            ++it;
        } else {
            SDL_DestroyTexture(it->second.texture);
            it = uploads_.erase(it);
        }
    }
}

void FrameTarget::DropTextures() {
    for (auto& [id, upload] : uploads_) SDL_DestroyTexture(upload.texture);
    uploads_.clear();
}

}  // namespace engine::detail
