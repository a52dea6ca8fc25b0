// The built program as a player or a script starts it, from a folder outside the source
// and build trees: what it shows on standard output and standard error, the exit status
// it answers, the log file it leaves, and how it finds its assets.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/command_line.h"
#include "support/temp_path.h"
#include "program_run.h"

namespace cricket {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramRun;
using testing::RunProgram;

// Starts the built program with chosen arguments and environment, and checks its exit status, both
// output streams and the log it leaves. Run prepares a ProgramRun without starting anything, a
// test may then change its environment or signal, and RunProgram carries it out and hands back the
// result. The runs of one test share one temporary folder and, unless the arguments name another,
// one data folder, so a later run finds the log an earlier one left. That folder is made before
// the test body and removed after it.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a program starts. Being a file, it can have no subfolder: a data folder at plain/data
        // cannot be made.
        std::ofstream(dir_ / "plain") << "a file, where a data folder cannot be made\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A run in the test's folder, with a data folder of its own unless the arguments name
    // one, seeing no display.
    ProgramRun Run(std::vector<std::string> args) const {
        ProgramRun run;
        run.args = std::move(args);
        // The default goes in at the end, after the test's own arguments. The log test relies on
        // this order when it expects "--quiet --data-dir " in the log's list of arguments.
        if (std::find(run.args.begin(), run.args.end(), "--data-dir") == run.args.end())
            run.args.insert(run.args.end(), {"--data-dir", Data().string()});
        run.folder = dir_;
        // An entry of nullopt takes the variable away, so the tests behave alike on a desktop and
        // on a machine without a display. The case without --headless needs this to fail at
        // opening its window.
        run.environment = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
                           {"SDL_VIDEODRIVER", std::nullopt}};
        return run;
    }
    std::filesystem::path Data() const { return dir_ / "data"; }

    // GoogleTest builds a new fixture for each test, so each test asks for its own path and finds
    // no files of another test.
    const std::filesystem::path dir_ = engine::testing::UniqueTempPath("cricket-program");
};

// What a case expects on each stream: texts that must be there, and texts that must not.
struct Case {
    const char* what;
    std::vector<std::string> args;
    // In the cases below, 0 is a run that completed, 1 a run that failed and 2 a command line that
    // was refused.
    int status;
    std::vector<std::string> out;
    std::vector<std::string> err;
    // The two lists of unwanted texts come last and default to empty, so that a case can leave
    // them out. The order of the fields matters, since the cases fill them by position.
    std::vector<std::string> notOut{};
    std::vector<std::string> notErr{};
};

