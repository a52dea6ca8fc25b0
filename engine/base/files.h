#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

// True when `path` (a symbolic link is followed) names a regular file. It looks without opening the file,
// so a FIFO, a device or a folder never blocks it. Otherwise false, and `*error`, when given, says why, for
// the caller to put after the file's name: "not a regular file (a FIFO)" (or a folder, a character device,
// a block device, a socket), or the system's reason ("No such file or directory").
bool IsRegularFile(const std::filesystem::path& path, std::string* error = nullptr);

// The file's bytes exactly as stored; nullopt when it is missing, unreadable or not a regular file, with
// `*error` (when given) set to why, as IsRegularFile sets it. Anything but a regular file is refused before
// it is opened: opening a FIFO to read would wait for a writer forever.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error = nullptr);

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

// Removes the temporary files that WriteFileAtomically leaves beside `target` when its process is killed
// mid-write: those named "<target's name>.<pid>-<n>.tmp" whose process no longer runs, or that this
// process made and is not writing any more (a pid is reused after a restart). Nothing else is touched:
// neither the target, nor other files, nor the temporary files of a live process. Answers the paths
// removed; a file that cannot be removed is skipped, and its path and reason are added to `*failures`
// when that is given.
std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& target,
                                                          std::vector<std::string>* failures = nullptr);

// Renames an unusable file out of the way, to the first free name of "<path>.damaged",
// "<path>.damaged.1", "<path>.damaged.2", ... (up to .999), so that nothing of it is lost and
// its place is free. Answers the new path; nullopt when it could not be moved, with `*error`
// (when given) set to why ("no free .damaged name" or the system's reason).
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string* error = nullptr);

// Simulates an interrupted write: while set, every WriteFileAtomically whose target the fault
// answers true for writes half of the bytes to the temporary file, then fails as if the disk
// were full. An empty function clears it.
void SetWriteFaultForTesting(std::function<bool(const std::filesystem::path& target)> fault);

}  // namespace engine::files
