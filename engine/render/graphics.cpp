#include "engine/render/graphics.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <tuple>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector4.h"
#include "engine/render/camera.h"
#include "engine/render/debug.h"
#include "engine/render/detail/axis_aligned.h"
#include "engine/render/detail/camera_context.h"
#include "engine/render/detail/frame_target.h"
#include "engine/render/kit_colors.h"
#include "engine/render/rasteriser.h"
#include "engine/render/renderer.h"
#include "engine/os/screen.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Whether some texture corner of `item` lies outside the texture (a repeating texture).
bool RepeatsTexture(const DrawItem& item) {
    // The small tolerance keeps coordinates that rounding pushed just past 0 or 1 from sending the
    // whole item through CutRepeats.
    if (!item.texture) return false;
    for (const DrawVertex& v : item.vertices)
        if (v.uv.x < -1e-4f || v.uv.x > 1.0001f || v.uv.y < -1e-4f || v.uv.y > 1.0001f) return true;
    return false;
}

// The vertex a fraction f of the way from a to b: 0 gives a, 1 gives b. Colour and texture
// coordinates move in step with the position, so a cut leaves the look of the triangle unchanged.
DrawVertex Between(const DrawVertex& a, const DrawVertex& b, float f) {
    return {a.position + (b.position - a.position) * f, Color::LerpUnclamped(a.color, b.color, f),
            a.uv + (b.uv - a.uv) * f};
}

// The back ends draw each texture once, not repeated: cuts every triangle of `item` along
// the whole-number lines of its texture coordinates and moves each piece into 0..1, so
// that a texture repeats (tiling, scrolling). Triangles spanning more than 64 repeats
// either way are left out.
void CutRepeats(const DrawItem& item, DrawItem& out) {
    // The buffers are emptied but keep their memory, as DrawItems passes the same `out` for one
    // item after another. `out` must not be `item` itself.
    out.vertices.clear();
    out.indices.clear();
    using Polygon = std::vector<DrawVertex>;
    // Splits each convex polygon at one line of u or v and keeps both sides. A corner exactly on
    // the line goes to both, and a side left with fewer than three corners has no area and is
    // dropped.
    auto cut = [](const std::vector<Polygon>& pieces, bool alongU, float line, std::vector<Polygon>& result) {
        for (const Polygon& p : pieces) {
            Polygon below, above;
            for (size_t i = 0; i < p.size(); ++i) {
                const DrawVertex& a = p[i];
                const DrawVertex& b = p[(i + 1) % p.size()];
                float da = (alongU ? a.uv.x : a.uv.y) - line, db = (alongU ? b.uv.x : b.uv.y) - line;
                if (da <= 0.0f) below.push_back(a);
                if (da >= 0.0f) above.push_back(a);
                if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) {
                    // The signs differ here, so the divisor is not zero and the fraction lies
                    // between 0 and 1. With u running from 0.5 to 1.5 and the line at 1, da is
                    // -0.5 and db 0.5, which gives 0.5.
                    DrawVertex m = Between(a, b, da / (da - db));
                    below.push_back(m);
                    above.push_back(m);
                }
            }
            if (below.size() >= 3) result.push_back(std::move(below));
            if (above.size() >= 3) result.push_back(std::move(above));
        }
    };
    // Indices are used unchecked, so the caller must have tested their range. One or two left over
    // at the end are ignored.
    for (size_t t = 0; t + 2 < item.indices.size(); t += 3) {
        Polygon tri{item.vertices[item.indices[t]], item.vertices[item.indices[t + 1]], item.vertices[item.indices[t + 2]]};
        float lo[2] = {tri[0].uv.x, tri[0].uv.y}, hi[2] = {lo[0], lo[1]};
        for (const DrawVertex& v : tri)
            for (int k = 0; k < 2; ++k) {
                float c = k == 0 ? v.uv.x : v.uv.y;
                lo[k] = std::min(lo[k], c);
                hi[k] = std::max(hi[k], c);
            }
        // The limit also bounds how many pieces one triangle can turn into.
        if (hi[0] - lo[0] > 64.0f || hi[1] - lo[1] > 64.0f) continue;
        std::vector<Polygon> pieces{tri};
        // Cuts along u first, then cuts the resulting pieces along v. Lines strictly inside the
        // range are used: u from 0.25 to 2.5 is cut at 1 and 2, while u from 1 to 2 is not cut at
        // all.
        for (int k = 0; k < 2; ++k)
            for (float line = std::floor(lo[k]) + 1.0f; line < hi[k]; line += 1.0f) {
                std::vector<Polygon> next;
                cut(pieces, k == 0, line, next);
                pieces = std::move(next);
            }
        for (Polygon& p : pieces) {
            // The centre tells which repeat a piece lies in; a corner could not, since one at u =
            // 2 borders two repeats. A piece from 1 to 2 has its centre near 1.5, so 1 is
            // subtracted and it lands on 0 to 1.
            Vector2 centre;
            for (const DrawVertex& v : p) centre = centre + v.uv;
            centre = centre / static_cast<float>(p.size());
            Vector2 shift(std::floor(centre.x), std::floor(centre.y));
            const auto base = static_cast<int32_t>(out.vertices.size());
            for (DrawVertex v : p) {
                v.uv = v.uv - shift;
                // Rounding in the cuts can leave a corner slightly outside the range, which the
                // clamp takes back.
                v.uv = Vector2(std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f));
                out.vertices.push_back(v);
            }
            // A fan from the first corner works because cutting a triangle by straight lines
            // leaves convex pieces. Four corners give the triangles 0 1 2 and 0 2 3.
            for (int32_t k = 1; k + 1 < static_cast<int32_t>(p.size()); ++k)
                out.indices.insert(out.indices.end(), {base, base + k, base + k + 1});
        }
    }
}

