#pragma once
// Where this program keeps the user's own files (preferences, saves, records).

#include <cstdint>
#include <filesystem>

namespace engine {

class DataFolder {
public:
    // The data folder, resolved once per override change: the override, else $CRICKET_DATA_DIR,
    // else $XDG_DATA_HOME/cricket (an absolute XDG_DATA_HOME only), else $HOME/.local/share/cricket,
    // else ./cricket-data. Empty variables count as unset. Does not create the folder.
    static std::filesystem::path Path();

    // Sets the folder to use (the --data-dir flag, tests); an empty path clears the override.
    // Either way the folder is resolved again on the next Path().
    static void SetOverride(const std::filesystem::path& path);

    // Creates the folder (and its parents) when missing; false, with an error on the log, when it
    // cannot be created or something other than a folder is in the way.
    static bool EnsureExists();

    // Counts SetOverride calls, so stores that cache files of the folder know to read them again.
    static std::uint64_t OverrideRevision();
};

}  // namespace engine
