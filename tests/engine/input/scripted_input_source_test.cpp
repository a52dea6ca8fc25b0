// The scripted timeline: taps, drags, keys and text at frames and at game times, and
// bad files refused with the file, the entry and the problem.

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "input_fixture.h"
#include "engine/input/scripted_input_source.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays short JSON timelines through a ScriptedInputSource and checks what the input system shows
// frame by frame, then hands the source broken texts and paths and checks how it refuses them.
// Script wraps a list of entries into a timeline and adds the source to the fixture's input
// system; Run steps the world and collects the frames in which something happened. Frame numbers
// run on across calls within a test, so a script must be loaded before the frames it names. The
// refusal tests use a source of their own that no world steps.
class ScriptedTest : public InputTest {
protected:
    // The input system keeps the source and the caller gets a reference to it. The load is checked
    // with EXPECT because an ASSERT cannot be used in a function that returns a value.
    ScriptedInputSource& Script(const std::string& events) {
        auto& source = input().AddSource<ScriptedInputSource>();
        // "test.json" is just the name that messages start with; no such file is read.
        EXPECT_TRUE(source.LoadText("{\"events\": [" + events + "]}", "test.json")) << source.LastError();
        return source;
    }
    // Runs `frames` frames and answers what each one showed, quiet frames left out.
    std::vector<std::string> Run(int frames, float delta = kFrame) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            // Frames are stepped one at a time, because a press or release shows only in the frame
            // where it happens.
            StepFrames(1, delta);
            std::string s = DescribeFrame();
            // A quiet frame is described by its number alone, such as "f5". Anything that happened
            // follows after a space, so the space tells the two apart.
            if (s.find(' ') != std::string::npos) seen.push_back(s);
        }
        return seen;
    }
};

TEST_F(ScriptedTest, TapPressesAtTheFrameAndReleasesOneFrameLater) {
    Script(R"({"frame": 3, "tap": [640, 360]})");
    EXPECT_THAT(Run(6), ElementsAre("f3 down0 touch0:Began@640,360", "f4 up0 touch0:Ended@640,360"));
    // The pointer stays where the tap was after the release.
    EXPECT_EQ(Input::MousePosition(), Vector2(640, 360));
}

TEST_F(ScriptedTest, HeldTapStaysDownForItsFrames) {
    // The release comes "hold" frames after the press: down in frame 2, up in 2 + 3 = 5.
    Script(R"({"frame": 2, "tap": [10, 20], "hold": 3})");
    EXPECT_THAT(Run(6), ElementsAre("f2 down0 touch0:Began@10,20", "f3 touch0:Stationary@10,20",
                                    "f4 touch0:Stationary@10,20", "f5 up0 touch0:Ended@10,20"));
}

TEST_F(ScriptedTest, DragMovesInEqualStepsAndReleasesAtTheEnd) {
    // The press in frame 2 is at the start point. Each of the next 4 frames moves by (100, 40) / 4
    // = (25, 10), reaching the end in frame 6, and the release takes a frame of its own, 7.
    Script(R"({"frame": 2, "drag": [[0, 0], [100, 40]], "frames": 4})");
    EXPECT_THAT(Run(8), ElementsAre("f2 down0 touch0:Began@0,0", "f3 touch0:Moved@25,10", "f4 touch0:Moved@50,20",
                                    "f5 touch0:Moved@75,30", "f6 touch0:Moved@100,40", "f7 up0 touch0:Ended@100,40"));
}

TEST_F(ScriptedTest, DragDeltasAndMouseAxesFollowTheSteps) {
    Script(R"({"frame": 1, "drag": [[100, 100], [200, 150]], "frames": 2})");
    // Frame 1 presses and frame 2 makes the first of two moves, (100, 50) / 2 = (50, 25). The axes
    // give a tenth of the pixels, 5 and 2.5.
    StepFrames(2);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(50, 25));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.5f);
}

TEST_F(ScriptedTest, TimedEntriesStartAtTheFirstFrameThatReachesTheirGameTime) {
    // Frames of 0.1 s: game time 0.1 in frame 1, 0.3 in frame 3.
    Script(R"({"time": 0.3, "key": "Space"}, {"time": 0.25, "type": "x"}, {"time": 0, "move": [1, 1]})");
    EXPECT_THAT(Run(5, 0.1f), ElementsAre("f3 +Space text:x", "f4 -Space"));
    EXPECT_EQ(Input::MousePosition(), Vector2(1, 1));
}

