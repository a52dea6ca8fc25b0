// The outside pages file from untrusted bytes, read from a temporary resources folder:
// reading must never crash; every address it answers goes through the browser's check,
// and whatever the check lets through is an absolute http or https address of printable
// ASCII without spaces, quotes, angle brackets or backslashes. Nothing is opened: the
// launcher only records.

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/base/log.h"
#include "engine/core/scene_file.h"
#include "engine/os/browser.h"
#include "frontend/outside_pages.h"

namespace fs = std::filesystem;

namespace {

fs::path Setup() {
    engine::Log::AddSink([](const engine::LogLine&) {});
    const fs::path root = fs::temp_directory_path() / ("cricket-fuzz-pages-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root / "resources", ec);
    engine::SceneFile::AssetRoot(root);
    engine::Browser::SetLauncher([](const std::string& address) {
        // Only checked addresses reach the launcher.
        if (!engine::Browser::Check(address).empty()) __builtin_trap();
        return true;
    });
    return root;
}

bool LooksSafe(const std::string& address) {
    const std::string lower = [&] {
        std::string s;
        for (char c : address.substr(0, 8)) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }();
    if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0) return false;
    for (unsigned char c : address)
        if (c <= ' ' || c >= 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path root = Setup();
    {
        std::ofstream out(root / "resources" / "pages.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    for (std::string_view key : {cricket::OutsidePages::kStore, cricket::OutsidePages::kOtherGame,
                                 cricket::OutsidePages::kMakerListing, cricket::OutsidePages::kLeagueLive,
                                 cricket::OutsidePages::kLeagueSchedule, cricket::OutsidePages::kMakerSite}) {
        const std::optional<std::string> address = cricket::OutsidePages::Address(key, "pages.json");
        if (!address) continue;
        if (engine::Browser::Check(*address).empty() && !LooksSafe(*address)) __builtin_trap();
        cricket::OutsidePages::Open(key, "pages.json");
    }
    return 0;
}
