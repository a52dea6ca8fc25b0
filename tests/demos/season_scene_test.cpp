// The season scene, run headless: a tournament run from the roster to its end.

#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/runner.h"
#include "support/temp_path.h"

namespace cricket {
namespace {

TEST(HeadlessRunTest, TheSeasonScenePlaysATournamentRunToItsEnd) {
    Options o;
    o.scene = 5;
    o.frames = 1500;
    o.fast = true;  // only the log is read: no frame is drawn
    o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
    o.dataDir = (engine::testing::UniqueTempPath("cricket-app-test")).string();
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(o, out), 0);
    std::string log = out.str();
    for (const char* line : {"[Info] The roster has 16 teams; Blue Harbour enter the tournament",
                             "[Info] Match 1 (pool): Blue Harbour v ", ", target 8, ", "[Info] The run is over: "})
        EXPECT_THAT(log, ::testing::HasSubstr(line));
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("[Error]")));
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("[Warning]")));
}

}  // namespace
}  // namespace cricket
