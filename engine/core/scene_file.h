#pragma once
// Scene and template files: JSON documents (comments allowed) that describe objects,
// their hierarchy, components and field values, references to other objects or
// components, and references to assets.
//
//   {
//     "objects": [
//       { "name": "Ball", "id": "ball", "tag": "Ball", "layer": 8, "active": true,
//         "transform": { "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//         "components": [
//           { "type": "Spinner", "id": "spin", "enabled": true,
//             "fields": { "speed": 90, "target": { "ref": "bat" }, "row": { "asset": "templates/row.json" } } }
//         ],
//         "children": [ { "name": "Shadow" } ] }
//     ]
//   }
//
// "rotation" is Euler degrees, or a quaternion [x, y, z, w]. An object with "rect"
// ({"anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition"}) gets a
// rectangle transform. Field values: numbers, booleans, strings, enum member names
// (or their integers), objects or positional arrays for records (vectors: [x, y, z]),
// arrays, maps as objects, null for empty optionals, pointers and references.
// {"ref": id} names an object or component of the same file by its "id"; for a
// component-typed field an object id means that object's first such component.
// {"asset": path} names an asset (templates are .json files below the assets folder).
// Unknown component types, unknown fields, wrong value types and dangling
// references are load errors naming the file, the object and the field.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"

namespace engine {

class SceneFile {
public:
    // Resolves {"asset": path} for fields of asset type `expected`; answers nullptr and
    // sets `error` when there is no such asset. Templates (.json) need no resolver.
    using AssetResolver = std::function<Object*(const std::string& path, const Type& expected, std::string& error)>;
    static void SetAssetResolver(AssetResolver resolver);
    // The folder asset paths are relative to (default: the CRICKET_ASSETS environment
    // variable, else "assets").
    static void AssetRoot(std::filesystem::path root);
    static const std::filesystem::path& AssetRoot();
    // The file `path` names below the asset folder's "resources/", or nullopt when the path
    // leaves that folder: empty, absolute, with "..", or through a link that leads out
    // (links that stay inside are followed).
    static std::optional<std::filesystem::path> ResourceFile(const std::filesystem::path& path);

    // Parses a document; errors (with line and column) are logged, naming the file.
    static std::optional<nlohmann::json> Read(const std::filesystem::path& file);
    // What Read gives, with the error it would log instead of logging it. Reads bytes and
    // parses them and nothing else (no engine object, no log), so a worker thread may run it.
    struct ReadResult {
        std::optional<nlohmann::json> doc;
        std::string error;  // when there is no document: the text Read logs
    };
    static ReadResult ReadQuietly(const std::filesystem::path& file);
    static std::optional<nlohmann::json> Parse(std::string_view text, const std::string& label);

    // Builds the document's objects into `scene` (creation hooks run once everything
    // is built and every reference is set). On any error nothing is left behind: the
    // errors are logged and false is answered.
    static bool Instantiate(const nlohmann::json& doc, const std::string& label, SceneHandle scene,
                            std::vector<SceneObject*>* roots = nullptr);

    // Describes `roots` (and everything below them) in the same format.
    static nlohmann::json Write(const std::vector<const SceneObject*>& roots);
};

}  // namespace engine
