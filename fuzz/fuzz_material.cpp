// Material files (.mat) from untrusted bytes, loaded through Resources::Load from a
// temporary resources folder: loading must never crash or recurse without end, and answers
// a material or nullptr (having logged why). The folder holds a small real image under
// every texture path the shipped materials name, so that real files load whole.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/base/log.h"
#include "engine/core/scene_file.h"
#include "engine/assets/resources.h"
#include "engine/render/material.h"

namespace fs = std::filesystem;

namespace {

fs::path Setup() {
    engine::Log::AddSink([](const engine::LogLine&) {});
    // A folder of this process alone: several fuzzers may run at once.
    const fs::path root = fs::temp_directory_path() / ("cricket-fuzz-material-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(root, ec);
    const fs::path image = fs::path(CRICKET_SOURCE_ASSETS) / "resources" / "art" / "field" / "rope.png";
    for (const char* name : {"art/field/boards.png", "art/field/grass.png", "art/field/pitch.png", "art/field/rope.png",
                             "art/field/sky.png", "art/field/stands.png", "art/ui/arrow.png", "art/ui/frame_grid.png",
                             "art/ui/kit_buttons.png", "art/ui/kit_field.png", "art/ui/kit_frame.png",
                             "art/ui/kit_glow.png", "art/ui/kit_key.png", "a.png"}) {
        const fs::path to = root / "resources" / name;
        fs::create_directories(to.parent_path(), ec);
        fs::copy_file(image, to, fs::copy_options::overwrite_existing, ec);
    }
    fs::create_directories(root / "resources" / "materials", ec);
    engine::SceneFile::AssetRoot(root);
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path root = Setup();
    {
        std::ofstream out(root / "resources" / "materials" / "fuzz.mat", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Resources::UnloadAll();
    engine::Object* loaded = engine::Resources::Load("materials/fuzz.mat");
    if (loaded && !dynamic_cast<engine::Material*>(loaded)) __builtin_trap();
    // A second load answers the cached object.
    if (loaded && engine::Resources::Load("materials/fuzz") != loaded) __builtin_trap();
    return 0;
}
