#pragma once
// Where the program finds the game's assets. The first that is given wins, so that an
// explicit choice holds for a run: --assets DIR, then the CRICKET_ASSETS environment
// variable, then the folder beside the program, kAssetsBesideProgram from the program's
// own folder (../share/cricket: bin/ and share/cricket/ of an installation; a build tree
// has the same folder, linked to the source's assets). A folder is the game's assets when
// it holds scenes/build.json.

#include <filesystem>
#include <optional>
#include <string>

namespace cricket {

// The assets' folder relative to the program's folder, as installed.
extern const char* const kAssetsBesideProgram;

struct AssetLocation {
    std::filesystem::path root;
    std::string from;  // how it was found: "--assets", "CRICKET_ASSETS", "beside the program"
};

// The assets for `given` (--assets, empty when not given), `environment` (CRICKET_ASSETS,
// nullptr or empty when unset) and the program's folder. nullopt, with `error` naming the
// places looked at and what to do, when the chosen folder holds no assets.
std::optional<AssetLocation> FindAssets(const std::string& given, const char* environment,
                                        const std::filesystem::path& programFolder, std::string& error);

// The folder of the running program (from /proc/self/exe, else from `argv0`).
std::filesystem::path ProgramFolder(const char* argv0);

}  // namespace cricket