// Where a camera's item stands in the sort: its depth in front of the camera.
struct SortKey {
    const DrawItem* item;
    float depth;
};

// Draw queue, then sorting order, then far before near; equal keys keep submission order.
bool DrawsBefore(const SortKey& a, const SortKey& c) {
    if (a.item->renderQueue != c.item->renderQueue) return a.item->renderQueue < c.item->renderQueue;
    if (a.item->sortingOrder != c.item->sortingOrder) return a.item->sortingOrder < c.item->sortingOrder;
    return a.depth > c.depth;
}

// Whether every index of `item` names one of its vertices.
bool IndicesInRange(const DrawItem& item) {
    const int count = static_cast<int>(item.vertices.size());
    for (int32_t index : item.indices)
        if (index < 0 || index >= count) return false;
    return true;
}

// Where drawn items land in the picture: through a camera's matrices into its pixel
// rectangle, or, without a camera, straight at screen pixels.
struct Projection {
    const Camera* camera = nullptr;
    Matrix4 view, projection;
    Rect rect;
    float pictureHeight = 0.0f;
    bool perspective = false;

    // The view and the projection only move and scale (see detail/axis_aligned.h).
    bool viewAlongAxes = false, projectionAlongAxes = false;

    Projection(const Camera* through, float height) : camera(through), pictureHeight(height) {
        if (camera) view = camera->WorldToCameraMatrix(), projection = camera->ProjectionMatrix(), rect = camera->PixelRect();
        perspective = camera && !camera->orthographic;
        viewAlongAxes = detail::AlongAxes(view);
        projectionAlongAxes = detail::AlongAxes(projection);
    }

    // A world position in eye space, the short way for a finite one.
    Vector4 ToEye(const Vector3& p) const {
        if (viewAlongAxes && detail::Finite(p.x, p.y, p.z)) return detail::MultiplyAlongAxes(view, p.x, p.y, p.z);
        return view * Vector4(p.x, p.y, p.z, 1.0f);
    }
    // An eye-space position in clip space, the short way for a finite one with w exactly 1.
    Vector4 ToClip(const Vector4& e) const {
        if (projectionAlongAxes && e.w == 1.0f && detail::Finite(e.x, e.y, e.z))
            return detail::MultiplyAlongAxes(projection, e.x, e.y, e.z);
        return projection * e;
    }