TEST_F(ScriptedTest, TimedEntriesWaitWhileGameTimeIsFrozen) {
    auto& source = Script(R"({"time": 0.1, "key": "Return"})");
    world().TimeScale(0.0f);
    EXPECT_THAT(Run(20), IsEmpty());
    world().TimeScale(1.0f);
    // Frames keep counting while game time stands still, so this run covers 21 to 27. Game time
    // reaches 0.1 in the sixth of them, frame 26.
    EXPECT_THAT(Run(7), ElementsAre("f26 +Return", "f27 -Return"));
    EXPECT_TRUE(source.Finished());
}

TEST_F(ScriptedTest, KeysPressesReleasesAndTextPlayInFileOrder) {
    // "press" has no release of its own, so Left Shift stays down until the entry in frame 5,
    // while "key" lets go by itself after its hold, in 2 + 2 = 4. The text arrives as written,
    // whatever keys are down.
    Script(R"(
        {"frame": 1, "press": "Left Shift"},
        {"frame": 2, "type": "RAVI"},
        {"frame": 2, "key": "1", "hold": 2},
        {"frame": 5, "release": "Left Shift"})");
    EXPECT_THAT(Run(6), ElementsAre("f1 +Left Shift", "f2 +1 text:RAVI", "f4 -1", "f5 -Left Shift"));
}

TEST_F(ScriptedTest, OtherButtonsAndFingers) {
    // Button 1 makes no touch, and a tap with a finger makes no button press. Fingers 3 and 4 show
    // up as touches 0 and 1. The one-frame drag covers its whole way in frame 4 and releases in 5.
    Script(R"(
        {"frame": 1, "tap": [5, 5], "button": 1},
        {"frame": 3, "tap": [7, 8], "finger": 3},
        {"frame": 3, "drag": [[0, 0], [0, 10]], "frames": 1, "finger": 4})");
    EXPECT_THAT(Run(6), ElementsAre("f1 down1", "f2 up1", "f3 touch0:Began@7,8 touch1:Began@0,0",
                                    "f4 touch0:Ended@7,8 touch1:Moved@0,10", "f5 touch1:Ended@0,10"));
}

TEST_F(ScriptedTest, ATapRightAfterAnotherWaitsOneFrame) {
    // The second press would change the button in the frame it was released: it waits.
    Script(R"({"frame": 1, "tap": [1, 1]}, {"frame": 2, "tap": [2, 2]})");
    EXPECT_THAT(Run(5), ElementsAre("f1 down0 touch0:Began@1,1", "f2 up0 touch0:Ended@1,1",
                                    "f3 down0 touch0:Began@2,2", "f4 up0 touch0:Ended@2,2"));
}

TEST_F(ScriptedTest, FinishedOnceEveryStepHasPlayed) {
    auto& source = Script(R"({"frame": 2, "drag": [[0, 0], [9, 9]], "frames": 3}, {"frame": 1, "key": "A"})");
    // Entries are counted as written in the file, not as the steps they turn into; the drag alone
    // takes five frames.
    EXPECT_EQ(source.EntryCount(), 2u);
    StepFrames(5);
    EXPECT_FALSE(source.Finished());  // the drag releases in frame 6
    StepFrames(1);
    EXPECT_TRUE(source.Finished());
}

TEST_F(ScriptedTest, ReadsFilesWithComments) {
    // Standard JSON has no comments, so both forms here are something the reader allows on top of
    // it.
    auto path = WriteFile("scripts/menu.json", R"(// Taps play.
        {
          /* one entry */
          "events": [ {"frame": 1, "tap": [3, 4]} ]
        })");
    auto& source = input().AddSource<ScriptedInputSource>();
    ASSERT_TRUE(source.LoadFile(path));
    EXPECT_THAT(Run(2), ElementsAre("f1 down0 touch0:Began@3,4", "f2 up0 touch0:Ended@3,4"));
    // The comments must not cause a warning either.
    EXPECT_TRUE(log.Lines().empty());
}

// --- bad files --------------------------------------------------------------------

