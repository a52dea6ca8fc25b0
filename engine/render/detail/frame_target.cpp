/*
 * Holds what both kinds of target share: clipping and filling through SDL, and a cache of texture
 * copies keyed by object id. Upload refreshes an entry when the texture's version has moved on,
 * and continues to the SDL texture only if the target draws with those; SdlTextureOf always
 * continues. Two version numbers per entry let the SDL copy lag behind until it is wanted.
 */
#include "engine/render/detail/frame_target.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace engine::detail {

SDL_Color ToSdl(const Color& c) {
    // Out-of-range channels are clamped before scaling; 0.5 becomes 127.5 and rounds to 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

FrameTarget::~FrameTarget() = default;

void FrameTarget::Clip(const SDL_Rect* area) {
    SDL_RenderSetClipRect(Renderer(), area);
    clipped_ = area != nullptr;
    // Without an area clip_ keeps its old value, so it counts only while clipped_ is true.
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

// The returned pointer survives the adding of other textures, as unordered_map does not move its
// elements, but ends when the entry is erased.
TextureUpload* FrameTarget::Upload(const Texture& texture, int64_t& uploads) {
    TextureUpload& u = uploads_[texture.InstanceId()];
    if (u.version != texture.Version()) {
        // The pixels as applied: the texture changes a copy of its own while they are kept here.
        std::shared_ptr<const std::vector<uint32_t>> texels = texture.SharedTexels();
        // Opaque textures are copied, not blended: no read of the picture.
        const bool opaque = std::all_of(texels->begin(), texels->end(), [](uint32_t t) { return (t >> 24) == 255; });
        // The GPU keeps a copy of its own: nothing is kept here for it.
        if (DrawsWithSdlTextures()) texels.reset();
        // The source points into the vector that u.texels holds from the next line on; moving the
        // shared_ptr leaves that vector in place. For the GPU the pointer is null.
        u.source = {texels ? texels->data() : nullptr, texture.Width(), texture.Height(), !opaque};
        u.texels = std::move(texels);
        u.version = texture.Version();
        ++uploads;
    }
    if (DrawsWithSdlTextures() && !UpdateSdlTexture(u, texture)) {
        uploads_.erase(texture.InstanceId());
        return nullptr;
    }
    return &u;
}

SDL_Texture* FrameTarget::SdlTextureOf(const Texture& texture, int64_t& uploads) {
    TextureUpload* u = Upload(texture, uploads);
    if (!u) return nullptr;
    // Returns at once on a target that draws with SDL textures, where Upload has just done this.
    if (!UpdateSdlTexture(*u, texture)) {
        uploads_.erase(texture.InstanceId());
        return nullptr;
    }
    return u->texture;
}

bool FrameTarget::UpdateSdlTexture(TextureUpload& u, const Texture& texture) {
    if (u.texture && u.sdlVersion == u.version) return true;
    if (!u.texture) {
        u.texture =
            SDL_CreateTexture(Renderer(), kPictureFormat, SDL_TEXTUREACCESS_STATIC, texture.Width(), texture.Height());
        if (!u.texture) {
            Log::Error("Graphics: cannot upload the texture '" + texture.Name() + "': " + SDL_GetError());
            return false;
        }
    }
    SDL_SetTextureBlendMode(u.texture, u.source.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(u.texture, texture.filterMode == Texture::FilterMode::Point ? SDL_ScaleModeNearest
                                                                                        : SDL_ScaleModeLinear);
    // The texels are in the picture's format already, rows from the top.
    SDL_UpdateTexture(u.texture, nullptr, u.texels ? u.texels->data() : texture.Texels().data(), texture.Width() * 4);
    u.sdlVersion = u.version;
    return true;
}

void FrameTarget::Prune() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        // Checks the id alone, so a deleted texture is never touched.
        if (Object::IsAlive(it->first)) {
            ++it;
        } else {
            SDL_DestroyTexture(it->second.texture);
            // erase answers the next entry, which is why only the other branch advances.
            it = uploads_.erase(it);
        }
    }
}

void FrameTarget::DropTextures() {
    for (auto& [id, upload] : uploads_) SDL_DestroyTexture(upload.texture);
    // Emptied too, so that no entry keeps a pointer to a destroyed texture.
    uploads_.clear();
}

}  // namespace engine::detail
