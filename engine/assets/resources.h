#pragma once
// Resources loaded by path: the files below the assets folder's "resources/".
// A path names a file with or without its extension ("AdsController" finds
// "resources/AdsController.json"); templates (.json) come back as their root scene
// object (owned by the world), images (.png) as textures (with "<name>_mask.png" beside
// them, when there is one, as their kit mask: engine/render/kit_colors.h; a PNG file's
// pixels are decoded when first needed, ahead of that by a background thread and after
// each presented frame, see DecodeInBackground), sounds (.wav,
// .ogg) as audio clips (see AudioClip::Load), materials (.mat: JSON naming colours,
// floats, textures and the draw queue) as shared materials, other files as text assets
// (raw bytes).
// Everything but templates is owned here.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace engine {

class Sprite;

// Raw bytes shipped with the program (language tables, rosters, serialised objects).
class TextResource : public Object {
public:
    TextResource() = default;
    TextResource(std::string name, std::string bytes) : Object(std::move(name)), bytes_(std::move(bytes)) {}
    const std::string& Bytes() const { return bytes_; }
    std::string_view Text() const { return bytes_; }

private:
    std::string bytes_;
};

class Resources {
public:
    // The resource at `path`, or nullptr when there is none or the path leaves the
    // resources folder (absolute, with "..", or through a link leading out; links that stay
    // inside are followed). Loaded text assets are cached until UnloadAll.
    static Object* Load(std::string_view path);
    // The same, answering nullptr when the resource is not a T.
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path));
    }
    // A sprite showing the whole image at `path` (pivot in the middle), cached; nullptr
    // when there is no such image.
    static Sprite* LoadSprite(std::string_view path, float pixelsPerUnit = 100.0f);
    // Forgets every cached text asset, texture, sprite and audio clip (handles to them read empty afterwards).
    static void UnloadAll();
    // Reads the files ending in `extension` (".translator", with the dot) into objects of a
    // type the engine does not know (the library's data assets): `read` gets the file and
    // its path below resources/, and answers the object or nullptr (having logged why).
    // The objects are cached and owned like the others. A second loader for an extension
    // replaces the first; the built-in extensions cannot be taken over.
    using Loader = std::function<std::unique_ptr<Object>(const std::filesystem::path& file, const std::string& path)>;
    static void AddLoader(const std::string& extension, Loader read);
    // PNG images loaded but not yet being decoded. Each world frame decodes some of them
    // once the frame is presented (a few milliseconds' worth), a background thread at the
    // lowest priority the rest when a processor is free, and a texture drawn before
    // either decodes itself.
    static size_t ImagesWaiting();
    // Whether the background thread decodes waiting images (it does unless turned off;
    // off, only the frames and first use do).
    static void DecodeInBackground(bool on);
    // Lets scene files name assets as {"asset": "resources/rules.txt"}; an image named
    // where a sprite is expected gives the sprite of the whole image. A picture or sound
    // that is missing or cannot be decoded does not keep its scene from loading: a
    // checkered picture or a short silence stands in for it, with one error on the log
    // per file (until UnloadAll). Other missing assets, and assets of the wrong type, are
    // load errors.
    static void InstallSceneResolver();
};

// Registers the asset types (text resources) with the type registry.
void RegisterAssetTypes();

}  // namespace engine