TEST_F(ScriptedTest, BadFilesAreRefusedWithFileEntryAndProblem) {
    // The error is only the start of the expected message, since the end of a syntax error is
    // worded by the JSON parser.
    struct Case {
        const char* text;
        const char* error;
    };
    // Some values sit at the edge of a type. 18446744073709551615 does not fit a signed 64-bit
    // number and must be reported as written, not wrapped to -1. 1e999 is too large for a double
    // and stops the parser, while 1e300 parses but is too large for a float coordinate, so the
    // entry is refused instead. With two actions the message names "key" first, although "tap" is
    // written first.
    const Case cases[] = {
        {"{\"events\": [", "bad.json: not valid JSON: "},
        {"[]", "bad.json: the timeline must be an object with an \"events\" list"},
        {R"({"events": {}})", "bad.json: the timeline must be an object with an \"events\" list"},
        {R"({"events": [], "speed": 2})",
         "bad.json: unknown setting \"speed\" (a timeline holds \"events\", \"seed\", \"scene\", \"frames\" and \"screen\")"},
        // A recording's settings.
        {R"({"events": [], "seed": -1})",
         "bad.json: \"seed\" must be a whole number from 0 to 18446744073709551615, not -1"},
        {R"({"events": [], "seed": "7"})",
         "bad.json: \"seed\" must be a whole number from 0 to 18446744073709551615, not \"7\""},
        {R"({"events": [], "seed": 1.5})",
         "bad.json: \"seed\" must be a whole number from 0 to 18446744073709551615, not 1.5"},
        {R"({"events": [], "scene": 10000})", "bad.json: \"scene\" must be a whole number from 0 to 9999, not 10000"},
        {R"({"events": [], "frames": 0})", "bad.json: \"frames\" must be a whole number from 1 to 100000000, not 0"},
        {R"({"events": [], "screen": [1280]})", "bad.json: \"screen\" must be a size [width, height] in pixels, not [1280]"},
        {R"({"events": [], "screen": [1280, 0]})", "bad.json: \"screen\" must be a whole number from 1 to 16384, not 0"},
        {R"({"events": [{"frame": 1, "random": 0}]})",
         "bad.json: events[0]: \"random\" must be a whole number from 1 to 1000000, not 0"},
        {R"({"events": [{"frame": 1, "random": 2, "hold": 2}]})",
         "bad.json: events[0]: \"hold\" does not apply to \"random\""},
        {R"({"events": [3]})", "bad.json: events[0]: an entry must be an object, not 3"},
        {R"({"events": [{"frame": 1, "tap": [1, 1]}, {"tap": [1, 1]}]})", "bad.json: events[1]: needs \"frame\" or \"time\""},
        {R"({"events": [{"frame": 1, "time": 1, "tap": [1, 1]}]})",
         "bad.json: events[0]: gives both \"frame\" and \"time\"; give one"},
        {R"({"events": [{"frame": 0, "tap": [1, 1]}]})",
         "bad.json: events[0]: \"frame\" must be a whole number from 1 to 1000000000, not 0"},
        {R"({"events": [{"frame": 2.5, "tap": [1, 1]}]})",
         "bad.json: events[0]: \"frame\" must be a whole number from 1 to 1000000000, not 2.5"},
        {R"({"events": [{"frame": 18446744073709551615, "tap": [1, 1]}]})",
         "bad.json: events[0]: \"frame\" must be a whole number from 1 to 1000000000, not 18446744073709551615"},
        {R"({"events": [{"time": -1, "tap": [1, 1]}]})",
         "bad.json: events[0]: \"time\" must be a number of seconds from 0 to 10000000, not -1"},
        {R"({"events": [{"time": "soon", "tap": [1, 1]}]})",
         "bad.json: events[0]: \"time\" must be a number of seconds from 0 to 10000000, not \"soon\""},
        {R"({"events": [{"frame": 1}]})",
         "bad.json: events[0]: has no action: give one of tap, drag, move, scroll, key, press, release, type"},
        {R"({"events": [{"frame": 1, "tap": [1, 1], "key": "A"}]})",
         "bad.json: events[0]: has two actions, \"key\" and \"tap\"; give one per entry"},
        {R"({"events": [{"frame": 1, "tapp": [1, 1]}]})", "bad.json: events[0]: unknown key \"tapp\""},
        {R"({"events": [{"frame": 1, "tap": [1]}]})", "bad.json: events[0]: \"tap\" must be a point [x, y], not [1]"},
        {R"({"events": [{"frame": 1, "move": ["a", 2]}]})",
         "bad.json: events[0]: \"move\" must be a point [x, y], not [\"a\",2]"},
        {R"({"events": [{"frame": 1, "tap": [1e999, 2]}]})", "bad.json: not valid JSON: number overflow"},
        {R"({"events": [{"frame": 1, "tap": [1e300, 2]}]})", "bad.json: events[0]: \"tap\" must have finite coordinates"},
        {R"({"events": [{"frame": 1, "drag": [[0, 0]], "frames": 2}]})",
         "bad.json: events[0]: \"drag\" must be two points [[x, y], [x, y]], not [[0,0]]"},
        {R"({"events": [{"frame": 1, "drag": [[0, 0], [1]], "frames": 2}]})",
         "bad.json: events[0]: the drag's end must be a point [x, y], not [1]"},
        {R"({"events": [{"frame": 1, "drag": [[0, 0], [1, 1]]}]})",
         "bad.json: events[0]: a drag needs \"frames\", the frames it takes to move"},
        {R"({"events": [{"frame": 1, "drag": [[0, 0], [1, 1]], "frames": 0}]})",
         "bad.json: events[0]: \"frames\" must be a whole number from 1 to 1000000, not 0"},
        {R"({"events": [{"frame": 1, "key": "Spacebar"}]})", "bad.json: events[0]: \"key\": there is no key named \"Spacebar\""},
        {R"({"events": [{"frame": 1, "press": "None"}]})", "bad.json: events[0]: \"press\": there is no key named \"None\""},
        {R"({"events": [{"frame": 1, "release": 32}]})", "bad.json: events[0]: \"release\" must be a key name, not 32"},
        {R"({"events": [{"frame": 1, "key": "A", "hold": 0}]})",
         "bad.json: events[0]: \"hold\" must be a whole number from 1 to 1000000, not 0"},
        {R"({"events": [{"frame": 1, "move": [1, 1], "hold": 2}]})", "bad.json: events[0]: \"hold\" does not apply to \"move\""},
        {R"({"events": [{"frame": 1, "key": "A", "frames": 2}]})", "bad.json: events[0]: \"frames\" does not apply to \"key\""},
        {R"({"events": [{"frame": 1, "tap": [1, 1], "button": 7}]})",
         "bad.json: events[0]: \"button\" must be a whole number from 0 to 6, not 7"},
        {R"({"events": [{"frame": 1, "tap": [1, 1], "finger": -1}]})",
         "bad.json: events[0]: \"finger\" must be a whole number from 0 to 1000000000, not -1"},
        {R"({"events": [{"frame": 1, "tap": [1, 1], "button": 1, "finger": 1}]})",
         "bad.json: events[0]: gives both \"button\" and \"finger\"; a touch has no buttons"},
        {R"({"events": [{"frame": 1, "type": ["a"]}]})", "bad.json: events[0]: \"type\" must be a string, not [\"a\"]"},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty log, so the single line counted below is its own.
        log.Clear();
        ScriptedInputSource source;
        // A good timeline goes in first. On a fresh source the count would be 0 anyway and would
        // not show that the refused load dropped the old entries.
        ASSERT_TRUE(source.LoadText(R"({"events": [{"frame": 1, "key": "A"}]})", "good.json"));
        EXPECT_FALSE(source.LoadText(c.text, "bad.json")) << c.text;
        EXPECT_EQ(source.EntryCount(), 0u) << c.text;  // refused whole, nothing of the old one kept
        EXPECT_THAT(source.LastError(), ::testing::StartsWith(c.error)) << c.text;
        // The ASSERT keeps Lines()[0] below from reading an empty list.
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text, source.LastError());
    }
}

