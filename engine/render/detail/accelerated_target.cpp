// The window's accelerated renderer (OpenGL, Direct3D or Metal, as SDL picks), with
// vsync: textures live on the GPU, uploaded once and again only when they change, and
// each batch is one SDL_RenderGeometry call. The picture is the renderer's output, in
// pixels (high-DPI windows included); it is read back only when asked before it is shown.


#include "engine/base/log.h"
#include "engine/render/detail/frame_target.h"

namespace engine::detail {
namespace {

// Read and PixelAt answer from kept_, not from the renderer, so they have nothing to give until
// KeepNextPicture has been followed by Show. The kept picture carries its own size, so a later
// Prepare that changes width_ and height_ does not upset how it is indexed.
class AcceleratedTarget final : public FrameTarget {
public:
    AcceleratedTarget(SDL_Renderer* renderer, std::string name) : renderer_(renderer), name_(std::move(name)) {
        SDL_RendererInfo info{};
        // Asks what SDL made rather than trusting the flags requested; if the query fails, vsync_
        // stays false.
        if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    // The order matters: textures belong to the renderer and go first, then rendererLost lets
    // others release theirs while it still exists. The base destructor would be too late, as it
    // runs after the renderer is destroyed.
    ~AcceleratedTarget() override {
        DropTextures();
        if (rendererLost) rendererLost();
        SDL_DestroyRenderer(renderer_);
    }

    std::string Describe() const override { return "SDL's " + name_ + " renderer"; }

    // The requested size is ignored, since the window's output decides it. On failure the former
    // width_ and height_ stay.
    bool Prepare(int, int) override {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
            Log::Error(std::string("Graphics: the window's renderer has no picture: ") + SDL_GetError());
            return false;
        }
        // A resized window (full screen switched) draws on all of its new picture.
        if (w != width_ || h != height_) SDL_RenderSetViewport(renderer_, nullptr);
        width_ = w, height_ = h;
        return true;
    }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    SDL_Renderer* Renderer() const override { return renderer_; }

    void Draw(const TextureUpload* texture, const std::vector<SDL_Vertex>& vertices,
              const std::vector<int>& indices) override {
        if (indices.empty()) return;
        SDL_RenderGeometry(renderer_, texture ? texture->texture : nullptr, vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
    }

    void KeepNextPicture() override { keepNext_ = true; }

    void Show() override {
        if (keepNext_) {
            // Cleared before the read, so one request covers one picture even when the read fails.
            keepNext_ = false;
            kept_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
            SDL_RenderSetClipRect(renderer_, nullptr);
            if (SDL_RenderReadPixels(renderer_, nullptr, kPictureFormat, kept_.data(), width_ * 4) == 0) {
                keptWidth_ = width_, keptHeight_ = height_;
            } else {
                Log::Error(std::string("Graphics: the picture cannot be read back: ") + SDL_GetError());
                // A size of zero makes Read answer false and PixelAt transparent black, instead of
                // passing off an older picture as this one.
                keptWidth_ = keptHeight_ = 0;
            }
        }
        SDL_RenderPresent(renderer_);
    }

    bool Read(std::vector<Color32>& pixels, int& width, int& height) const override {
        if (keptWidth_ <= 0 || keptHeight_ <= 0) return false;
        width = keptWidth_, height = keptHeight_;
        pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y) {
            // kept_ has its top row first and the caller wants the bottom one first: with height
            // 3, y 0 takes row 2.
            const Uint32* row = kept_.data() + static_cast<ptrdiff_t>(height - 1 - y) * width;
            Color32* to = pixels.data() + static_cast<ptrdiff_t>(y) * width;
            for (int x = 0; x < width; ++x)
                to[x] = Color32(static_cast<uint8_t>(row[x] >> 16), static_cast<uint8_t>(row[x] >> 8),
                                static_cast<uint8_t>(row[x]), 255);
        }
        return true;
    }

    Color32 PixelAt(int x, int y) const override {
        // With nothing kept both sizes are 0, so every point is turned away here before kept_ is
        // indexed.
        if (x < 0 || y < 0 || x >= keptWidth_ || y >= keptHeight_) return Color32(0, 0, 0, 0);
        // In a kept picture 4 wide and 3 high, (1, 0) is word (3 - 1 - 0) * 4 + 1 = 9.
        const Uint32 word = kept_[static_cast<size_t>(keptHeight_ - 1 - y) * static_cast<size_t>(keptWidth_) + x];
        return Color32(static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word), 255);
    }

    bool PacedByDisplay() const override { return vsync_; }

protected:
    // Makes Upload prepare the SDL texture that Draw passes on.
    bool DrawsWithSdlTextures() const override { return true; }

private:
    SDL_Renderer* renderer_;
    std::string name_;
    int width_ = 0, height_ = 0;
    bool vsync_ = false;
    bool keepNext_ = false;
    // Rows from the top, keptWidth_ words each; meaningful only while keptWidth_ is above 0.
    std::vector<Uint32> kept_;
    int keptWidth_ = 0, keptHeight_ = 0;
};

}  // namespace

std::unique_ptr<FrameTarget> MakeAcceleratedTarget(SDL_Window* window, std::string& why) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        why = SDL_GetError();
        return nullptr;
    }
    // Zeroed so that a failed query leaves no accelerated flag and the renderer is refused below.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // SDL falls back to its software renderer when asked for "any": that is not a GPU.
    if ((info.flags & SDL_RENDERER_ACCELERATED) == 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        why = std::string("SDL offers only its ") + (info.name ? info.name : "software") + " renderer";
        // A window can have only one renderer, so a refused one must go before another can be made
        // for it.
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return std::make_unique<AcceleratedTarget>(renderer, info.name ? info.name : "accelerated");
}

}  // namespace engine::detail