    // A clip-space position in the picture's pixels, rows from the top.
    SDL_FPoint ToScreen(const Vector4& clip) const {
        float w = clip.w == 0.0f ? 1.0f : clip.w;
        return SDL_FPoint{rect.x + (clip.x / w + 1.0f) * 0.5f * rect.width,
                          pictureHeight - (rect.y + (clip.y / w + 1.0f) * 0.5f * rect.height)};
    }
};

// The triangles gathered for the next call to SDL or the rasteriser.
struct Triangles {
    std::vector<SDL_Vertex>& vertices;
    std::vector<int>& indices;

    void Push(SDL_FPoint at, const Color& color, const Vector2& uv) {
        // Most neighbouring vertices share a colour: it is converted once.
        if (color.r != lastColor.r || color.g != lastColor.g || color.b != lastColor.b || color.a != lastColor.a)
            lastColor = color, lastSdl = detail::ToSdl(color);
        // SDL's rasteriser samples at whole coordinates: half a pixel down and left puts
        // its samples at the pixel centres, so edges and texels land on whole pixels.
        vertices.push_back({at, lastSdl, {uv.x, 1.0f - uv.y}});
    }

    Color lastColor{-1.0f, -1.0f, -1.0f, -1.0f};
    SDL_Color lastSdl = detail::ToSdl(lastColor);
};

// An item of the overlay: its positions are screen pixels from the bottom-left corner.
void AddScreenItem(const DrawItem& item, float pictureHeight, Triangles& out) {
    const size_t first = out.vertices.size();
    for (const DrawVertex& v : item.vertices) out.Push({v.position.x, pictureHeight - v.position.y}, v.color, v.uv);
    for (int32_t index : item.indices) out.indices.push_back(static_cast<int>(first) + index);
}

// Cuts each triangle of `item` (its corners in eye space in `eye`) at the near plane and
// keeps the part in front of it.
void AddCutAtNearPlane(const DrawItem& item, const std::vector<Vector4>& eye, const Projection& to, Triangles& out) {
    struct Corner {
        Vector4 eye;
        Color color;
        Vector2 uv;
    };
    const float near = to.camera->nearClipPlane;
    for (size_t t = 0; t + 2 < item.indices.size(); t += 3) {
        Corner in[3], cut[4];
        int kept = 0;
        for (int k = 0; k < 3; ++k) {
            int i = item.indices[t + k];
            in[k] = {eye[i], item.vertices[i].color, item.vertices[i].uv};
        }
        for (int k = 0; k < 3; ++k) {
            const Corner& p = in[k];
            const Corner& q = in[(k + 1) % 3];
            float dp = -p.eye.z - near, dq = -q.eye.z - near;
            if (dp >= 0.0f) cut[kept++] = p;
            if ((dp >= 0.0f) != (dq >= 0.0f)) {
                float f = dp / (dp - dq);
                cut[kept++] = {p.eye + (q.eye - p.eye) * f, Color::LerpUnclamped(p.color, q.color, f),
                               p.uv + (q.uv - p.uv) * f};
            }
        }
        if (kept < 3) continue;
        const int base = static_cast<int>(out.vertices.size());
        for (int k = 0; k < kept; ++k) out.Push(to.ToScreen(to.projection * cut[k].eye), cut[k].color, cut[k].uv);
        for (int k = 1; k + 1 < kept; ++k) {
            out.indices.push_back(base);
            out.indices.push_back(base + k);
            out.indices.push_back(base + k + 1);
        }
    }
}

