// The sound switch's setting outlives the program: a run that switches the sound off
// leaves the next run silent, with the sound-on button hidden.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/os/preferences.h"
#include "support/scene_run.h"

namespace cricket {
namespace {

struct SoundSettingTest : testing::SceneRun {
    void TearDown() override {
        engine::AudioListener::Pause(false);
        SceneRun::TearDown();
    }

    // A headless run of the menu with the script's `events`, keeping the data folder between runs.
    void Run(const std::string& events, int frames) { SceneRun::Run(0, events, frames); }

    // Whether the object `name` of the final state is inactive.
    bool Hidden(const std::string& name) const { return !Object(name).value("active", true); }
};

TEST_F(SoundSettingTest, OffSurvivesARestartAndOnComesBack) {
    // The first run taps the sound-on button (top right) once the loading overlay is gone.
    Run(R"({"frame": 320, "tap": [1220, 664]})", 330);
    EXPECT_TRUE(Hidden("Sound On"));
    EXPECT_TRUE(engine::AudioListener::IsPaused());

    // A restart: the store is read again from its file and the pause is gone with the program.
    engine::Preferences::Reload();
    engine::AudioListener::Pause(false);
    EXPECT_EQ(engine::Preferences::GetString("audio1"), "off");
    Run("", 10);
    EXPECT_TRUE(Hidden("Sound On"));
    EXPECT_FALSE(Hidden("Sound Off"));
    EXPECT_TRUE(engine::AudioListener::IsPaused()) << "the next start is silent";

    // The sound-off button (shown in its place) turns the sound back on, for the next start too.
    Run(R"({"frame": 320, "tap": [1220, 664]})", 330);
    engine::Preferences::Reload();
    engine::AudioListener::Pause(false);
    EXPECT_EQ(engine::Preferences::GetString("audio1"), "on");
    Run("", 10);
    EXPECT_FALSE(Hidden("Sound On"));
    EXPECT_FALSE(engine::AudioListener::IsPaused());
}

}  // namespace
}  // namespace cricket
