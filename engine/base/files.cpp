#include "engine/base/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

namespace engine::files {
namespace {

namespace fs = std::filesystem;
using WriteFault = std::function<bool(const fs::path&)>;

std::mutex& FaultMutex() {
    static std::mutex mutex;
    return mutex;
}

WriteFault& Fault() {
    static WriteFault fault;
    return fault;
}

bool FaultApplies(const fs::path& target) {
    WriteFault fault;
    {
        // Copies the function under the lock and calls it outside, so a fault that itself calls
        // SetWriteFaultForTesting does not deadlock.
        std::lock_guard lock(FaultMutex());
        fault = Fault();
    }
    return fault && fault(target);
}

// The names of the temporary files this process is writing now: RemoveStaleTemporaries leaves them
// alone. Names without their folder, so that two spellings of one folder cannot hide a file in flight.
std::mutex& InFlightMutex() {
    static std::mutex mutex;
    return mutex;
}

std::set<std::string>& InFlight() {
    static std::set<std::string> paths;
    return paths;
}

// Marks a temporary file as being written for as long as it lives.
class InFlightMark {
public:
    explicit InFlightMark(std::string path) : path_(std::move(path)) {
        std::lock_guard lock(InFlightMutex());
        InFlight().insert(path_);
    }
    ~InFlightMark() {
        std::lock_guard lock(InFlightMutex());
        InFlight().erase(path_);
    }
    InFlightMark(const InFlightMark&) = delete;
    InFlightMark& operator=(const InFlightMark&) = delete;

private:
    std::string path_;
};

bool IsInFlight(const std::string& path) {
    std::lock_guard lock(InFlightMutex());
    return InFlight().count(path) != 0;
}

std::string Reason(int code) { return std::generic_category().message(code); }

// What a file that is not a regular one is, in words.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "of an unknown kind";
}

std::string NotRegular(mode_t mode) { return "not a regular file (" + KindOf(mode) + ")"; }

// The pid in a temporary file's name "<base><pid>-<n>.tmp", or 0 when the name is not of that shape.
pid_t TemporaryOwner(std::string_view name, std::string_view base) {
    if (name.size() <= base.size() || name.substr(0, base.size()) != base) return 0;
    std::string_view rest = name.substr(base.size());
    constexpr std::string_view kEnd = ".tmp";
    if (rest.size() <= kEnd.size() || rest.substr(rest.size() - kEnd.size()) != kEnd) return 0;
    rest.remove_suffix(kEnd.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size() || dash > 10) return 0;
    long long pid = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (i == dash) continue;
        if (rest[i] < '0' || rest[i] > '9') return 0;
        if (i < dash) pid = pid * 10 + (rest[i] - '0');
    }
    return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

// True when process `pid` runs (one of another user counts: it cannot be signalled, but it is there).
bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// The result is false in every case, so callers can record the text and fail in one statement; a
// null `error` drops the text.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Opens a new, uniquely named file beside `target`; -1 (with errno set) when none can be made.
int OpenTemporary(const fs::path& folder, const fs::path& target, fs::path& temporary) {
    static std::atomic<unsigned> counter{0};
    // Process id and counter keep names apart between processes and threads: for save.json in
    // process 71 the first two names are save.json.71-0.tmp and save.json.71-1.tmp.
    const std::string base = target.filename().string() + "." + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / (base + std::to_string(counter.fetch_add(1)) + ".tmp");
        // O_EXCL makes open fail with EEXIST instead of reusing a file already there; only that
        // error earns another name.
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes all of `bytes`, retrying short writes; false with errno set on failure.
bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal that came before any byte was written is no failure, so the same range is
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Syncs the folder so the rename itself survives a crash. File systems that cannot sync a
// folder (EINVAL) are accepted as they are.
bool SyncFolder(const fs::path& folder, std::string* error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail(error, "Could not sync folder " + folder.string() + ": " + Reason(errno));
    int result = ::fsync(fd);
    // Saved at once, since close may overwrite errno.
    int code = errno;
    ::close(fd);
    if (result != 0 && code != EINVAL)
        return Fail(error, "Could not sync folder " + folder.string() + ": " + Reason(code));
    return true;
}

}  // namespace

bool IsRegularFile(const fs::path& path, std::string* error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return Fail(error, Reason(errno));
    if (!S_ISREG(info.st_mode)) return Fail(error, NotRegular(info.st_mode));
    return true;
}

std::optional<std::string> ReadFile(const fs::path& path, std::string* error) {
    if (!IsRegularFile(path, error)) return std::nullopt;
    // Should the file be swapped for a FIFO after the look, O_NONBLOCK still keeps the open from
    // waiting (it changes nothing for a regular file), and the second look below refuses it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        Fail(error, Reason(errno));
        return std::nullopt;
    }
    auto refuse = [&](std::string text) -> std::optional<std::string> {
        ::close(fd);
        Fail(error, std::move(text));
        return std::nullopt;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refuse(Reason(errno));
    if (!S_ISREG(info.st_mode)) return refuse(NotRegular(info.st_mode));
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return refuse(Reason(errno));
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string* error) {
    if (path.empty() || !path.has_filename())
        return Fail(error, "Could not write " + path.string() + ": the path names no file");

    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) return Fail(error, "Could not create folder " + folder.string() + ": " + ec.message());
    }

    fs::path temporary;
    int fd = OpenTemporary(folder, path, temporary);
    if (fd < 0) {
        return Fail(error, "Could not create a temporary file in " + folder.string() + ": " + Reason(errno));
    }
    // Marked from creation until it is renamed or removed (the mark ends after both).
    const InFlightMark mark(temporary.filename().string());
    auto abandon = [&](std::string text) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return Fail(error, std::move(text));
    };

    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return abandon("Could not set the permissions of " + temporary.string() + ": " + Reason(errno));
    }

    const bool fault = FaultApplies(path);
    if (!WriteAll(fd, fault ? bytes.substr(0, bytes.size() / 2) : bytes))
        return abandon("Could not write " + temporary.string() + ": " + Reason(errno));
    if (fault) return abandon("Could not write " + temporary.string() + ": " + Reason(ENOSPC));
    if (::fsync(fd) != 0) return abandon("Could not sync " + temporary.string() + ": " + Reason(errno));
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("Could not write " + temporary.string() + ": " + Reason(errno));

    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return abandon("Could not replace " + path.string() + ": " + Reason(errno));
    return SyncFolder(folder, error);
}

