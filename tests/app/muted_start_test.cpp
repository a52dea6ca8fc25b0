// A start with the sound switched off is silent from its first frame: SDL's disk audio
// driver writes what the mixer would play to a file, and not one sample of it may be
// above zero. The same start with the sound on writes the menu's music, so the file
// does hold what is heard.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/os/data_folder.h"
#include "engine/os/preferences.h"
#include "support/scene_run.h"

namespace cricket {
namespace {

struct MutedStartTest : testing::SceneRun {
    void SetUp() override {
        SceneRun::SetUp();
        engine::AudioDevice::Close();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (dir / "mixed.raw").c_str(), 1);
    }
    void TearDown() override {
        engine::AudioDevice::Close();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        engine::AudioListener::Pause(false);
        SceneRun::TearDown();
    }

    // Starts the menu with `stored` under the sound switch's key and plays `frames`; the bytes
    // the mixer wrote while it ran.
    std::vector<char> StartWith(const std::string& stored, int frames) {
        engine::DataFolder::SetOverride(dir / "data");
        engine::Preferences::Reload();
        engine::Preferences::SetString("audio1", stored);
        engine::Preferences::Save();
        engine::DataFolder::SetOverride({});
        Run(0, "", frames);
        engine::AudioDevice::Close();  // the last buffers reach the file
        std::ifstream in(dir / "mixed.raw", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static bool Silent(const std::vector<char>& bytes) {
        for (char b : bytes)
            if (b != 0) return false;
        return true;
    }
};

TEST_F(MutedStartTest, NotOneSampleIsHeardWithTheSoundOffAndTheMusicIsHeardWithItOn) {
    const std::vector<char> on = StartWith("on", 30);
    ASSERT_FALSE(on.empty()) << "the disk driver wrote nothing";
    EXPECT_FALSE(Silent(on)) << "with the sound on the menu's music is mixed";

    engine::AudioListener::Pause(false);  // a new start: the pause went with the program
    const std::vector<char> off = StartWith("off", 30);
    ASSERT_FALSE(off.empty()) << "the disk driver wrote nothing";
    EXPECT_TRUE(Silent(off)) << "a muted start plays nothing, not even its first buffer";
}

}  // namespace
}  // namespace cricket
