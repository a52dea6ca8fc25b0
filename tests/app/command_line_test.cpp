// The executable's command line and headless runs of it.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/command_line.h"
#include "app/runner.h"
#include "support/temp_path.h"

namespace cricket {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    auto o = ParseCommandLine({"--headless", "--scene", "2", "--frames", "90", "--seed", "77", "--data-dir", "/tmp/d",
                               "--assets", "/tmp/a", "--state", "/tmp/s.json"},
                              error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, 2);
    EXPECT_EQ(o->frames, 90);
    EXPECT_EQ(o->seed, 77u);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->assets, "/tmp/a");
    EXPECT_EQ(o->stateFile, "/tmp/s.json");
    auto shots = ParseCommandLine({"--screenshot", "a@b.png@3", "--screenshot", "c.png@30"}, error);
    ASSERT_TRUE(shots) << error;
    EXPECT_EQ(shots->screenshots, (std::vector<Screenshot>{{"a@b.png", 3}, {"c.png", 30}}));
    // An empty command line is valid: it gives a windowed run that starts in scene 0.
    auto defaults = ParseCommandLine({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->headless);
    EXPECT_EQ(defaults->scene, 0);
}

TEST(CommandLineTest, RejectsBadInputNamingTheOptionAndValue) {
    // "12x" shows that the number must take up the whole text, and not merely begin it. The seed
    // of twenty nines is beyond the largest unsigned 64-bit value, so it must be reported and not
    // wrapped or clamped. An option at the end of the line has no value to quote, so its message
    // stops before "got". "@5" has a frame but no file name.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--frames", "abc"}, "--frames needs a whole number from 1 to 100000000, got 'abc'"},
        {{"--frames", "0"}, "--frames needs a whole number from 1 to 100000000, got '0'"},
        {{"--frames", "12x"}, "--frames needs a whole number from 1 to 100000000, got '12x'"},
        {{"--scene", "-1"}, "--scene needs a scene number from 0 to 9999, got '-1'"},
        {{"--seed", "99999999999999999999"},
         "--seed needs a whole number from 0 to 18446744073709551615, got '99999999999999999999'"},
        {{"--scene"}, "--scene needs a scene number"},
        {{"--data-dir", ""}, "--data-dir needs a folder, got an empty text"},
        {{"--fly"}, "Unknown option '--fly' (see --help)"},
        {{"--screenshot", "shot.png"}, "--screenshot needs FILE@FRAME with a frame from 1 to 100000000, got 'shot.png'"},
        {{"--screenshot", "@5"}, "--screenshot needs FILE@FRAME with a frame from 1 to 100000000, got '@5'"},
        {{"--screenshot", "a.png@0"}, "--screenshot needs FILE@FRAME with a frame from 1 to 100000000, got 'a.png@0'"},
    };
    for (const auto& [args, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ParseCommandLine(args, error));
        // The whole message is compared, so changing the wording or a limit in the parser means
        // changing this table too.
        EXPECT_EQ(error, expected);
    }
}

