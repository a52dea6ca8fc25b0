/*
 * Settles on a single candidate folder and tests only that one, so an explicit choice without
 * assets ends in an error instead of falling through to the next source. ProgramFolder yields the
 * kind of path FindAssets expects as programFolder.
 */
#include "app/asset_location.h"

#include <system_error>

namespace cricket {

const char* const kAssetsBesideProgram = CRICKET_ASSETS_BESIDE_PROGRAM;

namespace {

bool HoldsAssets(const std::filesystem::path& root) {
    std::error_code ec;
    // With the error_code overload, a missing or unreadable folder counts as holding no assets
    // instead of throwing.
    return std::filesystem::is_regular_file(root / "scenes" / "build.json", ec);
}

}  // namespace

std::optional<AssetLocation> FindAssets(const std::string& given, const char* environment,
                                        const std::filesystem::path& programFolder, std::string& error) {
    AssetLocation location;
    if (!given.empty()) {
        location = {given, "--assets"};
    } else if (environment && *environment) {
        location = {environment, "CRICKET_ASSETS"};
    } else {
        // Normalising is purely textual: /opt/game/bin joined with ../share/cricket becomes
        // /opt/game/share/cricket, without resolving links.
        location = {(programFolder / kAssetsBesideProgram).lexically_normal(), "beside the program"};
    }
    // On success, error keeps whatever the caller had in it.
    if (HoldsAssets(location.root)) return location;
    const std::string where = location.root.string();
    // This text must stay identical to the label set above, since it selects the message.
    if (location.from == "beside the program")
        error = "No assets found: " + where +
                " (beside the program) holds no scenes/build.json, and neither --assets nor CRICKET_ASSETS names "
                "a folder. Install the game (cmake --install), or give the assets' folder with --assets DIR or "
                "CRICKET_ASSETS=DIR";
    else
        error = "No assets found: " + where + " (from " + location.from +
                ") holds no scenes/build.json; give the folder of the game's assets (the source's assets/, or an "
                "installation's share/cricket)";
    return std::nullopt;
}

std::filesystem::path ProgramFolder(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.parent_path();
    // A relative argv0 is resolved against the current directory, so this fallback depends on
    // being called before that changes.
    const std::filesystem::path named = std::filesystem::absolute(argv0 ? argv0 : "", ec);
    return ec ? std::filesystem::path(".") : named.parent_path();
}

}  // namespace cricket
