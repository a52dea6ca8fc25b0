#pragma once
// The render subsystem: draws every camera's view of the scene, then the screen-space
// overlay, into the back end's picture once per frame.
//
// Each frame (World's render phase): for every enabled camera in rising depth, clear its
// viewport as its clearMode ask, let every enabled renderer of an active object on a
// layer in the camera's culling mask Draw, sort what was submitted (draw queue, sorting
// order, distance from the camera far first, submission order) and draw it: neighbours
// with the same texture in one batch, textured triangles with the engine's rasteriser
// (engine/render/rasteriser.h), plain ones with SDL_RenderGeometry. At the end of the
// frame the overlay items (screen pixels) are drawn in submission order and a window
// back end shows the picture.
//
// Headless, the frame is drawn into a software picture of the screen's size (SDL's
// software renderer and the rasteriser), exact and the same on every machine. A window
// draws with SDL's accelerated renderer (OpenGL, Direct3D or Metal), textures on the GPU
// and the same triangles, at the renderer's output size; where there is none, or with
// GraphicsOptions::software, it draws the software picture at most 1280x720 and SDL
// scales it to the window. The log says once which draws, and at what size.
// Textures are uploaded from their pixels on first use and again when Version() changes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/math/vector4.h"
#include "engine/render/draw_context.h"

union SDL_Event;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

enum class BackendKind { Headless, Window };

struct GraphicsOptions {
    int width = 1280;  // window: initial size in screen points; headless: the picture's size
    int height = 720;
    std::string title = "Cricket";
    bool software = false;  // a window draws the software picture, scaled
};

// The largest software picture a window draws; SDL scales it to the window.
inline constexpr int kMaxSoftwareWindowPicture[2] = {1280, 720};

class Graphics : public Subsystem {
public:
    // Sets the screen size. A window that cannot be opened (no display) is reported on
    // the log and drawing goes headless. Attach it with world.AddSubsystem<Graphics>(kind, options).
    explicit Graphics(BackendKind kind, GraphicsOptions options = {});
    ~Graphics() override;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The back end in use (Headless after a failed window).
    BackendKind Kind() const { return kind_; }

    // Queues a screen-space item for this frame's overlay: vertex positions in screen
    // pixels from the lower-left corner (z ignored), drawn after every camera in order.
    void SubmitOverlay(DrawItem item);

    // Window: handles pending events (resizes update the screen size; the close button
    // asks to quit; F11 and Alt+Enter switch full screen) and hands each to `onEvent`
    // (input). Answers false once quitting was asked. Headless: always true.
    bool PumpEvents(const std::function<void(const SDL_Event&)>& onEvent = {});
    bool QuitRequested() const { return quit_; }
    // Asks the window loop to end after this frame (the player quit from the game).
    void RequestQuit() { quit_ = true; }

    // Window: full screen at the desktop's size, or back to the window; nothing headless.
    // Not stored here: a program that keeps the choice asks for it at start.
    void FullScreen(bool on);
    bool FullScreen() const { return fullScreen_; }

    // While set, the frame loop draws nothing (no cameras, no overlay, no picture shown):
    // for headless runs whose frames nobody looks at. The picture keeps the last frame
    // drawn; DrawFrame still draws. Nothing but pixels depends on drawing.
    void SkipDrawing(bool skip) { skipDrawing_ = skip; }
    bool SkipsDrawing() const { return skipDrawing_; }

    // Draws the current frame now (Render and the overlay), outside the frame loop.
    void DrawFrame();

    // A window's accelerated picture cannot be read once shown: keeps a copy of the next
    // frame's for ReadPixels, ReadPixel and SaveScreenshot (the software picture can
    // always be read).
    void KeepNextPicture();
    // The window's renderer presents in step with the display (vsync): the frame loop
    // needs no clock of its own.
    bool PacedByDisplay() const;

    // The last drawn picture, rows from the bottom row up, left to right.
    std::vector<Color32> ReadPixels() const;
    // One pixel of the last drawn picture, (0, 0) the lower-left; transparent black outside.
    Color32 ReadPixel(int x, int y) const;
    int PictureWidth() const;
    int PictureHeight() const;
    // Writes the last drawn picture as a PNG file; false, with an error on the log naming
    // the file, when it cannot be written.
    bool SaveScreenshot(const std::filesystem::path& file) const;

    // The SDL renderer that draws the picture, or nullptr; a new one replaces it when the
    // picture changes size.
    SDL_Renderer* SdlRenderer() const;
    // The back end's copy of `texture` (uploaded when new or changed), or nullptr.
    SDL_Texture* SdlTexture(const class Texture& texture);
    // Runs `draw` each frame after the overlay, before the picture is shown or read (the
    // developer GUI draws there), and `rendererLost` just before the SDL renderer is
    // destroyed (picture resized, graphics ending), when what was made with it must go.
    // Empty functions remove them.
    void LateDraw(std::function<void(SDL_Renderer&)> draw, std::function<void()> rendererLost = {});

    // Window: sets its size in screen points (the screen's size follows); headless: the
    // picture's size.
    void Resize(int width, int height);

    // Seconds spent so far in the back end's own drawing (fills, batches of triangles,
    // showing the picture): the rest of a frame's drawing is the engine's, building and
    // handing over the triangles.
    double BackEndSeconds() const;

    // Textures uploaded to the back end so far (first uploads and re-uploads).
    int64_t UploadCount() const { return uploads_; }
    // Kit-colour bakes so far (see engine/render/kit_colors.h).
    int64_t BakeCount() const;

    void Render() override;
    void EndFrame() override;

private:
    struct Backend;
    void OpenWindow(const GraphicsOptions& options);
    void DrawCamera(class Camera& camera);
    void DrawItems(const std::vector<const DrawItem*>& items, const class Camera* camera);
    void DrawOverlay();
    void Present();

    BackendKind kind_;
    std::unique_ptr<Backend> backend_;
    std::vector<DrawItem> overlay_;
    std::function<void(SDL_Renderer&)> lateDraw_;
    bool quit_ = false;
    bool overlayDrawn_ = false;
    bool fullScreen_ = false;
    bool skipDrawing_ = false;
    int64_t uploads_ = 0;
    std::vector<Vector4> eye_;  // the drawn item's corners in camera space (reused)
};

}  // namespace engine
