/*
 * Turns a JSON material file into a Material, or into nullptr with one error logged. ReadMaterial
 * parses the file, creates the object and hands each top-level entry to a helper that writes
 * straight into it. A helper that answers false has logged its own error, and the half-filled
 * material is destroyed rather than returned. Textures come through the caller's findTexture, so
 * this code neither resolves paths nor owns images.
 */
#include "engine/assets/detail/material_reader.h"

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/json_reader.h"
#include "engine/base/log.h"

namespace engine::detail {
namespace {

// The steps of reading a material file: each reads one entry into the material and answers
// false, with the error logged, when it cannot.

bool ReadColors(Material& material, const nlohmann::json& colors, const std::string& where) {
    for (auto& [name, c] : colors.items()) {
        const std::optional<std::vector<float>> rgba = json_reader::Floats(c, 3, 4);
        if (!rgba) {
            Log::Error(where + ": colors." + name + " must be [r, g, b] or [r, g, b, a]");
            return false;
        }
        // The size test keeps index 3 from being read when only three numbers were given: [0.5, 0,
        // 1] becomes (0.5, 0, 1, 1), fully opaque.
        material.SetColor(name, Color((*rgba)[0], (*rgba)[1], (*rgba)[2], rgba->size() == 4 ? (*rgba)[3] : 1.0f));
    }
    return true;
}

bool ReadFloats(Material& material, const nlohmann::json& floats, const std::string& where) {
    for (auto& [name, f] : floats.items()) {
        const std::optional<float> value = json_reader::Float(f);
        // Tests for presence, not value, so a float of 0 is accepted.
        if (!value) {
            Log::Error(where + ": floats." + name + " must be a number");
            return false;
        }
        material.SetFloat(name, *value);
    }
    return true;
}

// The placement of texture `name`: the "offset" and "scale" beside its "file".
bool ReadPlacement(Material& material, const std::string& name, const nlohmann::json& texture,
                   const std::string& where) {
    for (auto& [part, v] : texture.items()) {
        // ReadTextures has already used this entry; without the skip it would be refused as an
        // unknown placement.
        if (part == "file") continue;
        const std::optional<std::vector<float>> xy = json_reader::Floats(v, 2, 2);
        const bool placement = part == "offset" || part == "scale";
        // An unknown key fails even with a good pair: "tiling": [1, 2] is reported as not a
        // placement, while "offset": 3 is told it must be [x, y].
        if (!placement || !xy) {
            Log::Error(where + ": textures." + name + "." + part +
                       (xy || !placement ? " is not a placement (file, offset, scale)" : " must be [x, y]"));
            return false;
        }
        if (part == "offset") material.SetTextureOffset(name, Vector2((*xy)[0], (*xy)[1]));
        else material.SetTextureScale(name, Vector2((*xy)[0], (*xy)[1]));
    }
    return true;
}

bool ReadTextures(Material& material, const nlohmann::json& textures, const TextureFinder& findTexture,
                  const std::string& where) {
    for (auto& [name, t] : textures.items()) {
        // A path, or {"file": path, "offset": [x, y], "scale": [x, y]} with both placements optional.
        const nlohmann::json* file = t.is_object() && t.contains("file") ? &t["file"] : &t;
        // An object without "file" leaves the pointer on the object itself, which is no string, so
        // it ends in the same error as a number or a path that findTexture refuses.
        Texture* texture = file->is_string() ? findTexture(file->get<std::string>()) : nullptr;
        if (!texture) {
            Log::Error(where + ": textures." + name + " names no image below the resources folder");
            return false;
        }
        material.SetTexture(name, texture);
        // The object test matters: items() on a bare string yields one entry with an empty key,
        // which ReadPlacement would refuse.
        if (t.is_object() && !ReadPlacement(material, name, t, where)) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Material> ReadMaterial(const std::filesystem::path& file, const std::filesystem::path& rel,
                                       const TextureFinder& findTexture) {
    const std::string where = "Resources: material " + rel.generic_string();
    auto bytes = files::ReadFile(file);
    if (!bytes) {
        Log::Error(where + ": cannot be read");
        return nullptr;
    }
    std::string parseError;
    const std::optional<nlohmann::json> j = json_reader::Parse(*bytes, parseError);
    if (!j || !j->is_object()) {
        Log::Error(where + ": is not a JSON object");
        return nullptr;
    }
    // Named by the file alone, without folder or extension: "ui/red.mat" gives "red".
    auto material = std::make_unique<Material>(rel.stem().string());
    // The entries in the file's order: the first bad one is the one reported.
    for (auto& [key, value] : j->items()) {
        bool read = true;
        if (key == "renderQueue") {
            // A number written with a fraction is refused, even 3000.0.
            if (!value.is_number_integer()) {
                Log::Error(where + ": renderQueue must be a whole number");
                return nullptr;
            }
            material->RenderQueue(value.get<int>());
        } else if (key == "colors" && value.is_object()) {
            read = ReadColors(*material, value, where);
        } else if (key == "floats" && value.is_object()) {
            read = ReadFloats(*material, value, where);
        } else if (key == "textures" && value.is_object()) {
            read = ReadTextures(*material, value, findTexture, where);
        } else {
            // Also reached by colors, floats or textures whose value is not an object, such as
            // "floats": 3.
            Log::Error(where + ": unknown entry \"" + key + "\" (renderQueue, colors, floats, textures)");
            return nullptr;
        }
        if (!read) return nullptr;
    }
    return material;
}

}  // namespace engine::detail