TEST_F(ScriptedTest, MissingFileIsReported) {
    ScriptedInputSource source;
    auto path = TempDir() / "nowhere.json";
    EXPECT_FALSE(source.LoadFile(path));
    // LoadFile puts the full path in front of the problem, where LoadText uses the name it was
    // given.
    EXPECT_TRUE(log.Has(LogLevel::Error, path.string() + ": cannot be read"));
}

// A FIFO given as the script would block the open to read it; it, a folder and a device are refused
// unopened, by what they are. Were the check to come after the open, the FIFO case would hang until
// the test's time limit.
TEST_F(ScriptedTest, WhatIsNotARegularFileIsRefusedUnopened) {
    const auto fifo = TempDir() / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto folder = TempDir() / "folder.json";
    // The folder's name ends in .json too, so the refusal cannot come from the extension.
    std::filesystem::create_directories(folder);
    std::vector<std::pair<std::filesystem::path, std::string>> cases = {{fifo, "a FIFO"}, {folder, "a folder"}};
    // A system without this device skips the case instead of failing it.
    if (std::filesystem::is_character_file("/dev/null")) cases.emplace_back("/dev/null", "a character device");
    for (const auto& [path, kind] : cases) {
        // The cases share the same checks, so a failure has to name the kind it belongs to.
        SCOPED_TRACE(kind);
        log.Clear();
        ScriptedInputSource source;
        EXPECT_FALSE(source.LoadFile(path));
        const std::string error = path.string() + ": cannot be read: not a regular file (" + kind + ")";
        EXPECT_EQ(source.LastError(), error);
        EXPECT_TRUE(log.Has(LogLevel::Error, error));
        EXPECT_EQ(source.EntryCount(), 0u);
    }
}

TEST_F(ScriptedTest, InvalidUtf8IsRefused) {
    ScriptedInputSource source;
    // 0xC3 opens a two-byte UTF-8 sequence, but the closing quote follows where a continuation
    // byte from 0x80 to 0xBF is needed. The text is refused as a whole, as a syntax error is.
    EXPECT_FALSE(source.LoadText("{\"events\": [{\"frame\": 1, \"type\": \"\xC3\"}]}", "bad.json"));
    EXPECT_THAT(source.LastError(), ::testing::StartsWith("bad.json: not valid JSON: "));
}

}  // namespace
}  // namespace engine::testing
