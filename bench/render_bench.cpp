// Drawing 1,000 sprites headless at 1280×720: the engine's frame (cameras, renderer list,
// sorting, projection, batching) against SDL drawing the same sprites into the same kind
// of picture with its software renderer, as its users draw them: one SDL_RenderCopy a
// sprite (SDL's blitters), at 16, 32 and 128 pixels, and at 32 one SDL_RenderGeometry of
// all the quads. Frames per second are in the "fps" counter; the ratio is read side by
// side from one run (and printed by the "Ratio" entry). Before the SDL_RenderCopy loop is
// timed, its picture is compared with the engine's: "pixels_differing" counts the pixels
// that differ (0: the same work, done the same way); after it, "copies_per_frame" says how
// many copies SDL took and carried out in each timed frame (1,000) and
// "pixels_differing_after" compares the last timed frame's picture again.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/assets/resources.h"
#include "engine/os/screen.h"
#include "engine/reflect/registry.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"

namespace {

using namespace engine;

constexpr int kSprites = 1000;
constexpr int kWidth = 1280, kHeight = 720;
// The camera's background in the engine's picture.
constexpr SDL_Color kBackground{48, 77, 120, 255};
constexpr int kSpriteSize = 32;  // pixels, drawn at one texel per pixel, unless a size is given

// Where sprite i of `size` pixels stands on the screen (pixels from the lower left), the same in all.
void Place(int i, float& x, float& y, int size = kSpriteSize) {
    x = static_cast<float>((i * 37) % (kWidth - size));
    y = static_cast<float>((i * 53) % (kHeight - size));
}

// The sprite's texels, as the engine takes them: rows from the bottom up.
std::vector<Color32> Pattern(int size = kSpriteSize) {
    std::vector<Color32> pixels(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels[static_cast<size_t>(y * size + x)] = Color32(static_cast<uint8_t>(x * 256 / size),
                                                                static_cast<uint8_t>(y * 256 / size), 128,
                                                                (x + y) % 5 ? 255 : 0);
    return pixels;
}

struct Scene {
    explicit Scene(int size = kSpriteSize) {
        Registry::Reset();
        RegisterEngineTypes();
        InstallEngineServices();
        world = std::make_unique<World>();
        graphics = &world->AddSubsystem<Graphics>(BackendKind::Headless, GraphicsOptions{kWidth, kHeight, "bench"});
        SceneObject& cam = SceneObject::Create("Camera");
        cam.GetTransform().Position({kWidth / 2.0f, kHeight / 2.0f, -10});
        Camera& camera = cam.AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = kHeight / 2.0f;
        Texture& texture = world->CreateAsset<Texture>("pattern", size, size);
        texture.SetPixels(Pattern(size));
        texture.filterMode = Texture::FilterMode::Point;
        Sprite& sprite = Sprite::Create(texture, {}, {0, 0}, 1.0f);
        for (int i = 0; i < kSprites; ++i) {
            SceneObject& object = SceneObject::Create("Sprite");
            float x, y;
            Place(i, x, y, size);
            object.GetTransform().Position({x, y, 0});
            object.AddComponent<SpriteRenderer>().sprite = &sprite;
        }
    }
    std::unique_ptr<World> world;
    Graphics* graphics = nullptr;
};

// Mean seconds per iteration, left here for BM_Ratio. Each stays 0 until its benchmark has run,
// and a repeated run overwrites it.
double g_engineSeconds = 0, g_bareSeconds = 0;

void BM_EngineFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    scene.world->Step(1.0f / 60.0f);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) scene.world->Step(1.0f / 60.0f);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                           static_cast<double>(state.iterations());
    if (state.range(0) == kSpriteSize) g_engineSeconds = seconds;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineFrame)->Arg(16)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);

// The engine's picture of sprites of `size` pixels after one frame, rows from the top.
std::vector<uint32_t> EnginePicture(int size) {
    Scene scene(size);
    scene.world->Step(1.0f / 60.0f);
    const std::vector<Color32> bottomUp = scene.graphics->ReadPixels();
    std::vector<uint32_t> picture(static_cast<size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight && !bottomUp.empty(); ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color32 c = bottomUp[static_cast<size_t>((kHeight - 1 - y) * kWidth + x)];
            picture[static_cast<size_t>(y * kWidth + x)] = uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
        }
    return picture;
}

