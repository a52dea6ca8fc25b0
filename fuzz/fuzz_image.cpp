// Image files from untrusted bytes, loaded through Resources::Load from a temporary
// resources folder and decoded on first use: neither the size read at load nor the
// decode may crash, and a texture that loads has exactly width x height pixels.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/base/log.h"
#include "engine/core/scene_file.h"
#include "engine/assets/resources.h"
#include "engine/render/texture.h"

namespace fs = std::filesystem;

namespace {

fs::path Setup() {
    engine::Log::AddSink([](const engine::LogLine&) {});
    // A folder of this process alone: several fuzzers may run at once.
    const fs::path root = fs::temp_directory_path() / ("cricket-fuzz-image-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root / "resources", ec);
    engine::SceneFile::AssetRoot(root);
    // Decoded here, on first use, not on a thread of its own.
    engine::Resources::DecodeInBackground(false);
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path root = Setup();
    {
        std::ofstream out(root / "resources" / "fuzz.png", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Resources::UnloadAll();
    engine::Object* loaded = engine::Resources::Load("fuzz.png");
    if (auto* texture = dynamic_cast<engine::Texture*>(loaded)) {
        const auto& pixels = texture->Pixels();
        // A failed decode leaves the texture transparent or checkered, at its size.
        if (pixels.size() != static_cast<size_t>(texture->Width()) * static_cast<size_t>(texture->Height()))
            __builtin_trap();
    }
    return 0;
}
