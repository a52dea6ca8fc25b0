/*
 * Picks the folder from the override, the environment or a relative fallback, and caches it in one
 * mutex-guarded state. Path() fills the cache; SetOverride() empties it and raises the revision.
 */
#include "engine/os/data_folder.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "engine/base/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct State {
    std::mutex mutex;
    fs::path override;
    std::optional<fs::path> resolved;
    std::uint64_t revision = 0;
};

State& Shared() {
    static State state;
    return state;
}

// The variable's value, or nullopt when it is unset or empty.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

fs::path Resolve(const fs::path& override) {
    if (!override.empty()) return override;
    if (auto dir = Variable("CRICKET_DATA_DIR")) return fs::path(*dir);
    // A relative value is skipped: XDG_DATA_HOME=data with HOME=/home/u gives
    // /home/u/.local/share/cricket.
    if (auto xdg = Variable("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) return fs::path(*xdg) / "cricket";
    if (auto home = Variable("HOME")) return fs::path(*home) / ".local" / "share" / "cricket";
    return fs::path(".") / "cricket-data";
}

}  // namespace

fs::path DataFolder::Path() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    // Later changes to the environment go unseen until SetOverride() clears the cache.
    if (!state.resolved) state.resolved = Resolve(state.override);
    // Copied while the lock is held, so a later SetOverride() cannot change the caller's path.
    return *state.resolved;
}

void DataFolder::SetOverride(const fs::path& path) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.override = path;
    state.resolved.reset();
    ++state.revision;
}

bool DataFolder::EnsureExists() {
    // Path() takes the non-recursive mutex itself, so this must run without holding it.
    const fs::path path = Path();
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    std::string reason;
    // symlink_status does not follow links, so a dangling link counts as in the way, not as
    // missing.
    if (fs::exists(fs::symlink_status(path, ec))) {
        reason = "something other than a folder is in the way";
    } else {
        fs::create_directories(path, ec);
        if (!ec && fs::is_directory(path, ec)) return true;
        reason = ec ? ec.message() : "it is not a folder after creation";
    }
    Log::Error("Data folder " + path.string() + " cannot be created: " + reason);
    return false;
}

std::uint64_t DataFolder::OverrideRevision() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.revision;
}

}  // namespace engine
