// The stored options from an untrusted preferences file: reading must never crash, and every
// option read is within its range whatever the file holds.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/base/log.h"
#include "engine/os/data_folder.h"
#include "engine/os/preferences.h"
#include "game/game_options.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path folder = [] {
        engine::Log::AddSink([](const engine::LogLine&) {});
        // A folder of this process alone: several fuzzers may run at once.
        fs::path f = fs::temp_directory_path() / ("cricket-fuzz-options-" + std::to_string(getpid()));
        engine::DataFolder::SetOverride(f);
        return f;
    }();
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    {
        std::ofstream out(folder / "preferences.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Preferences::Reload();
    const cricket::GameOptions o = cricket::GameOptions::Read();
    for (std::int32_t volume : {o.musicVolume, o.effectsVolume})
        if (volume < 0 || volume > 100) __builtin_trap();
    return 0;
}