std::vector<fs::path> RemoveStaleTemporaries(const fs::path& target, std::vector<std::string>* failures) {
    std::vector<fs::path> removed;
    if (!target.has_filename()) return removed;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // The same shape OpenTemporary gives its files.
    const std::string base = target.filename().string() + ".";
    const pid_t self = ::getpid();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& entry = it->path();
        const pid_t owner = TemporaryOwner(entry.filename().string(), base);
        if (owner == 0) continue;
        std::error_code statusError;
        if (!fs::is_regular_file(it->symlink_status(statusError))) continue;
        if (owner == self ? IsInFlight(entry.filename().string()) : ProcessRuns(owner)) continue;
        std::error_code removeError;
        if (fs::remove(entry, removeError))
            removed.push_back(entry);
        else if (removeError && failures)
            failures->push_back(entry.string() + ": " + removeError.message());
    }
    return removed;
}

std::optional<fs::path> MoveAside(const fs::path& path, std::string* error) {
    std::error_code ec;
    for (int n = 0; n < 1000; ++n) {
        fs::path candidate = path.string() + ".damaged" + (n == 0 ? "" : "." + std::to_string(n));
        if (fs::exists(fs::symlink_status(candidate, ec))) continue;
        fs::rename(path, candidate, ec);
        if (!ec) return candidate;
        if (error) *error = ec.message();
        return std::nullopt;
    }
    if (error) *error = "no free .damaged name";
    return std::nullopt;
}

void SetWriteFaultForTesting(std::function<bool(const fs::path& target)> fault) {
    std::lock_guard lock(FaultMutex());
    Fault() = std::move(fault);
}

}  // namespace engine::files
