#pragma once
// The reader of material files (.mat). Private to engine/assets.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/material.h"

namespace engine::detail {

// The texture at a path below the resources folder (a placeholder's for a PNG file that is
// missing or damaged), or nullptr when the path names no image or leaves the folder.
using TextureFinder = std::function<Texture*(const std::string& path)>;

// A material file (.mat, JSON): {"renderQueue": 2000, "colors": {"_Color": [r, g, b, a]},
// "floats": {"_Glow": 0.5}, "textures": {"_MainTex": "art/grass.png"}}, every part
// optional, textures named by their path below the resources folder, or placed as well:
// {"_MainTex": {"file": "art/grid.png", "offset": [0, 0.75], "scale": [0.25, 0.25]}}.
// `rel` is the file's path below the resources folder, which names it in errors and gives the
// material its name. nullptr, with an error naming the file and the entry, when it cannot be read.
std::unique_ptr<Material> ReadMaterial(const std::filesystem::path& file, const std::filesystem::path& rel,
                                       const TextureFinder& findTexture);

}  // namespace engine::detail