TEST_F(ProgramTest, ShowsTheLogByLevelOnTheRightStreamAndAnswersTheExitStatus) {
    // Kept in a variable because the same path is both passed to the program and expected in its
    // error message. With "@5" added, the picture is due at frame 5, which a run of 2 frames never
    // reaches.
    const std::string shot = (dir_ / "late.png").string();
    // Log lines carry their level in square brackets, so a lone "[" among the unwanted texts rules
    // out log lines of every level at once.
    const std::vector<Case> cases = {
        {"the version", {"--version"}, 0, {std::string("cricket ") + ProgramVersion() + "\n", "MIT"}, {}},
        {"a bad option is a usage error", {"--nope"}, 2, {}, {"cricket: Unknown option '--nope' (see --help)\n"},
         {"["}},
        {"information on standard output, nothing on standard error",
         {"--headless", "--frames", "3"},
         0,
         {"[Info] Scene 0 ('Menu') loaded\n", "[Info] Ran 3 frames"},
         {},
         {"[Debug]", "[Warning]", "[Error]"},
         {"[Info]", "[Debug]"}},
        {"--verbose adds the debug lines", {"--headless", "--frames", "3", "--verbose"}, 0,
         {"[Debug] Ads: banner shown at top-left\n", "[Info] Ran 3 frames"}, {}},
        {"--quiet shows nothing but errors", {"--headless", "--frames", "3", "--quiet"}, 0, {}, {},
         {"["}, {"["}},
        {"--quiet and --verbose together", {"--quiet", "--verbose"}, 2, {},
         {"cricket: --quiet and --verbose cannot both be given\n"}},
        {"a scene that is not in the build list stops the run", {"--headless", "--scene", "99"}, 1, {},
         {"[Error] "}, {"[Info] Ran "}},
        {"a screenshot never written is an error", {"--headless", "--frames", "2", "--screenshot", shot + "@5"}, 1,
         {"[Info] Ran 2 frames"}, {"[Error] No screenshot written to " + shot + ": the run ended after frame 2"}},
        {"--state into a folder that does not exist is refused",
         {"--headless", "--frames", "2", "--state", (dir_ / "missing" / "state.json").string()},
         2,
         {},
         {"cricket: --state: the folder " + (dir_ / "missing").string() + " does not exist\n"}},
        {"no display and no --headless: no window, and how to run headless", {"--frames", "2"}, 1, {},
         {"[Error] No window can be opened", "add --headless"}, {"[Info] Ran "}},
        {"a data folder that cannot be made: the run goes on without its log file",
         {"--headless", "--frames", "2", "--data-dir", (dir_ / "plain" / "data").string()},
         0,
         {"[Info] Ran 2 frames"},
         {"[Warning] The log file cannot be written: the folder " + (dir_ / "plain" / "data").string()}},
        {"assets that are not there", {"--headless", "--assets", (dir_ / "nowhere").string()}, 1, {},
         {"cricket: No assets found: " + (dir_ / "nowhere").string() + " (from --assets)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testing::ProgramResult result = RunProgram(CRICKET_PROGRAM, Run(c.args));
        // EXPECT rather than ASSERT, so that a failing case does not keep the later ones from
        // running. Both streams are printed to show what the program said.
        EXPECT_EQ(result.status, c.status) << result.out << result.err;
        // An empty list checks nothing: a case that expects no text on a stream must say so
        // through notOut or notErr.
        for (const std::string& text : c.out) EXPECT_THAT(result.out, HasSubstr(text));
        for (const std::string& text : c.err) EXPECT_THAT(result.err, HasSubstr(text));
        for (const std::string& text : c.notOut) EXPECT_THAT(result.out, Not(HasSubstr(text)));
        for (const std::string& text : c.notErr) EXPECT_THAT(result.err, Not(HasSubstr(text)));
    }
    // Checked after the loop, when the case that names missing/state.json has run.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing")) << "--state makes no folder";
}

TEST_F(ProgramTest, StopSignalsEndTheRunCleanlyWith130And143) {
    // The statuses follow the shell's convention of 128 plus the signal's number: SIGINT is 2,
    // giving 130, and SIGTERM is 15, giving 143.
    for (const auto& [signal, status, name] : {std::tuple{SIGINT, 130, "SIGINT (Ctrl-C)"}, {SIGTERM, 143, "SIGTERM"}}) {
        SCOPED_TRACE(name);
        // So many frames that the run cannot reach its own end before the signal comes.
        ProgramRun run = Run({"--headless", "--frames", "100000000"});
        run.signal = signal;
        // The signal waits for the line that reports the scene as loaded, so that it meets a
        // running game and not a program still starting.
        run.signalAfter = "loaded\n";
        const testing::ProgramResult result = RunProgram(CRICKET_PROGRAM, run);
        EXPECT_EQ(result.status, status) << result.err;
        EXPECT_THAT(result.err, HasSubstr(std::string("[Warning] Stopped by ") + name + " after frame "));
        EXPECT_THAT(result.out, HasSubstr("[Info] Ran ")) << "the run finishes as at its end";
    }
}

TEST_F(ProgramTest, EachRunWritesItsLogToTheDataFolderAndKeepsThePreviousOne) {
    // ASSERT here, because the log files say nothing useful unless both runs succeeded. The runs
    // differ in frames and arguments, so that each log can be told from the other.
    ASSERT_EQ(RunProgram(CRICKET_PROGRAM, Run({"--headless", "--frames", "2", "--seed", "7"})).status, 0);
    ASSERT_EQ(RunProgram(CRICKET_PROGRAM, Run({"--headless", "--frames", "3", "--quiet"})).status, 0);
    const std::string last = testing::ReadWhole(Data() / "cricket.log");
    const std::string before = testing::ReadWhole(Data() / "cricket.log.1");
    EXPECT_THAT(last, ::testing::StartsWith(std::string("cricket ") + ProgramVersion() + "; assets "));
    EXPECT_THAT(last, HasSubstr("arguments: --headless --frames 3 --quiet --data-dir "));
    EXPECT_THAT(last, HasSubstr("[Info] Ran 3 frames")) << "the file keeps what --quiet leaves off the console";
    // Debug lines are missing because the run had no --verbose, not because of --quiet.
    EXPECT_THAT(last, Not(HasSubstr("[Debug]")));
    EXPECT_THAT(before, HasSubstr("arguments: --headless --frames 2 --seed 7"));
    EXPECT_THAT(before, HasSubstr("[Info] Ran 2 frames"));
}

TEST_F(ProgramTest, FindsItsAssetsBesideItselfUnlessToldWhere) {
    // Without CRICKET_ASSETS, from a folder outside both trees: the build tree's own link.
    ProgramRun beside = Run({"--headless", "--frames", "2"});
    // Removed explicitly, so that a value set where the tests are started cannot decide the
    // outcome.
    beside.environment["CRICKET_ASSETS"] = std::nullopt;
    const testing::ProgramResult found = RunProgram(CRICKET_PROGRAM, beside);
    EXPECT_EQ(found.status, 0) << found.err;
    // The log's opening line names the source of the assets, which shows which rule chose them and
    // not merely that some were found.
    EXPECT_THAT(testing::ReadWhole(Data() / "cricket.log"), HasSubstr(" (beside the program); "));

    // CRICKET_ASSETS names a folder: it is used, and named when it holds no assets.
    ProgramRun empty = beside;
    // The folder exists but is empty, so the refusal is about what it holds.
    std::filesystem::create_directories(dir_ / "empty");
    empty.environment["CRICKET_ASSETS"] = (dir_ / "empty").string();
    const testing::ProgramResult refused = RunProgram(CRICKET_PROGRAM, empty);
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr("No assets found: " + (dir_ / "empty").string() + " (from CRICKET_ASSETS)"));

    // --assets wins over CRICKET_ASSETS for the run.
    ProgramRun given = empty;
    // Put at the front, which leaves the "--data-dir" pair at the end intact. The environment
    // still names the empty folder, so a status of 0 shows that the option won.
    given.args.insert(given.args.begin(), {"--assets", CRICKET_ASSETS_FOR_TESTS});
    const testing::ProgramResult chosen = RunProgram(CRICKET_PROGRAM, given);
    EXPECT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_THAT(testing::ReadWhole(Data() / "cricket.log"), HasSubstr(" (--assets); "));
}

}  // namespace
}  // namespace cricket