// An item in the world, seen through the camera of `to`; `eye` is scratch room for its
// corners in eye space. False when no corner lies between the near and far planes.
bool AddCameraItem(const DrawItem& item, const Projection& to, std::vector<Vector4>& eye, Triangles& out) {
    const Camera& camera = *to.camera;
    const size_t first = out.vertices.size();
    // Eye-space positions; depth is the distance in front of the camera.
    eye.clear();
    bool anyInRange = false, anyBehind = false;
    for (const DrawVertex& v : item.vertices) {
        Vector4 e = to.ToEye(v.position);
        float depth = -e.z;
        if (depth >= camera.nearClipPlane && depth <= camera.farClipPlane) anyInRange = true;
        if (to.perspective && depth < camera.nearClipPlane) anyBehind = true;
        eye.push_back(e);
    }
    if (!anyInRange) return false;
    if (anyBehind) {
        AddCutAtNearPlane(item, eye, to, out);
        return true;
    }
    for (size_t i = 0; i < item.vertices.size(); ++i)
        out.Push(to.ToScreen(to.ToClip(eye[i])), item.vertices[i].color, item.vertices[i].uv);
    for (int32_t index : item.indices) out.indices.push_back(static_cast<int>(first) + index);
    return true;
}

// The camera's viewport in the picture's pixels (rows from the top), or false when it has
// no area.
bool ViewportArea(const Camera& camera, int pictureHeight, SDL_Rect& area) {
    const Rect r = camera.PixelRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    area = {static_cast<int>(r.x), pictureHeight - static_cast<int>(r.y + r.height), static_cast<int>(r.width),
            static_cast<int>(r.height)};
    return true;
}

// Whether `camera` clears the whole picture to its colour before it draws.
bool ClearsWholePicture(const Camera& camera, int width, int height) {
    SDL_Rect area;
    return camera.clearMode == Camera::ClearMode::SolidColor && ViewportArea(camera, height, area) && area.x <= 0 &&
           area.y <= 0 && area.x + area.w >= width && area.y + area.h >= height;
}

}  // namespace

struct Graphics::Backend {
    SDL_Window* window = nullptr;
    bool videoStarted = false;
    // The window draws with the software picture, scaled to the window.
    bool softwareWindow = false;
    std::unique_ptr<detail::FrameTarget> target;
    KitColors::Cache kit;
    // Scratch buffers reused every frame.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    detail::CameraContext context;
    std::vector<SortKey> keys;
    std::vector<const DrawItem*> sorted;
    double backEndSeconds = 0.0;

    // Times what the target does while it lives.
    struct BackEndTime {
        explicit BackEndTime(double& total) : total_(total), start_(std::chrono::steady_clock::now()) {}
        ~BackEndTime() { total_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }
        double& total_;
        std::chrono::steady_clock::time_point start_;
    };

    ~Backend() {
        target.reset();
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The screen's size for the window's picture: the renderer's output, or for the
    // software picture the window's size within kMaxSoftwareWindowPicture.
    void UpdateScreenSize() {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window, &w, &h);
        if (softwareWindow) {
            const double scale = std::min({1.0, static_cast<double>(kMaxSoftwareWindowPicture[0]) / std::max(w, 1),
                                           static_cast<double>(kMaxSoftwareWindowPicture[1]) / std::max(h, 1)});
            w = std::max(1, static_cast<int>(std::lround(w * scale)));
            h = std::max(1, static_cast<int>(std::lround(h * scale)));
        } else if (target && target->Prepare(w, h)) {
            w = target->Width(), h = target->Height();
        }
        Screen::SetSize(std::max(w, 1), std::max(h, 1));
    }

    // Draws the gathered triangles as one batch of `texture` and empties the buffers.
    void FlushBatch(const detail::TextureUpload* texture) {
        const BackEndTime time(backEndSeconds);
        target->Draw(texture, vertices, indices);
        vertices.clear();
        indices.clear();
    }

    // Draws the triangles gathered before `first` (vertex) and `firstIndex` as the batch of
    // `texture`, and keeps those after them as the start of the next batch.
    void StartBatchAt(size_t first, size_t firstIndex, const detail::TextureUpload* texture) {
        std::vector<SDL_Vertex> pending(vertices.begin() + static_cast<ptrdiff_t>(first), vertices.end());
        std::vector<int> pendingIndices(indices.begin() + static_cast<ptrdiff_t>(firstIndex), indices.end());
        vertices.resize(first);
        indices.resize(firstIndex);
        FlushBatch(texture);
        for (int& index : pendingIndices) index -= static_cast<int>(first);
        vertices = std::move(pending);
        indices = std::move(pendingIndices);
    }
};

