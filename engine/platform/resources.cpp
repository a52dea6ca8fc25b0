/*
 * Turns resource paths into objects and connects the engine core to the platform. Load checks the
 * path, then tries file names in order through LoadFile, which hands .json files to the current
 * world as templates and reads the rest into cached text assets. Scene files reach the same Load
 * through the installed resolver, which also checks the type. The last two functions install the
 * platform callbacks and register the engine's types.
 */
#include "engine/platform/resources.h"

#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/base/files.h"
#include "engine/core/core_types.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/widgets/text.h"
#include "engine/platform/screen.h"
#include "engine/reflect/registry.h"

namespace engine {
namespace {

// Keyed by relative path with the extension, so a file asked for with or without it has one entry.
// The unique_ptr keeps an asset's address stable when the map rehashes.
std::unordered_map<std::string, std::unique_ptr<TextAsset>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<TextAsset>> cache;
    return cache;
}

// A path that stays inside the resources folder: relative, without "..".
bool IsSafe(const std::filesystem::path& p) {
    // has_root_name catches Windows paths such as "C:rules.txt", which name a drive but are not
    // absolute.
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

Object* LoadFile(const std::filesystem::path& rel) {
    const std::filesystem::path file = SceneFile::AssetRoot() / "resources" / rel;
    std::error_code ec;
    // This check comes before the cache lookup, so a cached asset whose file has gone is no longer
    // found.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    if (rel.extension() == ".json") {
        World* w = World::TryCurrent();
        return w ? w->LoadTemplate(("resources" / rel).generic_string()) : nullptr;
    }
    std::string key = rel.generic_string();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    auto bytes = files::ReadFile(file);
    if (!bytes) return nullptr;
    auto asset = std::make_unique<TextAsset>(rel.stem().string(), std::move(*bytes));
    TextAsset* raw = asset.get();
    cache.emplace(key, std::move(asset));
    return raw;
}

}  // namespace

Object* Resources::Load(std::string_view path) {
    std::filesystem::path rel(path);
    if (!IsSafe(rel)) return nullptr;
    if (rel.has_extension())
        if (Object* o = LoadFile(rel)) return o;
    for (const char* ext : {".json", ".txt", ".bytes"}) {
        std::filesystem::path candidate = rel;
        // Appends rather than replaces: "level.1" becomes "level.1.json", keeping its dotted part.
        candidate += ext;
        if (Object* o = LoadFile(candidate)) return o;
    }
    return nullptr;
}

// Destroys the assets, so raw pointers to them obtained from Load dangle; templates are not in
// this cache.
void Resources::UnloadAll() { Cache().clear(); }

void Resources::InstallSceneResolver() {
    SceneFile::SetAssetResolver([](const std::string& path, const Type& expected, std::string& error) -> Object* {
        std::filesystem::path p(path);
        auto it = p.begin();
        if (it == p.end() || *it != "resources") {
            error = "asset paths start with \"resources/\"";
            return nullptr;
        }
        // "resources/rules.txt" becomes "rules.txt" here, since LoadFile adds the folder itself.
        Object* o = Resources::Load(p.lexically_relative("resources").generic_string());
        if (!o) {
            error = "there is no such resource";
            return nullptr;
        }
        if (!o->GetType().IsAssignableTo(expected)) {
            error = "it is a " + o->GetType().Name() + ", not a " + expected.Name();
            return nullptr;
        }
        return o;
    });
}

void InstallPlatformServices() {
    Resources::InstallSceneResolver();
    RectTransform::RootRectProvider([] {
        return Rect{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    });
    Input::ScreenSizeProvider([] { return Vector2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())); });
}

void RegisterEngineTypes() {
    RegisterCoreTypes();
    RegisterRenderTypes();
    RegisterWidgetTypes();
    RegisterPhysicsTypes();
    RegisterInputTypes();
    Reflect<TextAsset>("TextAsset").Base<Object>();
}

}  // namespace engine
