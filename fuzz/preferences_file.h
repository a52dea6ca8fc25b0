#pragma once
// For the fuzz targets that read the preference store: a data folder of this process alone
// (several fuzzers may run at once), made once with the log silenced, and the store read
// again from `data` written as its preferences file.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/base/log.h"
#include "engine/os/data_folder.h"
#include "engine/os/preferences.h"

namespace fuzzing {

// Empties the data folder named after `target`, writes `data` as its preferences file and
// reloads the store from it; the folder.
inline const std::filesystem::path& LoadPreferencesFile(const char* target, const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder = [target] {
        engine::Log::AddSink([](const engine::LogLine&) {});
        fs::path f = fs::temp_directory_path() / (std::string("cricket-fuzz-") + target + "-" + std::to_string(getpid()));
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
    return folder;
}

}  // namespace fuzzing
