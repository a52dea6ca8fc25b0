// The resource cache and the table of loaders by file extension. Images are read by
// image_decoding.cpp (with png_decoder.cpp and the background decoder of image_decoder.cpp),
// material files by material_reader.cpp. Pictures and sounds that scenes and materials name
// but that are missing or damaged get placeholders (see InstallSceneResolver).

#include "engine/assets/resources.h"

#include <filesystem>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

// Why a file gave no resource, from the least to the most telling.
enum class Miss { Missing, Unreadable, Outside };

// The resource in the file `rel` below the resources folder; nullptr, with `miss` set when
// given, when there is none. A file that cannot be read has logged why; a path that leaves
// the folder has not.
Object* LoadFile(const std::filesystem::path& rel, Miss* miss = nullptr);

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

// What a placeholder stands in for.
enum class Kind { None, Picture, Sound };

// Stand-ins for the pictures and sounds that scenes and materials name but that are missing
// or cannot be decoded, by their path below the resources folder (their sprites under
// "<path>#sprite"): made, and the fault logged, once per file until UnloadAll.
std::unordered_map<std::string, std::unique_ptr<Object>>& Placeholders() {
    static std::unordered_map<std::string, std::unique_ptr<Object>> placeholders;
    return placeholders;
}

Object* FindPlaceholder(const std::filesystem::path& rel) {
    auto it = Placeholders().find(rel.generic_string());
    return it != Placeholders().end() ? it->second.get() : nullptr;
}

// A placeholder for `rel`, which gave nothing for the reason `why`. A file that could not be
// decoded has logged why already; a missing one is logged here.
Object* MakePlaceholder(const std::filesystem::path& rel, Kind kind, Miss why) {
    const std::string key = rel.generic_string();
    if (why == Miss::Missing)
        Log::Error("Resources: resources/" + key + " is missing; " +
                   (kind == Kind::Picture ? "a checkered picture" : "silence") + " stands in for it");
    std::unique_ptr<Object> standIn;
    if (kind == Kind::Picture) {
        standIn = detail::CheckeredTexture(rel.stem().string());
    } else {
        // A tenth of a second of silence: long enough for anything that plays it to play.
        constexpr int kRate = 22050;
        standIn = std::make_unique<AudioClip>(rel.stem().string(), std::vector<float>(kRate / 10, 0.0f), 1, kRate);
    }
    Object* raw = standIn.get();
    Placeholders()[key] = std::move(standIn);
    return raw;
}

// The sprite showing all of `texture`, kept under `key` in `cache`.
Sprite* SpriteOf(Texture& texture, std::unordered_map<std::string, std::unique_ptr<Object>>& cache,
                 const std::string& key, float pixelsPerUnit) {
    if (auto it = cache.find(key); it != cache.end()) return static_cast<Sprite*>(it->second.get());
    auto sprite = std::make_unique<Sprite>(texture.Name());
    sprite->texture = &texture;
    sprite->rect = Rect(0.0f, 0.0f, static_cast<float>(texture.Width()), static_cast<float>(texture.Height()));
    sprite->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    Sprite* raw = sprite.get();
    cache.emplace(key, std::move(sprite));
    return raw;
}

// The picture a material file names: a missing or damaged PNG file gets its placeholder.
Texture* MaterialTexture(const std::string& path) {
    if (!IsSafe(path)) return nullptr;
    if (Object* standIn = FindPlaceholder(path)) return dynamic_cast<Texture*>(standIn);
    Miss why;
    if (Object* o = LoadFile(path, &why)) return dynamic_cast<Texture*>(o);
    if (std::filesystem::path(path).extension() != ".png" || why == Miss::Outside) return nullptr;
    return static_cast<Texture*>(MakePlaceholder(path, Kind::Picture, why));
}

constexpr const char* kBuiltInExtensions[] = {".json", ".txt", ".bytes", ".png", ".mat", ".wav", ".ogg"};

