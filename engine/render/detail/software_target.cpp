// The software picture: a surface of the screen's size drawn by SDL's software renderer
// (plain triangles, fills) and the engine's rasteriser (textured triangles). In a window
// it is shown through a renderer of the window, scaled to the window by SDL, which also
// maps the mouse from the window to the picture.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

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
            if (FillRectangles(vertices, indices)) return;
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

    // Fills a batch of plain triangles as rectangles when every two triangles in a row make
    // an axis-aligned rectangle at whole pixels in one opaque colour (a backdrop, a panel):
    // the pixels SDL's triangles would give, without its per-pixel path. False, drawing
    // nothing, for any other batch.
    bool FillRectangles(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
        if (indices.size() % 6 != 0) return false;
        rectangles_.clear();
        for (size_t at = 0; at < indices.size(); at += 6) {
            SDL_Rect area;
            SDL_Color color;
            if (!AsRectangle(vertices, indices.data() + at, area, color)) return false;
            rectangles_.push_back({area, color});
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        for (const auto& [area, color] : rectangles_) {
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            SDL_RenderFillRect(renderer_, &area);
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return true;
    }

    // Whether the two triangles at `corner` (six indices) cover an axis-aligned rectangle
    // at whole pixels, meeting along its diagonal, with one opaque colour at every corner.
    static bool AsRectangle(const std::vector<SDL_Vertex>& vertices, const int* corner, SDL_Rect& area,
                            SDL_Color& color) {
        const SDL_Vertex* v[6];
        for (int i = 0; i < 6; ++i) {
            if (corner[i] < 0 || static_cast<size_t>(corner[i]) >= vertices.size()) return false;
            v[i] = &vertices[static_cast<size_t>(corner[i])];
        }
        color = v[0]->color;
        float left = NearWhole(v[0]->position.x), right = left, top = NearWhole(v[0]->position.y), bottom = top;
        for (const SDL_Vertex* p : v) {
            const SDL_Color& c = p->color;
            if (c.r != color.r || c.g != color.g || c.b != color.b || c.a != 255) return false;
            const float x = NearWhole(p->position.x), y = NearWhole(p->position.y);
            if (x != std::floor(x) || y != std::floor(y) || std::fabs(x) > 1e6f || std::fabs(y) > 1e6f) return false;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
        // Each triangle has a right angle at a corner of its own and the two others on
        // opposite corners: together they cover the rectangle once.
        auto corners = [&](int first, int& rightAngle) {
            int count = 0;
            for (int i = first; i < first + 3; ++i) {
                const float x = NearWhole(v[i]->position.x), y = NearWhole(v[i]->position.y);
                if ((x != left && x != right) || (y != top && y != bottom)) return false;
                const int id = (x == right ? 1 : 0) | (y == bottom ? 2 : 0);
                if (count & (1 << id)) return false;
                count |= 1 << id;
            }
            for (int id = 0; id < 4; ++id)
                if (!(count & (1 << id))) rightAngle = 3 - id;  // the corner opposite the one left out
            return true;
        };
        int a = -1, b = -1;
        if (left == right || top == bottom || !corners(0, a) || !corners(3, b) || a + b != 3) return false;
        area = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                static_cast<int>(bottom - top)};
        return true;
    }

    static float NearWhole(float f) {
        // Adding a half and cutting finds the nearest whole number whenever f is near one,
        // the only case where it is kept, without a call to the library's rounding.
        if (!(std::fabs(f) < 4194304.0f)) return f;
        const float whole = static_cast<float>(static_cast<int32_t>(f < 0.0f ? f - 0.5f : f + 0.5f));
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
    std::vector<std::pair<SDL_Rect, SDL_Color>> rectangles_;  // a plain batch's, when it is filled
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