TEST(CommandLineTest, ReadsTheBotsOptions) {
    struct Case {
        std::vector<std::string> args;
        float skill;
        MatchMode mode;
        int scene;
        int64_t frames;
        int team, opponent;
    };
    // Without a mode the run keeps the plain defaults, scene 0 and 600 frames, and the bare option
    // means a skill of 0.75. An opponent of -1 stands for none given, while the team falls back to
    // 0. The last two rows show that a mode changes the scene and the frames just where the
    // command line did not name them.
    const Case cases[] = {
        {{"--autoplay"}, 0.75f, MatchMode::None, 0, 600, 0, -1},
        {{"--autoplay=perfect"}, 1.0f, MatchMode::None, 0, 600, 0, -1},
        {{"--autoplay=poor"}, 0.25f, MatchMode::None, 0, 600, 0, -1},
        {{"--autoplay=random"}, 0.0f, MatchMode::None, 0, 600, 0, -1},
        {{"--autoplay=0.6"}, 0.6f, MatchMode::None, 0, 600, 0, -1},
        {{"--autoplay=1"}, 1.0f, MatchMode::None, 0, 600, 0, -1},
        // A mode starts in the match scene with a high frame cap, unless told otherwise.
        {{"--mode", "quick", "--autoplay=average", "--team", "2", "--opponent", "5"}, 0.5f, MatchMode::Quick,
         kMatchScene, kModeFrameCap, 2, 5},
        {{"--autoplay", "--mode", "tournament", "--scene", "0", "--frames", "50"}, 0.75f, MatchMode::Tournament, 0, 50,
         0, -1},
    };
    for (const Case& c : cases) {
        std::string error;
        auto o = ParseCommandLine(c.args, error);
        // An assertion, because the lines below dereference the result.
        ASSERT_TRUE(o) << error;
        EXPECT_TRUE(o->autoplay);
        // The skill is parsed from text, so it is compared within float rounding; 0.6 has no exact
        // binary form.
        EXPECT_FLOAT_EQ(o->skill, c.skill) << c.args[0];
        EXPECT_EQ(o->mode, c.mode) << c.args[0];
        EXPECT_EQ(o->scene, c.scene) << c.args[0];
        EXPECT_EQ(o->frames, c.frames) << c.args[0];
        EXPECT_EQ(o->team, c.team);
        EXPECT_EQ(o->opponent, c.opponent);
    }
    std::string error;
    // The positive side of the rule that --fast needs --headless; the refusals below have the
    // other side.
    auto plain = ParseCommandLine({"--headless", "--fast"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_FALSE(plain->autoplay);
    EXPECT_TRUE(plain->fast);
    // Ties the help text to the parser: an option renamed in one place and not in the other fails
    // here.
    for (const char* option : {"--autoplay[=SKILL]", "--mode quick|tournament", "--team N", "--opponent N", "--fast"})
        EXPECT_THAT(HelpText(), ::testing::HasSubstr(option));
}

TEST(CommandLineTest, RefusesBadBotOptionsNamingTheOptionAndValue) {
    const std::string skills = "--autoplay needs a skill: perfect, good, average, poor, random or a number from 0 to 1, got ";
    // "nan" needs a row of its own because it is false in comparisons with 0 and with 1, so a test
    // for values outside the range would let it through. "--opponent 0" clashes although --team is
    // not given, since the team is 0 by default; the message therefore says that both are 0. The
    // options that depend on others are refused with the reason and not silently ignored.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--autoplay=great"}, skills + "'great'"},
        {{"--autoplay=1.5"}, skills + "'1.5'"},
        {{"--autoplay=-0.1"}, skills + "'-0.1'"},
        {{"--autoplay=nan"}, skills + "'nan'"},
        {{"--autoplay="}, skills + "''"},
        {{"--autoplay", "--mode", "fast"}, "--mode needs quick or tournament, got 'fast'"},
        {{"--autoplay", "--mode"}, "--mode needs quick or tournament"},
        {{"--autoplay", "--mode", "quick", "--team", "two"}, "--team needs a team index from 0 to 9999, got 'two'"},
        {{"--autoplay", "--mode", "quick", "--opponent", "-1"}, "--opponent needs a team index from 0 to 9999, got '-1'"},
        {{"--mode", "quick"}, "--mode needs --autoplay: the bot starts and plays the match"},
        {{"--autoplay", "--team", "3"}, "--team needs --mode: the bot picks the sides when it starts the match"},
        {{"--autoplay", "--opponent", "3"}, "--opponent needs --mode: the bot picks the sides when it starts the match"},
        {{"--autoplay", "--mode", "tournament", "--opponent", "3"},
         "--opponent works only with --mode quick: a tournament draws its opponents"},
        {{"--autoplay", "--mode", "quick", "--opponent", "0"}, "--opponent needs another team than --team, got 0 for both"},
        {{"--fast"}, "--fast works only with --headless: a window draws every frame"},
    };
    for (const auto& [args, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ParseCommandLine(args, error)) << expected;
        EXPECT_EQ(error, expected);
    }
}

TEST(CommandLineTest, ReadsTheRecordingDemoAndTextOptions) {
    struct Case {
        std::vector<std::string> args;
        MatchMode mode;
        int scene;
        int64_t frames;
        float skill;
    };
    // A demo is the bot from the menu: a quick match at "good" unless told otherwise, and
    // the plain run's frame count (it never ends by itself).
    const Case demos[] = {
        {{"--demo"}, MatchMode::Quick, 0, 600, 0.75f},
        {{"--demo", "--mode", "tournament", "--autoplay=perfect", "--frames", "9000"}, MatchMode::Tournament, 0, 9000, 1.0f},
        {{"--scene", "0", "--demo", "--team", "4"}, MatchMode::Quick, 0, 600, 0.75f},
    };
    for (const Case& c : demos) {
        std::string error;
        auto o = ParseCommandLine(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_TRUE(o->demo);
        EXPECT_TRUE(o->autoplay);
        // The number of arguments tells the cases apart in a failure: they have 1, 6 and 5.
        EXPECT_EQ(o->mode, c.mode) << c.args.size();
        EXPECT_EQ(o->scene, c.scene) << c.args.size();
        EXPECT_EQ(o->frames, c.frames) << c.args.size();
        EXPECT_FLOAT_EQ(o->skill, c.skill);
    }
    std::string error;
    // Recording while playing an input script is allowed as long as the two files differ.
    auto o = ParseCommandLine({"--record", "run.json", "--input-script", "old.json", "--large-text", "--seed", "3"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->record, "run.json");
    EXPECT_TRUE(o->largeText);
    EXPECT_FALSE(o->demo);
    // Which of the values a replay's file also gives the command line named.
    EXPECT_TRUE(o->seedGiven);
    EXPECT_FALSE(o->sceneGiven);
    EXPECT_FALSE(o->framesGiven);
    auto mode = ParseCommandLine({"--autoplay", "--mode", "quick"}, error);
    ASSERT_TRUE(mode) << error;
    EXPECT_FALSE(mode->sceneGiven) << "the match scene a mode starts in is not the command line's";
    for (const char* option : {"--record FILE", "--demo", "--large-text"}) EXPECT_THAT(HelpText(), ::testing::HasSubstr(option));
}

TEST(CommandLineTest, RefusesBadRecordingAndDemoOptions) {
    // Lets one case spell a file by its absolute path and the other relative to the working
    // folder.
    const std::string here = std::filesystem::current_path().string();
    // Files are compared by where they lead and not by their spelling: the working folder followed
    // by /x/../a.json and ./a.json are the same file, so the recording would destroy its own
    // input. The message quotes the name given to --record. A bad skill is still reported as such
    // when --demo has already chosen one.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--record"}, "--record needs a file"},
        {{"--record", ""}, "--record needs a file, got an empty text"},
        {{"--record", "a.json", "--input-script", "a.json"},
         "--record and --input-script name the same file, 'a.json': the recording would overwrite it"},
        {{"--input-script", here + "/x/../a.json", "--record", "./a.json"},
         "--record and --input-script name the same file, './a.json': the recording would overwrite it"},
        {{"--record", "s.json", "--state", "s.json"},
         "--record and --state name the same file, 's.json': the recording would overwrite it"},
        {{"--demo", "--scene", "3"}, "--demo starts at the menu, scene 0; it cannot start in scene 3"},
        {{"--demo", "--input-script", "a.json"}, "--demo cannot play an --input-script: the bot plays the demo"},
        {{"--demo", "--autoplay=great"},
         "--autoplay needs a skill: perfect, good, average, poor, random or a number from 0 to 1, got 'great'"},
        {{"--large-text=2"}, "Unknown option '--large-text=2' (see --help)"},
    };
    for (const auto& [args, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ParseCommandLine(args, error)) << expected;
        EXPECT_EQ(error, expected);
    }
}

TEST(HeadlessRunTest, WritesTheAskedScreenshotsAndFailsOnUnreachedFrames) {
    const auto dir = engine::testing::UniqueTempPath("cricket-app-shots");
    // Cleared first, so that a file left under this name cannot pass for one that the run wrote.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Options o;
    o.headless = true;
    o.scene = 4;  // the showcase
    o.frames = 5;
    o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
    o.dataDir = (dir / "data").string();
    // The run has five frames: the first and the last can be drawn, the ninth is never reached.
    // This checks both ends of the range, and that one failed request does not keep the others
    // from being written.
    o.screenshots = {{(dir / "one.png").string(), 1}, {(dir / "five.png").string(), 5}, {(dir / "late.png").string(), 9}};
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(o, out), 1) << "a screenshot asked for and never written fails the run";
    EXPECT_TRUE(std::filesystem::file_size(dir / "one.png") > 0);
    EXPECT_TRUE(std::filesystem::file_size(dir / "five.png") > 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "late.png"));
    EXPECT_THAT(out.str(), ::testing::HasSubstr("[Error] No screenshot written to " + (dir / "late.png").string() +
                                                ": the run ended after frame 5, before frame 9"));
    // Here the frame is reached but its folder does not exist, so it is the writing that fails,
    // and that must fail the run as well.
    o.screenshots = {{(dir / "no" / "such" / "folder.png").string(), 2}};
    EXPECT_EQ(RunHeadless(o, out), 1);
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRunTest, AScriptedTapReachesTheButtonOnTop) {
    auto dir = engine::testing::UniqueTempPath("cricket-app-tap");
    std::filesystem::create_directories(dir);
    {
        // The stream closes at the end of this block, which puts the script on disk before the run
        // opens it.
        std::ofstream script(dir / "taps.json");
        // Two taps on the button (over the panel behind it), one on the open sky.
        script << R"({"events": [{"frame": 5, "tap": [640, 125]}, {"frame": 20, "tap": [700, 110]},
                                 {"frame": 35, "tap": [100, 600]}]})";
    }
    // The headless option can stay off, since the tests call RunHeadless directly instead of going
    // through the choice between a window and none.
    Options o;
    o.scene = 4;
    o.frames = 50;
    o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
    o.dataDir = (dir / "data").string();
    o.inputScript = (dir / "taps.json").string();
    // Taken on the last frame of the run, which must still be drawn and saved.
    o.screenshots.push_back({(dir / "shot.png").string(), 50});
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(o, out), 0);
    std::string log = out.str();
    EXPECT_THAT(log, ::testing::HasSubstr("[Info] Button: Clicked 2 times"));
    // Together with the line above this pins the count at two: the tap on the open sky must not
    // reach the button.
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("Clicked 3 times")));
    EXPECT_THAT(log, ::testing::HasSubstr("[Info] Frame message: Release (1)")) << "the figure's frame message";
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("[Error]")));
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRunTest, PlayWalksFromTheMenuThroughTheStadiumAndTheAnthemsToTheMatch) {
    auto dir = engine::testing::UniqueTempPath("cricket-app-flow");
    std::filesystem::create_directories(dir);
    {
        // After the menu's loading overlay (5 s): PLAY, then START MATCH on the match display;
        // the interstitial it asks for closes by itself headless (2 s); then WALK OUT in the
        // stadium and SKIP in the anthems.
        std::ofstream script(dir / "taps.json");
        // At 60 frames a second the overlay's 5 s last until frame 300, so the first tap waits for
        // 320. The advert asked for at 340 lasts 2 s, to about frame 460, and the next tap comes
        // at 480. A longer overlay or advert would swallow a tap and leave the run short of the
        // match, so these frames have to move with those times.
        script << R"({"events": [{"frame": 320, "tap": [640, 400]}, {"frame": 340, "tap": [460, 150]},
                                 {"frame": 480, "tap": [640, 110]}, {"frame": 500, "tap": [1130, 80]}]})";
    }
    Options o;
    o.scene = 0;
    // Leaves 40 frames after the last tap for the match scene to load and start.
    o.frames = 540;
    o.fast = true;
    o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
    o.dataDir = (dir / "data").string();
    o.inputScript = (dir / "taps.json").string();
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(o, out), 0);
    // The scene in which the run ended, which shows that all four taps did their work.
    EXPECT_THAT(out.str(), ::testing::HasSubstr("in scene 3 ('Match')"));
    EXPECT_THAT(out.str(), ::testing::Not(::testing::HasSubstr("[Error]")));
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRunTest, ATappedBallFliesIntoTheWallAndComesBack) {
    auto dir = engine::testing::UniqueTempPath("cricket-app-physics");
    std::filesystem::create_directories(dir);
    {
        // A tap on the ball on its tee, a tap on the sky, then Space once it is back.
        std::ofstream script(dir / "taps.json");
        // The tap on the sky at frame 60 must not launch anything. Space comes much later, at 220,
        // to give the ball time to reach the wall and return to its tee.
        script << R"({"events": [{"frame": 10, "tap": [208, 148]}, {"frame": 60, "tap": [640, 500]},
                                 {"frame": 220, "key": "Space"}]})";
    }
    Options o;
    o.scene = 7;
    o.frames = 360;
    o.fast = true;     // only the log is read: no frame is drawn
    o.verbose = true;  // the contacts are debug lines
    o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
    o.dataDir = (dir / "data").string();
    o.inputScript = (dir / "taps.json").string();
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(o, out), 0);
    std::string log = out.str();
    // One text with its line breaks, so the four lines must follow each other directly. A second
    // contact on one flight, or another message in between, breaks the match.
    EXPECT_THAT(log, ::testing::HasSubstr("[Info] Ball launched (1)\n[Debug] hit HideBall Wall\n[Info] Ball launched (2)\n"
                                          "[Debug] hit HideBall Wall\n"));
    // Three inputs but two launches: this is what shows that the tap on the sky was ignored.
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("Ball launched (3)")));
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("[Error]")));
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRunTest, TheDeveloperPanelTakesItsOwnPresses) {
    auto dir = engine::testing::UniqueTempPath("cricket-app-panel");
    std::filesystem::create_directories(dir);
    // F1 opens the engine panel; a tap on its button resets the count; the panel stays
    // closed over nothing else, so the widget button still gets its taps.
    std::ofstream(dir / "panel.json") << R"({"events": [{"frame": 5, "key": "F1"}, {"frame": 10, "tap": [640, 125]},
        {"frame": 20, "tap": [80, 555]}, {"frame": 30, "tap": [640, 125]}]})";
    Options o;
    o.scene = 4;  // the showcase
    o.frames = 40;
    o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
    o.dataDir = (dir / "data").string();
    o.inputScript = (dir / "panel.json").string();
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(o, out), 0);
    const std::string log = out.str();
    const auto reset = log.find("[Info] Engine panel: count reset");
    // An assertion, because the position found here is the dividing line for the two checks that
    // follow.
    ASSERT_NE(reset, std::string::npos) << log;
    // The tap at frame 10 counts while the panel is open, so the panel does not hold back presses
    // outside its own area. If the click were missing, find would give npos, which is larger than
    // any position, and this would fail too.
    EXPECT_LT(log.find("Button: Clicked 1 time"), reset);
    // Searched from the reset onwards. A count that had not been cleared would go on to 2, and the
    // text would not be found again.
    EXPECT_NE(log.find("Button: Clicked 1 time", reset), std::string::npos) << "counting starts again after the reset";
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRunTest, ABadInputScriptIsRefusedByName) {
    auto file = engine::testing::UniqueTempPath("cricket-bad-script", ".json");
    // An event with a frame but nothing to do in it. The stream is a temporary that closes at the
    // end of this statement, so the file is complete before the run reads it.
    std::ofstream(file) << R"({"events": [{"frame": 5}]})";
    Options o;
    o.scene = 4;  // the showcase
    o.frames = 5;
    o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
    o.inputScript = file.string();
    std::ostringstream out;
    // A script that cannot be used must fail the run, not be skipped and leave it to pass without
    // input.
    EXPECT_EQ(RunHeadless(o, out), 1);
    // The message leads to the file and to the position of the event in it, counted from 0.
    EXPECT_THAT(out.str(), ::testing::HasSubstr(file.string() + ": events[0]"));
    std::filesystem::remove(file);
}

