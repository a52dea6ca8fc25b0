#pragma once
// Resources loaded by path: the files below the assets folder's "resources/".
// A path names a file with or without its extension ("AdsController" finds
// "resources/AdsController.json"); templates (.json) come back as their root scene
// object (owned by the world), other files as text assets (raw bytes, owned here).

#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace engine {

// Raw bytes shipped with the program (language tables, rosters, serialised objects).
class TextAsset : public Object {
public:
    TextAsset() = default;
    TextAsset(std::string name, std::string bytes) : Object(std::move(name)), bytes_(std::move(bytes)) {}
    const std::string& Bytes() const { return bytes_; }
    std::string_view Text() const { return bytes_; }

private:
    std::string bytes_;
};

class Resources {
public:
    // The resource at `path`, or nullptr when there is none (or the path leaves the
    // resources folder). Loaded text assets are cached until UnloadAll.
    static Object* Load(std::string_view path);
    // The same, answering nullptr when the resource is not a T.
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path));
    }
    // Forgets every cached text asset (handles to them read empty afterwards).
    static void UnloadAll();
    // Lets scene files name text assets as {"asset": "resources/rules.txt"}.
    static void InstallSceneResolver();
};

// Registers every engine type (core and platform) with the type registry.
void RegisterEngineTypes();
// Connects the core to the platform: scene files find resources, root rectangle
// transforms lay out against the screen, input flips y against the screen.
void InstallPlatformServices();

}  // namespace engine