Graphics::Graphics(BackendKind kind, GraphicsOptions options) : kind_(kind), backend_(std::make_unique<Backend>()) {
    Backend& b = *backend_;
    const int w = std::max(options.width, 1), h = std::max(options.height, 1);
    if (kind_ == BackendKind::Window) OpenWindow(options);
    if (!b.window) {
        kind_ = BackendKind::Headless;
        b.target = detail::MakeSoftwareTarget(nullptr);
        Screen::SetSize(w, h);
    }
    b.target->Prepare(Screen::Width(), Screen::Height());
}

void Graphics::OpenWindow(const GraphicsOptions& options) {
    Backend& b = *backend_;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("Graphics: no window can be opened (") + SDL_GetError() + "); drawing headless");
        return;
    }
    b.videoStarted = true;
    b.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(options.width, 1), std::max(options.height, 1),
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b.window) {
        Log::Warning(std::string("Graphics: no window can be opened (") + SDL_GetError() + "); drawing headless");
        return;
    }
    std::string why = "software drawing asked for";
    // SDL's offscreen and dummy drivers show nothing: their pictures are drawn exactly, in
    // software, and no GPU driver is loaded for them.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool showsNothing = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (showsNothing) why = std::string("SDL's ") + driver + " video driver shows nothing";
    if (!options.software && !showsNothing) b.target = detail::MakeAcceleratedTarget(b.window, why);
    b.softwareWindow = !b.target;
    if (b.softwareWindow) b.target = detail::MakeSoftwareTarget(b.window);
    b.UpdateScreenSize();
    std::string line = "Graphics: drawing with " + b.target->Describe() + " at " + std::to_string(Screen::Width()) +
                       "x" + std::to_string(Screen::Height());
    if (b.softwareWindow) line += ", scaled to the window (" + why + ")";
    if (b.target->PacedByDisplay()) line += ", in step with the display";
    Log::Info(line);
}

// Defined here because destroying the back end needs its full type, which the header does not
// have.
Graphics::~Graphics() = default;

void Graphics::SubmitOverlay(DrawItem item) { overlay_.push_back(std::move(item)); }

bool Graphics::PumpEvents(const std::function<void(const SDL_Event&)>& onEvent) {
    if (kind_ != BackendKind::Window) return true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quit_ = true;
        // Escape is the game's key now (pause, close a panel); only the close button quits here.
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            const SDL_Keycode key = event.key.keysym.sym;
            const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
            if (key == SDLK_F11 || altEnter) FullScreen(!fullScreen_);
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            backend_->UpdateScreenSize();
        if (onEvent) onEvent(event);
    }
    return !quit_;
}

void Graphics::FullScreen(bool on) {
    if (kind_ != BackendKind::Window || !backend_->window) return;
    if (SDL_SetWindowFullscreen(backend_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Graphics: full screen cannot be switched (") + SDL_GetError() + ")");
        return;
    }
    fullScreen_ = on;
}

int64_t Graphics::BakeCount() const { return backend_->kit.BakeCount(); }

void Graphics::Render() {
    if (skipDrawing_) return;
    Backend& b = *backend_;
    overlayDrawn_ = false;
    detail::FrameTarget& target = *b.target;
    if (!target.Prepare(Screen::Width(), Screen::Height())) return;
    target.Prune();
    b.kit.Prune();
    target.Clip(nullptr);
    std::vector<Camera*> cameras = Camera::AllCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* c) { return a->depth < c->depth; });
    // The picture starts black, unless what is drawn first replaces every pixel of it.
    if (!cameras.empty() && !ClearsWholePicture(*cameras.front(), target.Width(), target.Height())) {
        const Backend::BackEndTime time(b.backEndSeconds);
        target.Fill(nullptr, Color(0, 0, 0, 1));
    }
    if (cameras.empty()) {
        target.Fill(nullptr, Camera().backgroundColor);
        return;
    }
    for (Camera* camera : cameras) DrawCamera(*camera);
    target.Clip(nullptr);
}

