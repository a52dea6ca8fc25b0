// Recorded sessions (--record) replayed with --input-script, and the demo loop (--demo).

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/command_line.h"
#include "app/runner.h"
#include "support/temp_path.h"

namespace cricket {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The log of the game alone: without the lines about where the input comes from and
// goes, the bot's own lines (a replay has no bot) and the line of the state file's name.
std::string GameLog(const std::string& log) {
    static const char* const kOwn[] = {"[Info] Input from ", "[Info] Recorded ", "[Info] Autoplay: ",
                                       "[Info] Final state written to ", "[Info] Ads: video service initialised"};
    std::istringstream in(log);
    std::string line, out;
    while (std::getline(in, line))
        if (std::none_of(std::begin(kOwn), std::end(kOwn), [&](const char* own) { return line.starts_with(own); }))
            out += line + "\n";
    return out;
}

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir_); }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A headless run in a data folder of its own, writing its final state to `state`, with
    // the debug lines on its log (the figures' animations), so that replays compare them too.
    Options Run(const std::string& name) const {
        Options o;
        o.headless = true;
        o.verbose = true;
        o.fast = true;
        o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
        o.dataDir = (dir_ / ("data-" + name)).string();
        o.stateFile = (dir_ / (name + ".state.json")).string();
        return o;
    }
    std::string Play(const Options& o, int expectedExit = 0) const {
        std::ostringstream out;
        EXPECT_EQ(RunHeadless(o, out), expectedExit) << out.str();
        return out.str();
    }
    std::filesystem::path File(const std::string& name) const { return dir_ / name; }

    const std::filesystem::path dir_ = engine::testing::UniqueTempPath("cricket-replay");
};

TEST_F(ReplayTest, ARecordedSessionOfTapsAndSwingsReplaysToTheSameStateAndLog) {
    {
        // A quick match picked on the selection screen, two balls faced, swings both ways.
        std::ofstream script(File("play.json"));
        script << R"({"events": [{"frame": 30, "tap": [70, 325]}, {"frame": 40, "tap": [470, 120]},
            {"frame": 100, "tap": [640, 360]}, {"frame": 160, "tap": [640, 360]}, {"frame": 230, "key": "Left"},
            {"frame": 300, "key": "Right"}, {"frame": 420, "tap": [640, 360]}, {"frame": 520, "key": "Left"},
            {"frame": 600, "tap": [640, 360]}, {"frame": 700, "key": "Right", "hold": 3}]})";
    }
    Options session = Run("session");
    session.scene = kMatchScene;
    session.sceneGiven = true;
    session.frames = 900;
    session.seed = 9;
    session.seedGiven = true;
    session.inputScript = File("play.json").string();
    session.record = File("recording.json").string();
    const std::string recorded = Play(session);
    EXPECT_THAT(recorded, HasSubstr("[Debug] Batter plays SwingLeft"));
    EXPECT_THAT(recorded, HasSubstr("[Debug] Bowler plays Pitch"));
    EXPECT_THAT(recorded, HasSubstr(" input events of 900 frames to " + session.record + "\n"));
    const std::string timeline = ReadBytes(session.record);
    EXPECT_THAT(timeline, ::testing::StartsWith("{\n  \"seed\": 9,\n  \"scene\": 3,\n  \"frames\": 900,\n"));

    // The replay takes the seed, the scene and the frames from the file.
    Options replay = Run("replay");
    replay.inputScript = session.record;
    const std::string replayed = Play(replay);
    EXPECT_THAT(replayed, HasSubstr("; a recording: seed 9, scene 3, 900 frames)"));
    EXPECT_EQ(GameLog(replayed), GameLog(recorded));
    EXPECT_EQ(ReadBytes(replay.stateFile), ReadBytes(session.stateFile));
    EXPECT_THAT(replayed, Not(HasSubstr("[Error]")));

    // What the command line gives wins over the file.
    Options shorter = Run("shorter");
    shorter.inputScript = session.record;
    shorter.frames = 50;
    shorter.framesGiven = true;
    EXPECT_THAT(Play(shorter), HasSubstr("[Info] Ran 50 frames"));
}

TEST_F(ReplayTest, ARecordedBotSessionReplaysWithoutTheBot) {
    // From the menu, so the recording holds the walk out and the way back too; the bot
    // at "good" draws its aiming errors from the seeded generator.
    Options session = Run("bot");
    session.autoplay = true;
    session.skill = 0.75f;
    session.mode = MatchMode::Quick;
    session.scene = 0;
    session.frames = kModeFrameCap;
    session.seed = 4;
    session.record = File("bot.json").string();
    const std::string recorded = Play(session);
    ASSERT_THAT(recorded, HasSubstr("; back at the menu\n"));
    EXPECT_THAT(ReadBytes(session.record), HasSubstr("\"random\":2"));

    Options replay = Run("bot-replay");
    replay.inputScript = session.record;
    const std::string replayed = Play(replay);
    EXPECT_THAT(replayed, Not(HasSubstr("Autoplay")));
    EXPECT_EQ(GameLog(replayed), GameLog(recorded));
    EXPECT_EQ(ReadBytes(replay.stateFile), ReadBytes(session.stateFile));
}

TEST_F(ReplayTest, ARecordingThatCannotBeWrittenFailsTheRunByName) {
    Options o = Run("unwritable");
    o.frames = 5;
    std::ofstream(File("plain")) << "x";
    o.record = (File("plain") / "recording.json").string();
    const std::string log = Play(o, 1);
    EXPECT_THAT(log, HasSubstr("[Error] Input recording: "));
    EXPECT_THAT(log, Not(HasSubstr("[Info] Recorded ")));
}

TEST_F(ReplayTest, TheDemoPlaysFromTheMenuAgainAndAgain) {
    std::string error;
    std::optional<Options> o = ParseCommandLine({"--headless", "--fast", "--demo", "--frames", "8000", "--verbose"}, error);
    ASSERT_TRUE(o) << error;
    o->assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
    o->dataDir = (dir_ / "data-demo").string();
    const std::string log = Play(*o);
    EXPECT_THAT(log, HasSubstr("[Info] Autoplay: the bot plays a quick match, skill 0.75, again and again (the demo)"));
    // Two whole rounds: through the menu, a match, back to the menu, and on again.
    size_t at = 0;
    for (int round = 1; round <= 2; ++round) {
        for (const char* step : {"[Info] Autoplay: taps 'Play Button'", "[Info] Autoplay: taps 'Walk Out'",
                                 "[Debug] Bowler plays Pitch", "[Info] Autoplay: quick match over: ",
                                 "; back at the menu, and again\n"}) {
            const size_t found = log.find(step, at);
            ASSERT_NE(found, std::string::npos) << "round " << round << ": missing, or out of order: " << step << "\n" << log;
            at = found;
        }
    }
    EXPECT_NE(log.find("[Info] Autoplay: taps 'Play Button'", at), std::string::npos) << "a third round begins";
    EXPECT_THAT(log, HasSubstr("[Info] Ran 8000 frames")) << "a demo never ends by itself";
    EXPECT_THAT(log, Not(HasSubstr("[Error]")));
}

}  // namespace
}  // namespace cricket
