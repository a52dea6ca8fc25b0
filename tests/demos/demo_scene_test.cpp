// The first demo scene, run headless: its countdown routine, the messages it sends by name
// and the fans copied from a template, the same from run to run.

#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/runner.h"
#include "support/temp_path.h"

namespace cricket {
namespace {

TEST(HeadlessRunTest, TheDemoSceneRunsItsRoutinesMessagesAndCopies) {
    Options o;
    o.headless = true;
    o.fast = true;  // only the log is read: no frame is drawn
    o.scene = 6;
    o.frames = 400;
    o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
    o.dataDir = (engine::testing::UniqueTempPath("cricket-app-test")).string();
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(o, out), 0);
    std::string log = out.str();
    for (const char* line : {"[Info] Spawned 3 fans", "[Info] Countdown 3", "[Info] Lift off!",
                             "[Info] Rocket launched at 12.5 m/s", "[Info] Countdown finished at 3.5 s",
                             "[Info] Fan 3 waves its own flag", "[Info] Ran 400 frames"})
        EXPECT_THAT(log, ::testing::HasSubstr(line));
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("[Error]")));
    // The same seed and frames give the same log.
    std::ostringstream again;
    RunHeadless(o, again);
    EXPECT_EQ(again.str(), log);
}

}  // namespace
}  // namespace cricket