void Graphics::DrawCamera(Camera& camera) {
    Backend& b = *backend_;
    SDL_Rect area;
    if (!ViewportArea(camera, b.target->Height(), area)) return;
    b.target->Clip(&area);
    if (camera.clearMode == Camera::ClearMode::SolidColor) {
        const Backend::BackEndTime time(b.backEndSeconds);
        b.target->Fill(&area, camera.backgroundColor);
    }

    detail::CameraContext& context = b.context;
    context.Begin(camera);
    for (Renderer* renderer : Renderer::AllRenderers()) {
        if (!renderer->IsActiveAndEnabled() || renderer->IsBeingDestroyed()) continue;
        const int layer = renderer->Layer();
        if (layer < 0 || layer > 31 || !(static_cast<uint32_t>(camera.cullingMask) & (1u << layer))) continue;
        renderer->Draw(context);
    }
    if (DebugLines* lines = Debug::Lines()) lines->Draw(context);
    // The camera's forward axis once, not for each item (Camera::DepthOf's own sum).
    const Transform& view = camera.GetTransform();
    const Vector3 eye = view.Position(), forward = view.Forward();
    b.keys.clear();
    for (const DrawItem& item : context) b.keys.push_back({&item, Vector3::Dot(item.sortPoint - eye, forward)});
    // Sprites of one queue and order at one depth come sorted already: no merge needed.
    if (!std::is_sorted(b.keys.begin(), b.keys.end(), DrawsBefore))
        std::stable_sort(b.keys.begin(), b.keys.end(), DrawsBefore);
    b.sorted.clear();
    for (const SortKey& k : b.keys) b.sorted.push_back(k.item);
    DrawItems(b.sorted, &camera);
}

// Draws `items` in order, projected through `camera` (screen pixels when nullptr).
// Neighbours with the same texture go to the target as one batch.
void Graphics::DrawItems(const std::vector<const DrawItem*>& items, const Camera* camera) {
    Backend& b = *backend_;
    const Projection to(camera, static_cast<float>(b.target->Height()));
    const detail::TextureUpload* batchTexture = nullptr;
    Triangles out{b.vertices, b.indices};
    DrawItem cut;
    bool looked = false, uploadFailed = false;
    const Texture* lookedTexture = nullptr;
    const Material* lookedMaterial = nullptr;
    const detail::TextureUpload* lookedUpload = nullptr;
    for (const DrawItem* item : items) {
        if (item->vertices.empty() || item->indices.empty()) continue;
        if (RepeatsTexture(*item)) {
            if (!IndicesInRange(*item)) continue;
            cut.texture = item->texture;
            cut.material = item->material;
            CutRepeats(*item, cut);
            item = &cut;
            if (item->indices.empty()) continue;
        }
        // Neighbours mostly share a texture and a material: looked up once for a run of them.
        if (!looked || item->texture != lookedTexture || item->material != lookedMaterial) {
            looked = true, lookedTexture = item->texture, lookedMaterial = item->material;
            lookedUpload = nullptr, uploadFailed = false;
            if (const Texture* source = b.kit.Resolve(item->texture, item->material)) {
                lookedUpload = b.target->Upload(*source, uploads_);
                uploadFailed = !lookedUpload;
            }
        }
        if (uploadFailed) continue;
        const detail::TextureUpload* texture = lookedUpload;
        const size_t first = b.vertices.size();
        const size_t firstIndex = b.indices.size();
        if (!IndicesInRange(*item)) continue;
        if (!camera) {
            AddScreenItem(*item, to.pictureHeight, out);
        } else if (!AddCameraItem(*item, to, eye_, out)) {
            continue;
        }
        if (b.vertices.size() == first) continue;
        if (texture != batchTexture) {
            // This item's vertices and indices start a batch of their own.
            b.StartBatchAt(first, firstIndex, batchTexture);
            batchTexture = texture;
        }
    }
    b.FlushBatch(batchTexture);
    const Backend::BackEndTime time(b.backEndSeconds);
    b.target->Flush();
}

