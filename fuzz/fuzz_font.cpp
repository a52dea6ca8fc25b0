// Font files from untrusted bytes, opened as a text mesh opens its font (GlyphAtlas::FindFont
// on SDL2_ttf) from a temporary resources folder, with a few glyphs rasterised into the
// atlas at two sizes: neither opening nor rasterising may crash, and every glyph placed lies
// inside the atlas texture.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/base/log.h"
#include "engine/core/core_types.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/particle_system.h"

namespace fs = std::filesystem;

namespace {

fs::path Setup() {
    engine::Log::AddSink([](const engine::LogLine&) {});
    engine::RegisterCoreTypes();
    engine::RegisterRenderTypes();
    // A folder of this process alone: several fuzzers may run at once.
    const fs::path root = fs::temp_directory_path() / ("cricket-fuzz-font-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root / "resources" / "fonts", ec);
    engine::SceneFile::AssetRoot(root);
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path root = Setup();
    {
        std::ofstream out(root / "resources" / "fonts" / "fuzz.ttf", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // A world of its own: its font cache, which remembers opened and failed files, ends with it.
    engine::World world;
    for (int pixels : {12, 64}) {
        engine::GlyphAtlas* atlas = engine::GlyphAtlas::FindFont("fonts/fuzz.ttf", false, pixels);
        if (!atlas) return 0;
        for (char32_t c : {U'A', U'g', U' ', U'?', U'\u00e9', U'\U0001F3CF', engine::GlyphAtlas::kMissingGlyph}) {
            const engine::GlyphAtlas::Glyph& g = atlas->GetGlyph(c);
            const engine::Texture& texture = atlas->AtlasTexture();
            if (g.width < 0 || g.height < 0 || g.x < 0 || g.y < 0 || g.x + g.width > texture.Width() ||
                g.y + g.height > texture.Height())
                __builtin_trap();
        }
    }
    return 0;
}
