// A start with the sound switched off is silent from its first frame: SDL's disk audio
// driver writes what the mixer would play to a file, and not one sample of it may be
// above zero. The same start with the sound on writes the menu's music, so the file
// does hold what is heard.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/os/data_folder.h"
#include "engine/os/preferences.h"
#include "support/scene_run.h"
#include "support/sound_capture.h"

namespace cricket {
namespace {

struct MutedStartTest : testing::SceneRun {
    // Starts the menu with `stored` under the sound switch's key and plays `frames`; the
    // samples the mixer wrote while it ran.
    std::vector<int16_t> StartWith(const std::string& stored, int frames) {
        const engine::testing::SoundCapture capture(dir / "mixed.raw");
        engine::DataFolder::SetOverride(dir / "data");
        engine::Preferences::Reload();
        engine::Preferences::SetString("audio1", stored);
        engine::Preferences::Save();
        engine::DataFolder::SetOverride({});
        Run(0, "", frames);
        return capture.Finish();  // the last buffers reach the file
    }
    static bool Silent(const std::vector<int16_t>& heard) { return engine::testing::SilentBetween(heard, 0, INT64_MAX); }
};

TEST_F(MutedStartTest, NotOneSampleIsHeardWithTheSoundOffAndTheMusicIsHeardWithItOn) {
    const std::vector<int16_t> on = StartWith("on", 30);
    ASSERT_FALSE(on.empty()) << "the disk driver wrote nothing";
    EXPECT_FALSE(Silent(on)) << "with the sound on the menu's music is mixed";

    const std::vector<int16_t> off = StartWith("off", 30);  // a new start: the pause went with the program
    ASSERT_FALSE(off.empty()) << "the disk driver wrote nothing";
    EXPECT_TRUE(Silent(off)) << "a muted start plays nothing, not even its first buffer";
}

}  // namespace
}  // namespace cricket
