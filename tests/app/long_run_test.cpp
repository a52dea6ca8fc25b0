// A long run: the demo plays quick match after quick match, and what each match scene
// makes at run time (meshes, sprites) goes with it, so nothing piles up.

#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/runner.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "support/temp_path.h"

#if defined(__SANITIZE_ADDRESS__)
#define CRICKET_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CRICKET_UNDER_ASAN 1
#endif
#endif
#ifdef CRICKET_UNDER_ASAN
// The sanitizer's runtime answers the bytes its allocator has handed out and not taken back.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace cricket {
namespace {

// Heap bytes in use (the sanitizer's count when it runs the allocator).
size_t HeapInUse() {
#ifdef CRICKET_UNDER_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Resident memory of the process, bytes.
size_t Resident() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

struct Sample {
    size_t assets = 0;   // run-time assets the world owns
    size_t objects = 0;  // live engine objects
    size_t heap = 0;
    size_t resident = 0;
};

TEST(LongRunTest, FiftyQuickMatchesLeaveTheAssetsAndTheMemoryAsTheFifthDid) {
    Options o;
    o.headless = true;
    o.fast = true;
    o.autoplay = true;
    o.skill = 1.0f;
    o.mode = MatchMode::Quick;
    o.demo = true;  // again and again, through the menu each time
    o.scene = 0;
    o.frames = 130'000;
    o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
    o.dataDir = engine::testing::UniqueTempPath("cricket-long-run").string();

    // Each new round begins with the menu's PLAY: the last match scene is gone by then,
    // and every round stands at the same point of the same scene.
    std::vector<Sample> rounds;
    const int sink = engine::Log::AddSink([&rounds](const engine::LogLine& line) {
        if (line.text != "Autoplay: taps 'Play Button'") return;
        rounds.push_back({engine::World::Current().AssetCount(), engine::Object::LiveCount(), HeapInUse(), Resident()});
    });
    std::ostringstream out;
    const int exit = RunHeadless(o, out);
    engine::Log::RemoveSink(sink);
    ASSERT_EQ(exit, 0) << out.str().substr(0, 2000);
    ASSERT_GT(rounds.size(), 50u) << "fifty matches did not finish in " << o.frames << " frames";

    const Sample& fifth = rounds[5];  // after five matches
    const Sample& fiftieth = rounds[50];
    EXPECT_EQ(fiftieth.assets, fifth.assets);
    EXPECT_EQ(fiftieth.objects, fifth.objects);
    // A megabyte of slack for the allocator's own book-keeping; a match used to leave
    // about that much behind each time.
    constexpr size_t kSlack = 1u << 20;
    EXPECT_LE(fiftieth.heap, fifth.heap + kSlack) << "heap " << fifth.heap << " -> " << fiftieth.heap;
#ifndef CRICKET_UNDER_ASAN
    // (Under the sanitizer freed memory waits in its quarantine, so resident memory grows.)
    EXPECT_LE(fiftieth.resident, fifth.resident + 2 * kSlack) << "resident " << fifth.resident << " -> "
                                                              << fiftieth.resident;
#endif
    std::error_code ec;
    std::filesystem::remove_all(o.dataDir, ec);
}

}  // namespace
}  // namespace cricket