// How many pixels of `picture` (ARGB, rows from the top) differ from the engine's.
int PixelsDiffering(const SDL_Surface* picture, const std::vector<uint32_t>& engine) {
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < kWidth; ++x) {
            differing += row[x] != engine[static_cast<size_t>(y * kWidth + x)];
        }
    }
    return differing;
}

// The engine's background (one clear, as the engine's camera clears the whole picture),
// then one SDL_RenderCopy a sprite; answers how many copies SDL
// took (0 returned) and carried out (the flush returned 0).
int DrawWithRenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<SDL_Rect>& places) {
    SDL_SetRenderDrawColor(renderer, kBackground.r, kBackground.g, kBackground.b, 255);
    SDL_RenderClear(renderer);
    int copied = 0;
    for (const SDL_Rect& place : places) copied += SDL_RenderCopy(renderer, texture, nullptr, &place) == 0;
    return SDL_RenderFlush(renderer) == 0 ? copied : 0;
}

void BM_BareRenderCopy(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(picture);
    // The texture in the picture's own format, so that SDL blends it with its straight blitter.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    // The engine's texels are given from the bottom row up, SDL's from the top down.
    const std::vector<Color32> pattern = Pattern(size);
    std::vector<uint32_t> texels;
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) {
            const Color32 c = pattern[static_cast<size_t>(y * size + x)];
            texels.push_back(uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    SDL_UpdateTexture(texture, nullptr, texels.data(), size * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Rect> places;
    for (int i = 0; i < kSprites; ++i) {
        float x, y;
        Place(i, x, y, size);
        places.push_back({static_cast<int>(x), kHeight - static_cast<int>(y) - size, size, size});
    }
    DrawWithRenderCopy(renderer, texture, places);
    const std::vector<uint32_t> engine = EnginePicture(size);
    state.counters["pixels_differing"] = PixelsDiffering(picture, engine);
    int64_t copied = 0;
    for (auto _ : state) {
        copied += DrawWithRenderCopy(renderer, texture, places);
        benchmark::DoNotOptimize(picture->pixels);
    }
    // Every timed frame made all its copies, and the last one left the engine's picture.
    state.counters["copies_per_frame"] = static_cast<double>(copied) / static_cast<double>(state.iterations());
    state.counters["pixels_differing_after"] = PixelsDiffering(picture, engine);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(picture);
}
BENCHMARK(BM_BareRenderCopy)->Arg(16)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);

void BM_BareRenderGeometry(benchmark::State& state) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(picture);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSpriteSize, kSpriteSize);
    std::vector<Color32> pixels = Pattern();
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kSpriteSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (int i = 0; i < kSprites; ++i) {
        float x, y;
        Place(i, x, y);
        float top = kHeight - y - kSpriteSize, bottom = kHeight - y, s = kSpriteSize;
        int base = static_cast<int>(vertices.size());
        SDL_Color white{255, 255, 255, 255};
        vertices.push_back({{x, bottom}, white, {0, 1}});
        vertices.push_back({{x + s, bottom}, white, {1, 1}});
        vertices.push_back({{x + s, top}, white, {1, 0}});
        vertices.push_back({{x, top}, white, {0, 0}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, kBackground.r, kBackground.g, kBackground.b, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(picture->pixels);
    }
    g_bareSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(picture);
}
BENCHMARK(BM_BareRenderGeometry)->Unit(benchmark::kMillisecond);

// Engine frame time over bare frame time, from the two runs above (1.0 = no overhead).
void BM_Ratio(benchmark::State& state) {
    // There is nothing to time here; the loop only satisfies the library, which expects every
    // benchmark to run it.
    for (auto _ : state) benchmark::DoNotOptimize(g_engineSeconds);
    // Reports 0 when the bare benchmark was filtered out, rather than dividing by zero.
    state.counters["engine_over_bare"] = g_bareSeconds > 0 ? g_engineSeconds / g_bareSeconds : 0.0;
}
// Benchmarks run in the order they are registered, so this has to stay after the two whose times
// it divides.
BENCHMARK(BM_Ratio)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
