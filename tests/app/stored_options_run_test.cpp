// The stored options at the program's start: read from the data folder's preferences and put
// into effect before the first scene, a damaged one named on the log and left at its default.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/runner.h"
#include "engine/audio/audio_listener.h"
#include "game/swing_feedback.h"
#include "support/temp_path.h"

namespace cricket {
namespace {

using engine::AudioListener;
using engine::SoundGroup;

// Stores options in a preferences.json, runs the menu headless inside the test process, and checks
// what the options changed: the picture drawn, the volume of each sound group, the swing feedback
// switch and the log. Menu does the writing and the run, and the tests then read the settings it
// left behind. Those settings are static and outlive a run, so the checks see the latest one, and
// TearDown has to put them back.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StoredOptionsRun : public ::testing::Test {
protected:
    void TearDown() override {
        // With a second argument GroupVolume sets the volume, with the group alone it answers it.
        // Without this reset the values would reach later tests in the same process.
        AudioListener::GroupVolume(SoundGroup::Music, 1.0f);
        AudioListener::GroupVolume(SoundGroup::Effects, 1.0f);
        SwingFeedback::enabled = true;
        std::filesystem::remove_all(dir);
    }
    // Runs the menu with `entries` (the "entries" member of preferences.json) stored; its log.
    std::string Menu(const std::string& name, const std::string& entries, bool largeTextFlag = false) {
        const auto data = dir / name;
        std::filesystem::create_directories(data);
        // The file must be written and closed before RunHeadless starts. Entries of "{}" give
        // {"version": 1, "entries": {}}, a store with no options set.
        std::ofstream(data / "preferences.json") << R"({"version": 1, "entries": )" + entries + "}";
        Options o;
        o.headless = true;
        o.fast = true;
        o.scene = 0;
        o.frames = 400;
        o.largeText = largeTextFlag;
        o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
        o.dataDir = data.string();
        // The picture is taken at frame 400, the last of the run, so both numbers must change
        // together.
        o.screenshots = {{(dir / (name + ".png")).string(), 400}};
        std::ostringstream out;
        EXPECT_EQ(RunHeadless(o, out), 0) << out.str();
        return out.str();
    }
    std::string Picture(const std::string& name) { return ReadBytes(dir / (name + ".png")); }

    const std::filesystem::path dir = engine::testing::UniqueTempPath("cricket-stored-options");
};

TEST_F(StoredOptionsRun, TheStoredOptionsHoldFromTheStart) {
    // The run with the flag comes first, as the volumes and the switch checked below must be those
    // of the "stored" run.
    Menu("flag", "{}", true);
    const std::string log = Menu("stored", R"({"options.largeText": {"int": 1}, "options.musicVolume": {"int": 30},
                                               "options.timingCards": {"int": 0}})");
    EXPECT_EQ(Picture("stored"), Picture("flag")) << "stored large text draws as --large-text does";
    // Volumes are stored as whole percentages: 30 becomes 0.3. Effects has no entry and stays at
    // full volume.
    EXPECT_FLOAT_EQ(AudioListener::GroupVolume(SoundGroup::Music), 0.3f);
    EXPECT_FLOAT_EQ(AudioListener::GroupVolume(SoundGroup::Effects), 1.0f);
    EXPECT_FALSE(SwingFeedback::enabled);
    EXPECT_EQ(log.find("Options:"), std::string::npos) << log;
}

TEST_F(StoredOptionsRun, ADamagedOptionIsNamedOnTheLogAndTheOthersStillHold) {
    // One entry has the wrong type and the other is good, which shows that a bad value does not
    // stop the rest from being used.
    const std::string log =
        Menu("damaged", R"({"options.effectsVolume": {"string": "loud"}, "options.musicVolume": {"int": 40}})");
    EXPECT_NE(log.find("Options: the stored options.effectsVolume is not used (it is not an int; 0 to 100 expected); "
                       "the default 100 is used"),
              std::string::npos)
        << log;
    // The default of 100 named in the message is a volume of 1.0.
    EXPECT_FLOAT_EQ(AudioListener::GroupVolume(SoundGroup::Effects), 1.0f);
    EXPECT_FLOAT_EQ(AudioListener::GroupVolume(SoundGroup::Music), 0.4f);
}

}  // namespace
}  // namespace cricket
