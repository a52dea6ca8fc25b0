// The stored preferences file from untrusted bytes: loading must never crash, and a
// file it cannot use is set aside rather than lost.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/base/log.h"
#include "engine/os/data_folder.h"
#include "engine/os/preferences.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path folder = [] {
        engine::Log::AddSink([](const engine::LogLine&) {});
        // A folder of this process alone: several fuzzers may run at once.
        fs::path f = fs::temp_directory_path() / ("cricket-fuzz-preferences-" + std::to_string(getpid()));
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
    (void)engine::Preferences::GetInt("audio1");
    (void)engine::Preferences::GetString("audio1");
    (void)engine::Preferences::GetFloat("f");
    // A file that did not load must still exist somewhere.
    if (!fs::exists(folder / "preferences.json") && !fs::exists(folder / "preferences.json.damaged")) __builtin_trap();
    return 0;
}
