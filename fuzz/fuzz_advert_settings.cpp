// The advert settings file from untrusted bytes: reading must never crash, and answers
// settings, which on a bad file are the defaults with an error naming the file. The same
// bytes as a --ads list answer the defaults with an error, or settings without one.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/command_line.h"
#include "engine/base/log.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A file of this process alone: several fuzzers may run at once.
    static const fs::path file = [] {
        engine::Log::AddSink([](const engine::LogLine&) {});
        return fs::temp_directory_path() / ("cricket-fuzz-adverts-" + std::to_string(getpid()) + ".json");
    }();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    const engine::AdvertSettings settings = cricket::ReadAdvertSettings(file, error);
    if (!error.empty() && !(settings == engine::AdvertSettings{})) __builtin_trap();
    if (!error.empty() && error.find(file.filename().string()) == std::string::npos) __builtin_trap();

    // The same bytes as a --ads list: defaults with an error, or settings without one.
    std::string listError;
    const engine::AdvertSettings parsed =
        engine::AdvertSettings::Parse(std::string_view(reinterpret_cast<const char*>(data), size), listError);
    if (!listError.empty() && !(parsed == engine::AdvertSettings{})) __builtin_trap();
    return 0;
}