Object* LoadFile(const std::filesystem::path& rel, Miss* miss) {
    Miss ignored;
    Miss& why = miss ? *miss : ignored;
    why = Miss::Unreadable;
    const std::filesystem::path file = SceneFile::AssetRoot() / "resources" / rel;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        why = Miss::Missing;
        return nullptr;
    }
    std::string key = rel.generic_string();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    // A link may lead out of the folder as ".." would.
    if (!SceneFile::ResourceFile(rel)) {
        why = Miss::Outside;
        return nullptr;
    }
    if (rel.extension() == ".json") {
        World* w = World::TryCurrent();
        return w ? w->LoadTemplate(("resources" / rel).generic_string()) : nullptr;
    }
    if (rel.extension() == ".wav" || rel.extension() == ".ogg")
        return AudioClip::LoadFile(file, ("resources" / rel).generic_string());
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
        auto material = detail::ReadMaterial(file, rel, MaterialTexture);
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

// The resource at `rel` (with the extension searched for when it has none or its own finds
// nothing); nullptr, with the most telling reason any candidate gave, when there is none.
Object* Find(const std::filesystem::path& rel, Miss& why) {
    why = Miss::Missing;
    if (!IsSafe(rel)) {
        why = Miss::Outside;
        return nullptr;
    }
    auto attempt = [&](const std::filesystem::path& candidate) {
        Miss miss;
        Object* o = LoadFile(candidate, &miss);
        if (!o && miss > why) why = miss;
        return o;
    };
    if (rel.has_extension())
        if (Object* o = attempt(rel)) return o;
    for (const char* ext : kBuiltInExtensions) {
        std::filesystem::path candidate = rel;
        candidate += ext;
        if (Object* o = attempt(candidate)) return o;
    }
    for (const auto& [ext, loader] : Loaders()) {
        std::filesystem::path candidate = rel;
        candidate += ext;
        if (Object* o = attempt(candidate)) return o;
    }
    return nullptr;
}

// What a scene's field of type `expected` may get in place of `rel`: a picture or a sound
// by the file's extension, or without one by what the field holds.
Kind PlaceholderKind(const std::filesystem::path& rel, const Type& expected) {
    const bool picture = TypeOf<Texture>().IsAssignableTo(expected) || TypeOf<Sprite>().IsAssignableTo(expected);
    const bool sound = TypeOf<AudioClip>().IsAssignableTo(expected);
    const std::filesystem::path ext = rel.extension();
    if (ext == ".png") return picture ? Kind::Picture : Kind::None;
    if (ext == ".wav" || ext == ".ogg") return sound ? Kind::Sound : Kind::None;
    if (!ext.empty() || picture == sound) return Kind::None;
    return picture ? Kind::Picture : Kind::Sound;
}

}  // namespace

Object* Resources::Load(std::string_view path) {
    Miss why;
    return Find(std::filesystem::path(path), why);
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
    return SpriteOf(*texture, Cache(), std::string(path) + "#sprite@" + std::to_string(pixelsPerUnit), pixelsPerUnit);
}

void Resources::UnloadAll() {
    Cache().clear();
    Placeholders().clear();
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
        const std::filesystem::path rel = p.lexically_relative("resources");
        const Kind kind = PlaceholderKind(rel, expected);
        // A picture or sound that stood in once stands in again, without a second error.
        Object* o = kind != Kind::None ? FindPlaceholder(rel) : nullptr;
        Miss why = Miss::Missing;
        if (!o) o = Find(rel, why);
        if (!o && why == Miss::Outside) {
            error = "the path leaves the resources folder";
            return nullptr;
        }
        // A missing or damaged picture or sound does not keep its scene from loading.
        if (!o && kind != Kind::None) o = MakePlaceholder(rel, kind, why);
        if (!o) {
            error = why == Miss::Unreadable ? "the file cannot be read" : "there is no such resource";
            return nullptr;
        }
        // An image named where a sprite is expected is the sprite of the whole image.
        if (auto* texture = dynamic_cast<Texture*>(o);
            texture && TypeOf<Sprite>().IsAssignableTo(expected) && !o->GetType().IsAssignableTo(expected)) {
            o = FindPlaceholder(rel) == texture ? SpriteOf(*texture, Placeholders(), rel.generic_string() + "#sprite", 100.0f)
                                                : Resources::LoadSprite(rel.generic_string());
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
