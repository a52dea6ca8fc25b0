// The game with a damaged picture and a damaged sound among its assets: the menu and the
// match still load, with placeholders in their place and one error for each file.

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/runner.h"
#include "engine/assets/resources.h"
#include "support/temp_path.h"

namespace cricket {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The lines of `log` at the error level.
std::vector<std::string> Errors(const std::string& log) {
    std::istringstream in(log);
    std::vector<std::string> errors;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("[Error]")) errors.push_back(line);
    return errors;
}

class DamagedAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_);
        std::filesystem::copy(CRICKET_ASSETS_FOR_TESTS, dir_ / "assets", std::filesystem::copy_options::recursive);
        // The menu's round buttons (also the match's pause button) and the sound of bat on ball.
        std::ofstream(dir_ / "assets/resources/art/menu/button_round.png", std::ios::trunc) << "no picture";
        std::ofstream(dir_ / "assets/resources/sounds/bat.wav", std::ios::trunc) << "no sound";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The log of a headless run of `scene` on the damaged assets, as a fresh start of the
    // program (without the resources an earlier run left cached).
    std::string Run(int scene) const {
        engine::Resources::UnloadAll();
        Options o;
        o.headless = true;
        o.fast = true;
        o.scene = scene;
        o.frames = 30;
        o.assets = (dir_ / "assets").string();
        o.dataDir = (dir_ / "data").string();
        std::ostringstream out;
        EXPECT_EQ(RunHeadless(o, out), 0) << out.str();
        return out.str();
    }

    std::filesystem::path dir_ = engine::testing::UniqueTempPath("cricket-damaged-assets");
};

TEST_F(DamagedAssetsTest, TheMenuAndTheMatchLoadWithOneErrorForEachDamagedFile) {
    struct Case {
        int scene;
        const char* loaded;
        std::vector<const char*> damaged;  // the files named by the run's errors, one each
    };
    for (const Case& c : {Case{0, "Scene 0 ('Menu') loaded", {"button_round.png"}},
                          Case{3, "Scene 3 ('Match') loaded", {"bat.wav", "button_round.png"}}}) {
        SCOPED_TRACE(c.loaded);
        const std::string log = Run(c.scene);
        EXPECT_THAT(log, HasSubstr(c.loaded));
        EXPECT_THAT(log, Not(HasSubstr("was not loaded")));
        const std::vector<std::string> errors = Errors(log);
        ASSERT_EQ(errors.size(), c.damaged.size()) << log;
        for (const char* file : c.damaged)
            EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                    [&](const std::string& e) { return e.find(file) != std::string::npos; }),
                      1)
                << file;
    }
}

}  // namespace
}  // namespace cricket
