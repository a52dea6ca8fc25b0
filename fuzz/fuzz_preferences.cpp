// The stored preferences file from untrusted bytes: loading must never crash, and a
// file it cannot use is set aside rather than lost.

#include <cstdint>
#include <filesystem>

#include "fuzz/preferences_file.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& folder = fuzzing::LoadPreferencesFile("preferences", data, size);
    (void)engine::Preferences::GetInt("audio1");
    (void)engine::Preferences::GetString("audio1");
    (void)engine::Preferences::GetFloat("f");
    // A file that did not load must still exist somewhere.
    if (!fs::exists(folder / "preferences.json") && !fs::exists(folder / "preferences.json.damaged")) __builtin_trap();
    return 0;
}
