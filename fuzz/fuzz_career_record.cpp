// The stored career record from untrusted bytes (the serialiser's bytes, stored as the
// text entry the game reads): loading must never crash, a record it gives back has values a
// career can have and stores and reads back the same, and a record it cannot use is kept
// under the damaged key exactly as it was.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "core/base64.h"
#include "engine/base/log.h"
#include "engine/os/data_folder.h"
#include "engine/os/preferences.h"
#include "game/career_store.h"

namespace fs = std::filesystem;
using engine::Preferences;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path folder = [] {
        engine::Log::AddSink([](const engine::LogLine&) {});
        cricket::RegisterCareerRecordTypes();
        // A folder of this process alone: several fuzzers may run at once.
        fs::path f = fs::temp_directory_path() / ("cricket-fuzz-career-" + std::to_string(getpid()));
        engine::DataFolder::SetOverride(f);
        return f;
    }();
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    Preferences::Reload();
    const std::string text =
        velmora::Base64::Encode(std::string_view(reinterpret_cast<const char*>(data), size));
    Preferences::SetString(cricket::CareerStore::kKey, text);

    const cricket::CareerRecord record = cricket::CareerStore::Load();
    if (record.Fault()) __builtin_trap();
    if (Preferences::HasKey(cricket::CareerStore::kKey)) {
        // Read as a career: it goes back and forth unchanged.
        cricket::CareerStore::Save(record);
        if (!(cricket::CareerStore::Load() == record)) __builtin_trap();
    } else {
        // Set aside: nothing of it is lost, and the career starts afresh.
        if (Preferences::GetString(cricket::CareerStore::kDamagedKey) != text) __builtin_trap();
        if (!(record == cricket::CareerRecord{})) __builtin_trap();
    }
    return 0;
}
