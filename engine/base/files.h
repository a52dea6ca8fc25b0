#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

// The file's bytes exactly as stored; nullopt when it is missing, not a regular file or unreadable.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Replaces the file at `path` with `bytes` so that a crash or a full disk never leaves a
// half-written file in its place: missing parent folders are created, the bytes go to a
// uniquely named temporary file beside the target, which is flushed, synced and renamed over
// the target, and the folder is synced. An existing target's permission bits are kept.
// On failure it returns false, removes the temporary file, leaves the old target untouched and,
// when `error` is given, sets it to what failed and where ("Could not write <tmp>: <reason>");
// `*error` is left as it was on success. A failure to sync the folder after the rename is
// reported the same way, though the new bytes are then already in place.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

// Simulates an interrupted write: while set, every WriteFileAtomically whose target the fault
// answers true for writes half of the bytes to the temporary file, then fails as if the disk
// were full. An empty function clears it.
void SetWriteFaultForTesting(std::function<bool(const std::filesystem::path& target)> fault);

}  // namespace engine::files