void Graphics::DrawOverlay() {
    if (overlayDrawn_) return;
    overlayDrawn_ = true;
    detail::FrameTarget& target = *backend_->target;
    if (!target.Renderer()) return;
    target.Clip(nullptr);
    std::vector<const DrawItem*> items;
    for (const DrawItem& item : overlay_) items.push_back(&item);
    DrawItems(items, nullptr);
    overlay_.clear();
    if (lateDraw_) {
        target.Clip(nullptr);
        lateDraw_(*target.Renderer());
        target.Flush();
    }
}

void Graphics::LateDraw(std::function<void(SDL_Renderer&)> draw, std::function<void()> rendererLost) {
    lateDraw_ = std::move(draw);
    backend_->target->rendererLost = std::move(rendererLost);
}

SDL_Renderer* Graphics::SdlRenderer() const { return backend_->target->Renderer(); }

SDL_Texture* Graphics::SdlTexture(const Texture& texture) {
    if (!backend_->target->Renderer()) return nullptr;
    return backend_->target->SdlTextureOf(texture, uploads_);
}

void Graphics::KeepNextPicture() { backend_->target->KeepNextPicture(); }

bool Graphics::PacedByDisplay() const { return backend_->target->PacedByDisplay(); }

void Graphics::Present() {
    const Backend::BackEndTime time(backend_->backEndSeconds);
    if (backend_->window) backend_->target->Show();
}

void Graphics::Resize(int width, int height) {
    if (backend_->window) {
        SDL_SetWindowSize(backend_->window, std::max(width, 1), std::max(height, 1));
        backend_->UpdateScreenSize();
    } else {
        Screen::SetSize(std::max(width, 1), std::max(height, 1));
    }
}

double Graphics::BackEndSeconds() const { return backend_->backEndSeconds; }

void Graphics::EndFrame() {
    if (skipDrawing_) {
        // Items submitted while drawing is off would otherwise pile up and all appear once it is
        // on again.
        overlay_.clear();
        return;
    }
    DrawOverlay();
    Present();
}

// Draws one whole frame even while drawing is switched off, then restores the setting.
void Graphics::DrawFrame() {
    const bool skip = skipDrawing_;
    skipDrawing_ = false;
    Render();
    EndFrame();
    skipDrawing_ = skip;
}

int Graphics::PictureWidth() const { return backend_->target->Width(); }
int Graphics::PictureHeight() const { return backend_->target->Height(); }

Color32 Graphics::ReadPixel(int x, int y) const { return backend_->target->PixelAt(x, y); }

std::vector<Color32> Graphics::ReadPixels() const {
    std::vector<Color32> out;
    int w = 0, h = 0;
    if (!backend_->target->Read(out, w, h)) out.clear();
    return out;
}

bool Graphics::SaveScreenshot(const std::filesystem::path& file) const {
    const std::string name = file.string();
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    if (!backend_->target->Read(pixels, w, h)) {
        Log::Error("Graphics: no picture to write to " + name);
        return false;
    }
    // Rows from the top, and opaque: a screenshot keeps no alpha the drawing left.
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (copy) {
        for (int y = 0; y < h; ++y) {
            auto* row = static_cast<uint8_t*>(copy->pixels) + static_cast<ptrdiff_t>(y) * copy->pitch;
            const Color32* from = pixels.data() + static_cast<ptrdiff_t>(h - 1 - y) * w;
            for (int x = 0; x < w; ++x) row[3 * x] = from[x].r, row[3 * x + 1] = from[x].g, row[3 * x + 2] = from[x].b;
        }
    }
    bool ok = copy && IMG_SavePNG(copy, name.c_str()) == 0;
    if (!ok) Log::Error("Graphics: cannot write the screenshot " + name + ": " + SDL_GetError());
    if (copy) SDL_FreeSurface(copy);
    return ok;
}

}  // namespace engine
