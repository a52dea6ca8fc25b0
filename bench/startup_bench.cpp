// Start-up: the time from starting the game's process to its first frame presented in a
// window (its loading screen), against an SDL program linked with the same shared
// libraries that decodes and presents the loading screen's pictures once
// (bench/loading_screen_sdl.cpp), and, for scale, a bare SDL program that opens a window
// and presents once (bench/minimal_sdl.cpp). Both run as child processes under SDL's dummy video driver,
// which writes every presented frame to a BMP file in the working folder when
// SDL_VIDEO_DUMMY_SAVE_FRAMES is set: the clock stops when the first frame's file is
// closed (seen through inotify), so both figures include the same file write and nothing
// is added to the game. The game starts as a player starts it (no options but a fresh
// data folder, so it is a first start): the menu scene, behind its loading screen.
// Sound goes to SDL's dummy audio driver unless SDL_AUDIODRIVER says otherwise. Each
// benchmark starts its program once untimed (to warm the file cache), then three times
// timed; the figure is the mean of those, and scripts/bench takes the median over
// repetitions.
//
// Resident memory: the largest resident set (getrusage's ru_maxrss, through wait4) of a
// headless quick match the bot plays from the menu to its end, drawn, against the same
// match with --fast (drawing skipped): what the drawing's copies of the pictures cost.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kFirstFrame = "SDL_window1-00000001.bmp";
constexpr auto kTimeout = std::chrono::seconds(30);

// The environment of a child: ours, with the dummy video driver saving frames and
// (unless set) the dummy audio driver.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("SDL_VIDEODRIVER=", 0) == 0 || entry.rfind("SDL_VIDEO_DUMMY_SAVE_FRAMES=", 0) == 0) continue;
        env.push_back(std::move(entry));
    }
    env.emplace_back("SDL_VIDEODRIVER=dummy");
    env.emplace_back("SDL_VIDEO_DUMMY_SAVE_FRAMES=1");
    if (!std::getenv("SDL_AUDIODRIVER")) env.emplace_back("SDL_AUDIODRIVER=dummy");
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// One launch of `args` (args[0] the program) in a fresh folder: seconds from the spawn to
// the first presented frame on disk; on failure answers a negative figure and sets `error`.
double TimeToFirstFrame(std::vector<std::string> args, std::string& error) {
    char folder[] = "/tmp/cricket-startup-XXXXXX";
    if (!mkdtemp(folder)) {
        error = std::string("cannot make a working folder: ") + std::strerror(errno);
        return -1;
    }
    struct Cleanup {
        const char* folder;
        int watch = -1;
        pid_t child = -1;
        ~Cleanup() {
            if (child > 0) {
                kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
            }
            if (watch >= 0) close(watch);
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } cleanup{folder};
    for (std::string& a : args)
        if (a == "{folder}") a = folder;

    cleanup.watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (cleanup.watch < 0 || inotify_add_watch(cleanup.watch, folder, IN_CLOSE_WRITE) < 0) {
        error = std::string("inotify: ") + std::strerror(errno);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> env = ChildEnvironment();
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);

    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&cleanup.child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        cleanup.child = -1;
        error = args[0] + ": cannot start: " + std::strerror(spawned);
        return -1;
    }
    std::array<char, 4096> events{};
    while (Clock::now() - start < kTimeout) {
        pollfd watch{cleanup.watch, POLLIN, 0};
        if (poll(&watch, 1, 20) > 0) {
            const Clock::time_point seen = Clock::now();
            const ssize_t n = read(cleanup.watch, events.data(), events.size());
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
                if (event->len > 0 && std::strcmp(event->name, kFirstFrame) == 0)
                    return std::chrono::duration<double>(seen - start).count();
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        int status = 0;
        if (waitpid(cleanup.child, &status, WNOHANG) == cleanup.child) {
            cleanup.child = -1;
            error = args[0] + " ended before its first frame (" +
                    (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                       : "signal " + std::to_string(WTERMSIG(status))) +
                    ")";
            return -1;
        }
    }
    error = args[0] + ": no frame within " + std::to_string(kTimeout.count()) + " s";
    return -1;
}

void Launches(benchmark::State& state, const std::vector<std::string>& args) {
    std::string error;
    if (TimeToFirstFrame(args, error) < 0) return state.SkipWithError(error.c_str());
    for (auto _ : state) {
        const double seconds = TimeToFirstFrame(args, error);
        if (seconds < 0) return state.SkipWithError(error.c_str());
        state.SetIterationTime(seconds);
    }
}

// One run of `args` to its end (output dropped): its largest resident set in bytes, or a
// negative figure with `error` set when it cannot be started or fails.
double LargestResidentSet(const std::vector<std::string>& args, std::string& error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> env = ChildEnvironment(), argStrings = args;
    std::vector<char*> argv = Pointers(argStrings), envp = Pointers(env);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error = args[0] + ": cannot start: " + std::strerror(spawned);
        return -1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = args[0] + " failed (status " + std::to_string(status) + ")";
        return -1;
    }
    return static_cast<double>(usage.ru_maxrss) * 1024.0;  // kilobytes on Linux
}

void ResidentMemory(benchmark::State& state, bool fast) {
    char folder[] = "/tmp/cricket-memory-XXXXXX";
    if (!mkdtemp(folder)) return state.SkipWithError("cannot make a data folder");
    std::vector<std::string> args{CRICKET_BENCH_GAME, "--headless", "--seed", "1", "--autoplay", "--mode", "quick",
                                  "--ads", "none", "--frames", "100000", "--data-dir", folder};
    if (fast) args.emplace_back("--fast");
    std::string error;
    double bytes = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        bytes = LargestResidentSet(args, error);
        if (bytes < 0) break;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    if (bytes < 0) return state.SkipWithError(error.c_str());
    state.counters["bytes"] = bytes;
}

void BM_ResidentMemoryDrawn(benchmark::State& state) { ResidentMemory(state, false); }
BENCHMARK(BM_ResidentMemoryDrawn)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ResidentMemoryFast(benchmark::State& state) { ResidentMemory(state, true); }
BENCHMARK(BM_ResidentMemoryFast)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartupGame(benchmark::State& state) {
    Launches(state, {CRICKET_BENCH_GAME, "--data-dir", "{folder}/data"});
}
BENCHMARK(BM_StartupGame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_StartupLoadingScreenSdl(benchmark::State& state) {
    Launches(state, {CRICKET_BENCH_LOADING_SCREEN_SDL, CRICKET_BENCH_ASSETS});
}
BENCHMARK(BM_StartupLoadingScreenSdl)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_StartupMinimalSdl(benchmark::State& state) { Launches(state, {CRICKET_BENCH_MINIMAL_SDL}); }
BENCHMARK(BM_StartupMinimalSdl)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
