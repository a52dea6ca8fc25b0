// The sound switch's setting outlives the program: a run that switches the sound off
// leaves the next run silent, with the sound-on button hidden.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/command_line.h"
#include "app/runner.h"
#include "engine/audio/audio_listener.h"
#include "engine/platform/preferences.h"
#include "support/temp_path.h"

namespace cricket {
namespace {

using ::testing::HasSubstr;

struct SoundSettingTest : ::testing::Test {
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        engine::AudioListener::Pause(false);
        std::filesystem::remove_all(dir);
    }

    // A headless run of the menu with `taps` (frame, x, y); answers the final state.
    std::string Run(const std::string& taps, int frames) {
        {
            std::ofstream script(dir / "taps.json");
            script << R"({"events": [)" << taps << "]}";
        }
        Options o;
        o.scene = 0;
        o.frames = frames;
        o.fast = true;
        o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
        o.dataDir = (dir / "data").string();
        o.inputScript = (dir / "taps.json").string();
        o.stateFile = (dir / "state.json").string();
        std::ostringstream out;
        EXPECT_EQ(RunHeadless(o, out), 0) << out.str();
        EXPECT_THAT(out.str(), ::testing::Not(HasSubstr("[Error]")));
        std::ifstream state(dir / "state.json");
        return std::string(std::istreambuf_iterator<char>(state), {});
    }

    // Whether the object `name` of the final state is inactive (false when there is none).
    static bool Hidden(const std::string& state, const std::string& name) {
        const nlohmann::json scene = nlohmann::json::parse(state, nullptr, false, true);
        std::function<std::optional<bool>(const nlohmann::json&)> find = [&](const nlohmann::json& objects) {
            for (const nlohmann::json& o : objects) {
                if (o.value("name", "") == name) return std::optional<bool>(!o.value("active", true));
                if (o.contains("children"))
                    if (auto found = find(o["children"])) return found;
            }
            return std::optional<bool>();
        };
        return scene.is_object() && scene.contains("objects") && find(scene["objects"]).value_or(false);
    }

    std::filesystem::path dir = engine::testing::UniqueTempPath("cricket-sound-setting");
};

TEST_F(SoundSettingTest, OffSurvivesARestartAndOnComesBack) {
    // The first run taps the sound-on button (top right) once the loading overlay is gone.
    std::string state = Run(R"({"frame": 320, "tap": [1220, 664]})", 330);
    EXPECT_TRUE(Hidden(state, "Sound On"));
    EXPECT_TRUE(engine::AudioListener::IsPaused());

    // A restart: the store is read again from its file and the pause is gone with the program.
    engine::Preferences::Reload();
    engine::AudioListener::Pause(false);
    EXPECT_EQ(engine::Preferences::GetString("audio1"), "off");
    state = Run("", 10);
    EXPECT_TRUE(Hidden(state, "Sound On"));
    EXPECT_FALSE(Hidden(state, "Sound Off"));
    EXPECT_TRUE(engine::AudioListener::IsPaused()) << "the next start is silent";

    // The sound-off button (shown in its place) turns the sound back on, for the next start too.
    Run(R"({"frame": 320, "tap": [1220, 664]})", 330);
    engine::Preferences::Reload();
    engine::AudioListener::Pause(false);
    EXPECT_EQ(engine::Preferences::GetString("audio1"), "on");
    state = Run("", 10);
    EXPECT_FALSE(Hidden(state, "Sound On"));
    EXPECT_FALSE(engine::AudioListener::IsPaused());
}

}  // namespace
}  // namespace cricket
