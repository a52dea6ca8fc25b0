// Drawing 1,000 sprites headless at 1280×720: the engine's frame (cameras, renderer list,
// sorting, projection, batching) against a bare SDL_RenderGeometry loop drawing the same
// quads into the same kind of picture. Frames per second are in the "fps" counter; the
// ratio is read side by side from one run (and printed by the "Ratio" entry).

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
constexpr int kSpriteSize = 32;  // pixels, drawn at one texel per pixel

// Where sprite i stands on the screen (pixels from the lower left), the same in both.
void Place(int i, float& x, float& y) {
    x = static_cast<float>((i * 37) % (kWidth - kSpriteSize));
    y = static_cast<float>((i * 53) % (kHeight - kSpriteSize));
}

std::vector<Color32> Pattern() {
    std::vector<Color32> pixels(kSpriteSize * kSpriteSize);
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x)
            pixels[static_cast<size_t>(y * kSpriteSize + x)] =
                Color32(static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8), 128, (x + y) % 5 ? 255 : 0);
    return pixels;
}

struct Scene {
    Scene() {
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
        Texture& texture = world->CreateAsset<Texture>("pattern", kSpriteSize, kSpriteSize);
        texture.SetPixels(Pattern());
        texture.filterMode = Texture::FilterMode::Point;
        Sprite& sprite = Sprite::Create(texture, {}, {0, 0}, 1.0f);
        for (int i = 0; i < kSprites; ++i) {
            SceneObject& object = SceneObject::Create("Sprite");
            float x, y;
            Place(i, x, y);
            object.GetTransform().Position({x, y, 0});
            object.AddComponent<SpriteRenderer>().sprite = &sprite;
        }
    }
    std::unique_ptr<World> world;
    Graphics* graphics = nullptr;
};

double g_engineSeconds = 0, g_bareSeconds = 0;

void BM_EngineFrame(benchmark::State& state) {
    Scene scene;
    scene.world->Step(1.0f / 60.0f);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) scene.world->Step(1.0f / 60.0f);
    g_engineSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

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
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 48, 76, 120, 255);
        SDL_RenderFillRect(renderer, nullptr);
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
    for (auto _ : state) benchmark::DoNotOptimize(g_engineSeconds);
    state.counters["engine_over_bare"] = g_bareSeconds > 0 ? g_engineSeconds / g_bareSeconds : 0.0;
}
BENCHMARK(BM_Ratio)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