TEST(HeadlessRunTest, WritesTheFinalStateInTheSceneFormat) {
    Options o;
    o.scene = 6;
    o.frames = 240;  // past the launch: the rocket has climbed
    o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
    // No data folder is needed to ask for the state; the file gets a unique name of its own and is
    // removed below.
    o.stateFile = (engine::testing::UniqueTempPath("cricket-state-test", ".json")).string();
    std::ostringstream out;
    // An assertion, since without a finished run there may be no file to parse.
    ASSERT_EQ(RunHeadless(o, out), 0);
    std::ifstream in(o.stateFile);
    auto state = nlohmann::json::parse(in);
    // Removed as soon as it is parsed, before the checks that could leave the test early.
    std::filesystem::remove(o.stateFile);
    ASSERT_TRUE(state.contains("objects"));
    std::vector<std::string> names;
    for (auto& obj : state["objects"]) names.push_back(obj["name"]);
    // The order counts as well as the names: the checks below reach the crowd as object 2 and the
    // rocket as object 1.
    EXPECT_EQ(names, (std::vector<std::string>{"Launcher", "Rocket", "Crowd"}));
    EXPECT_EQ(state["objects"][2]["children"].size(), 3u) << "the three fans";
    // Element 1 of the position is the height. Finding it above 1 shows that the file holds the
    // state after the run, and not the scene as it was loaded.
    EXPECT_GT(state["objects"][1]["transform"]["position"][1].get<float>(), 1.0f) << "the rocket has climbed";
}

TEST(HeadlessRunTest, AMissingSceneFails) {
    Options o;
    // The command line accepts scene numbers up to 9999 without knowing which of them exist, so a
    // number outside the build list has to be caught by the run, with an error in the log and exit
    // code 1.
    o.scene = 42;
    o.frames = 1;
    o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(o, out), 1);
    EXPECT_THAT(out.str(), ::testing::HasSubstr("[Error] Scene 42 is not in the build list"));
}

}  // namespace
}  // namespace cricket
