// The software picture: a surface of the screen's size drawn by SDL's software renderer
// (plain triangles, fills) and the engine's rasteriser (textured triangles). In a window
// it is shown through a renderer of the window, scaled to the window by SDL, which also
// maps the mouse from the window to the picture.

#include <cstring>

#include "engine/base/log.h"
#include "engine/render/detail/frame_target.h"

namespace engine::detail {
namespace {

class SoftwareTarget final : public FrameTarget {
public:
    explicit SoftwareTarget(SDL_Window* window) : window_(window) {}
    ~SoftwareTarget() override {
        DropPicture();
        if (shown_) SDL_DestroyTexture(shown_);
        if (windowRenderer_) SDL_DestroyRenderer(windowRenderer_);
    }

    std::string Describe() const override { return "software"; }

    bool Prepare(int width, int height) override {
        if (picture_ && picture_->w == width && picture_->h == height) return true;
        DropPicture();
        picture_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPictureFormat);
        if (picture_) renderer_ = SDL_CreateSoftwareRenderer(picture_);
        if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (!picture_ || !renderer_) {
            Log::Error("Graphics: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                       " picture: " + SDL_GetError());
            DropPicture();
            return false;
        }
        return true;
    }
    int Width() const override { return picture_ ? picture_->w : 0; }
    int Height() const override { return picture_ ? picture_->h : 0; }
    SDL_Renderer* Renderer() const override { return renderer_; }

    void Draw(const TextureUpload* texture, const std::vector<SDL_Vertex>& vertices,
              const std::vector<int>& indices) override {
        if (indices.empty()) return;
        if (!texture) {
            SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
            return;
        }
        // The rasteriser draws straight into the picture, after what SDL was given before.
        SDL_RenderFlush(renderer_);
        Rasteriser raster(static_cast<uint32_t*>(picture_->pixels), picture_->w, picture_->h, picture_->pitch / 4);
        raster.Clip(Clipped() ? &ClipArea() : nullptr);
        // Positions a hair from a whole pixel (the projection's rounding: 68.99998 for 69)
        // are put on it, or cutting them to whole pixels would take a pixel off a sprite.
        snapped_.assign(vertices.begin(), vertices.end());
        for (SDL_Vertex& v : snapped_) v.position.x = NearWhole(v.position.x), v.position.y = NearWhole(v.position.y);
        raster.DrawTriangles(texture->source, snapped_.data(), static_cast<int>(snapped_.size()), indices.data(),
                             static_cast<int>(indices.size()));
    }

    void Show() override {
        if (!window_ || !picture_ || !ShowingRenderer()) return;
        if (!shown_ || shownWidth_ != picture_->w || shownHeight_ != picture_->h) {
            if (shown_) SDL_DestroyTexture(shown_);
            shown_ = SDL_CreateTexture(windowRenderer_, kPictureFormat, SDL_TEXTUREACCESS_STREAMING, picture_->w,
                                       picture_->h);
            shownWidth_ = picture_->w, shownHeight_ = picture_->h;
            SDL_RenderSetLogicalSize(windowRenderer_, picture_->w, picture_->h);
            if (!shown_) return;
            SDL_SetTextureScaleMode(shown_, SDL_ScaleModeLinear);
        }
        SDL_UpdateTexture(shown_, nullptr, picture_->pixels, picture_->pitch);
        SDL_SetRenderDrawColor(windowRenderer_, 0, 0, 0, 255);
        SDL_RenderClear(windowRenderer_);
        SDL_RenderCopy(windowRenderer_, shown_, nullptr, nullptr);
        SDL_RenderPresent(windowRenderer_);
    }

    bool Read(std::vector<Color32>& pixels, int& width, int& height) const override {
        if (!picture_) return false;
        width = picture_->w, height = picture_->h;
        pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x] = PixelAt(x, y);
        return true;
    }

    Color32 PixelAt(int x, int y) const override {
        const SDL_Surface* p = picture_;
        if (!p || x < 0 || y < 0 || x >= p->w || y >= p->h) return Color32(0, 0, 0, 0);
        const auto* row = static_cast<const uint8_t*>(p->pixels) + static_cast<ptrdiff_t>(p->h - 1 - y) * p->pitch;
        Uint32 word;
        std::memcpy(&word, row + static_cast<ptrdiff_t>(x) * 4, 4);
        return Color32(static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word),
                       static_cast<uint8_t>(word >> 24));
    }

protected:
    bool DrawsWithSdlTextures() const override { return false; }

private:
    void DropPicture() {
        DropTextures();
        if (renderer_ && rendererLost) rendererLost();
        if (renderer_) SDL_DestroyRenderer(renderer_), renderer_ = nullptr;
        if (picture_) SDL_FreeSurface(picture_), picture_ = nullptr;
    }

    static float NearWhole(float f) {
        const float whole = std::round(f);
        return std::fabs(f - whole) < 1.0f / 256 ? whole : f;
    }

    // The window's renderer that shows the picture, made on first use (any kind SDL has).
    bool ShowingRenderer() {
        if (!windowRenderer_ && !failed_) {
            windowRenderer_ = SDL_CreateRenderer(window_, -1, 0);
            if (!windowRenderer_) windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            if (!windowRenderer_) {
                Log::Error(std::string("Graphics: the picture cannot be shown in the window: ") + SDL_GetError());
                failed_ = true;
            }
        }
        return windowRenderer_ != nullptr;
    }

    SDL_Window* window_;
    std::vector<SDL_Vertex> snapped_;  // the textured batch's vertices, positions put on whole pixels
    SDL_Surface* picture_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Renderer* windowRenderer_ = nullptr;
    SDL_Texture* shown_ = nullptr;
    int shownWidth_ = 0, shownHeight_ = 0;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<FrameTarget> MakeSoftwareTarget(SDL_Window* window) {
    return std::make_unique<SoftwareTarget>(window);
}

}  // namespace engine::detail
