// The resource cache and the table of loaders by file extension. Images are read by
// image_decoding.cpp (with png_decoder.cpp and the background decoder of image_decoder.cpp),
// material files by material_reader.cpp.

#include "engine/assets/resources.h"

#include <filesystem>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/detail/image_decoder.h"
#include "engine/assets/detail/image_decoding.h"
#include "engine/assets/detail/material_reader.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "engine/render/kit_colors.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/reflect/registry.h"

namespace engine {
namespace {

// Loaded assets by their path below the resources folder (sprites under "<path>#sprite").
std::unordered_map<std::string, std::unique_ptr<Object>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<Object>> cache;
    return cache;
}

Object* LoadFile(const std::filesystem::path& rel);

// A PNG below the resources folder as a texture; "<name>_mask.png" beside it, when there
// is one, becomes its kit mask.
Object* LoadImage(const std::filesystem::path& file, const std::filesystem::path& rel) {
    auto texture = detail::ReadImage(file, rel.stem().string());
    if (!texture) return nullptr;
    Texture* raw = texture.get();
    Cache().emplace(rel.generic_string(), std::move(texture));
    const std::string stem = rel.stem().string();
    if (stem.size() < 5 || stem.compare(stem.size() - 5, 5, "_mask") != 0) {
        std::filesystem::path maskRel = rel.parent_path() / (stem + "_mask.png");
        if (auto* mask = dynamic_cast<Texture*>(LoadFile(maskRel))) KitColors::SetMask(*raw, mask);
    }
    return raw;
}

// A path that stays inside the resources folder: relative, without "..".
bool IsSafe(const std::filesystem::path& p) {
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// The loaders of the library's own file types, by extension.
std::unordered_map<std::string, Resources::Loader>& Loaders() {
    static std::unordered_map<std::string, Resources::Loader> loaders;
    return loaders;
}

// The paths being read right now (a file's loader may load other files).
std::unordered_set<std::string>& Loading() {
    static std::unordered_set<std::string> loading;
    return loading;
}

constexpr const char* kBuiltInExtensions[] = {".json", ".txt", ".bytes", ".png", ".mat", ".wav", ".ogg"};

Object* LoadFile(const std::filesystem::path& rel) {
    const std::filesystem::path file = SceneFile::AssetRoot() / "resources" / rel;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    if (rel.extension() == ".json") {
        World* w = World::TryCurrent();
        return w ? w->LoadTemplate(("resources" / rel).generic_string()) : nullptr;
    }
    if (rel.extension() == ".wav" || rel.extension() == ".ogg")
        return AudioClip::LoadFile(file, ("resources" / rel).generic_string());
    std::string key = rel.generic_string();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    if (rel.extension() == ".png") return LoadImage(file, rel);
    // A file that names itself, directly or through others (a material's texture, a
    // translator's language file), would load without end: the inner load answers nullptr.
    if (!Loading().insert(key).second) {
        Log::Error("Resources: " + key + " names itself through the files it loads");
        return nullptr;
    }
    struct Done {
        const std::string& key;
        ~Done() { Loading().erase(key); }
    } done{key};
    if (auto loader = Loaders().find(rel.extension().string()); loader != Loaders().end()) {
        std::unique_ptr<Object> object = loader->second(file, ("resources" / rel).generic_string());
        if (!object) return nullptr;
        Object* raw = object.get();
        cache.emplace(key, std::move(object));
        return raw;
    }
    if (rel.extension() == ".mat") {
        auto material = detail::ReadMaterial(file, rel, [](const std::string& path) {
            return IsSafe(path) ? dynamic_cast<Texture*>(LoadFile(path)) : nullptr;
        });
        if (!material) return nullptr;
        Material* raw = material.get();
        cache.emplace(key, std::move(material));
        return raw;
    }
    auto bytes = files::ReadFile(file);
    if (!bytes) return nullptr;
    auto asset = std::make_unique<TextResource>(rel.stem().string(), std::move(*bytes));
    TextResource* raw = asset.get();
    cache.emplace(key, std::move(asset));
    return raw;
}

}  // namespace

Object* Resources::Load(std::string_view path) {
    std::filesystem::path rel(path);
    if (!IsSafe(rel)) return nullptr;
    if (rel.has_extension())
        if (Object* o = LoadFile(rel)) return o;
    for (const char* ext : kBuiltInExtensions) {
        std::filesystem::path candidate = rel;
        candidate += ext;
        if (Object* o = LoadFile(candidate)) return o;
    }
    for (const auto& [ext, loader] : Loaders()) {
        std::filesystem::path candidate = rel;
        candidate += ext;
        if (Object* o = LoadFile(candidate)) return o;
    }
    return nullptr;
}

void Resources::AddLoader(const std::string& extension, Loader read) {
    for (const char* builtIn : kBuiltInExtensions)
        if (extension == builtIn) {
            Log::Error("Resources: " + extension + " files are read by the engine; no other loader can take them");
            return;
        }
    if (extension.size() < 2 || extension[0] != '.') {
        Log::Error("Resources: a loader needs an extension with its dot, not \"" + extension + "\"");
        return;
    }
    if (read)
        Loaders()[extension] = std::move(read);
    else
        Loaders().erase(extension);
}

Sprite* Resources::LoadSprite(std::string_view path, float pixelsPerUnit) {
    auto* texture = Load<Texture>(path);
    if (!texture) return nullptr;
    std::string key = std::string(path) + "#sprite@" + std::to_string(pixelsPerUnit);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return static_cast<Sprite*>(it->second.get());
    auto sprite = std::make_unique<Sprite>(texture->Name());
    sprite->texture = texture;
    sprite->rect = Rect(0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    sprite->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    Sprite* raw = sprite.get();
    cache.emplace(std::move(key), std::move(sprite));
    return raw;
}

void Resources::UnloadAll() {
    Cache().clear();
    AudioClip::UnloadAll();
}

size_t Resources::ImagesWaiting() { return detail::ImageDecoder::Get().Waiting(); }

void Resources::DecodeInBackground(bool on) { detail::ImageDecoder::Get().Background(on); }

void Resources::InstallSceneResolver() {
    SceneFile::SetAssetResolver([](const std::string& path, const Type& expected, std::string& error) -> Object* {
        std::filesystem::path p(path);
        auto it = p.begin();
        if (it == p.end() || *it != "resources") {
            error = "asset paths start with \"resources/\"";
            return nullptr;
        }
        const std::string rel = p.lexically_relative("resources").generic_string();
        Object* o = Resources::Load(rel);
        // An image named where a sprite is expected is the sprite of the whole image.
        if (o && dynamic_cast<Texture*>(o) && TypeOf<Sprite>().IsAssignableTo(expected) &&
            !o->GetType().IsAssignableTo(expected))
            o = Resources::LoadSprite(rel);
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

void RegisterAssetTypes() { Reflect<TextResource>("TextResource").Base<Object>(); }

}  // namespace engine
