#pragma once
// Where the render subsystem's frame is drawn: the triangles of each batch, the fills
// and clips of the cameras' viewports, the textures they sample, and the finished
// picture shown and read back. Two kinds stand behind it:
//
// - the software picture (MakeSoftwareTarget): a surface drawn by SDL's software
//   renderer and the engine's rasteriser, exact and the same everywhere; headless runs
//   and tests draw there, and a window without an accelerated renderer shows it scaled;
// - the window's accelerated renderer (MakeAcceleratedTarget): SDL's OpenGL, Direct3D
//   or Metal renderer, textures kept on the GPU, every batch one SDL_RenderGeometry call.
//
// Both take the same triangles (picture pixels, rows from the top), so a frame looks the
// same on either.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/rasteriser.h"

namespace engine {

class Texture;

namespace detail {

// A texture as a target holds it: for the software picture the texture's own texels as
// last applied (shared, not copied) and the rasteriser's view of them; the SDL texture on
// the target's renderer, made when first needed (for every drawn texture on the GPU; for
// the software picture only when the GUI asks for one).
struct TextureUpload {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;     // the texture's Version() that `source` describes
    uint64_t sdlVersion = 0;  // the Version() whose pixels `texture` holds
    std::shared_ptr<const std::vector<uint32_t>> texels;  // software picture only
    Rasteriser::Source source;
};

// The pixel format of pictures and textures: 32-bit ARGB words.
inline constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_Color ToSdl(const Color& c);

class FrameTarget {
public:
    virtual ~FrameTarget();

    // How the log names it, e.g. "SDL's opengl renderer" or "software".
    virtual std::string Describe() const = 0;
    // Makes the picture ready for a frame of the screen's size `width` × `height` (the
    // software picture) or of the renderer's output (the accelerated one); false when it
    // cannot.
    virtual bool Prepare(int width, int height) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The SDL renderer that draws the picture (the developer GUI draws with it too).
    virtual SDL_Renderer* Renderer() const = 0;

    // Limits drawing to `area` (nullptr: the whole picture).
    void Clip(const SDL_Rect* area);
    // Fills `area` (nullptr: the whole picture, within the clip) with `color`, replacing.
    void Fill(const SDL_Rect* area, const Color& color);
    // Draws one batch: triangles that all sample `texture` (nullptr: plain colours).
    virtual void Draw(const TextureUpload* texture, const std::vector<SDL_Vertex>& vertices,
                      const std::vector<int>& indices) = 0;
    // Everything given so far is in the picture (before the GUI or a read).
    void Flush();
    // Keeps a copy of the next shown picture for Read (the accelerated target's picture
    // cannot be read once shown); the software picture can always be read.
    virtual void KeepNextPicture() {}
    // Shows the finished picture in the window (nothing headless).
    virtual void Show() = 0;
    // The last finished picture, rows from the bottom up; false when there is none to read.
    virtual bool Read(std::vector<Color32>& pixels, int& width, int& height) const = 0;
    // One pixel of that picture, (0, 0) the lower-left; transparent black outside it.
    virtual Color32 PixelAt(int x, int y) const = 0;
    // The window's renderer presents in step with the display.
    virtual bool PacedByDisplay() const { return false; }

    // What drawing `texture` needs, brought up to date when new or changed (counted in
    // `uploads`); nullptr, with an error on the log, when SDL cannot make its texture.
    TextureUpload* Upload(const Texture& texture, int64_t& uploads);
    // The SDL texture of `texture` on the target's renderer, made or refreshed when needed;
    // nullptr, with an error on the log, when SDL cannot make it.
    SDL_Texture* SdlTextureOf(const Texture& texture, int64_t& uploads);
    // Forgets the copies of textures that are gone.
    void Prune();

    // Called just before the renderer is destroyed, when what was made with it must go.
    std::function<void()> rendererLost;

protected:
    // Whether drawing samples SDL textures (the GPU) rather than the texels themselves.
    virtual bool DrawsWithSdlTextures() const = 0;
    void DropTextures();
    bool Clipped() const { return clipped_; }
    const SDL_Rect& ClipArea() const { return clip_; }

private:
    // Makes or refreshes `upload`'s SDL texture from `texture`'s texels; false when SDL cannot.
    bool UpdateSdlTexture(TextureUpload& upload, const Texture& texture);

    std::unordered_map<ObjectId, TextureUpload> uploads_;
    SDL_Rect clip_{};
    bool clipped_ = false;
};

// The software picture; with `window`, shown there scaled to the window's size.
std::unique_ptr<FrameTarget> MakeSoftwareTarget(SDL_Window* window);
// The window's accelerated renderer with vsync; nullptr, with the reason in `why`, when
// SDL has none.
std::unique_ptr<FrameTarget> MakeAcceleratedTarget(SDL_Window* window, std::string& why);

}  // namespace detail
}  // namespace engine
