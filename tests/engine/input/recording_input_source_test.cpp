// Recording the applied input as a timeline, and replaying it to the same state.

#include <gmock/gmock.h>

#include <functional>
#include <random>

#include "input_fixture.h"
#include "engine/base/files.h"
#include "engine/core/random.h"
#include "engine/input/recording_input_source.h"
#include "engine/input/scripted_input_source.h"

namespace engine::testing {
namespace {

using Feed = std::function<void(InputSystem&, std::int64_t frame)>;

// Runs a fresh world for `frames` frames; `setup` adds the sources, `feed` queues live
// events before each frame, `atEnd` runs before the world (and its sources) goes.
// Answers every frame's description with pointer and axes.
std::vector<std::string> RunFreshWorld(int frames, const std::function<void(InputSystem&)>& setup, const Feed& feed = {},
                                       const std::function<void()>& atEnd = {}) {
    // One line goes in per frame, so comparing two traces compares two whole runs and a mismatch
    // shows the frame where they part.
    std::vector<std::string> trace;
    World world;
    auto& input = world.AddSubsystem<InputSystem>();
    // The sources are added before the first step, so a recorder or player already takes part in
    // frame 1.
    setup(input);
    for (int i = 1; i <= frames; ++i) {
        // An empty std::function throws when called, and the replay run passes an empty feed.
        // Counting from 1 keeps i equal to the frame number that the timeline writes.
        if (feed) feed(input, i);
        world.Step(1.0f / 60.0f);
        Vector2 m = Input::MousePosition();
        // DescribeFrame shows nothing for a bare pointer move, so the position and the axes are
        // added here; otherwise a replay that lost a move could still compare equal.
        trace.push_back(DescribeFrame() + " mouse=" + std::to_string(m.x) + "," + std::to_string(m.y) +
                        " mx=" + std::to_string(Input::GetAxis("Mouse X")) + " h=" + std::to_string(Input::GetAxis("Horizontal")) +
                        " wheel=" + std::to_string(Input::GetAxis("Mouse ScrollWheel")));
    }
    if (atEnd) atEnd();
    return trace;
}

// Frames without a case stay quiet, among them 3, 6 and all after 7, so the replay must also keep
// its timing over gaps.
void LiveSession(InputSystem& input, std::int64_t frame) {
    switch (frame) {
        case 1: input.Queue(InputEvent::MouseMove({10, 10})); break;
        case 2:
            // A click between two frames, split over two frames by the snapshot.
            for (auto e : {InputEvent::MouseMove({20.5f, 20}), InputEvent::MouseMove({30, 25.25f}),
                           InputEvent::KeyDown(KeyCode::MouseLeft), InputEvent::KeyUp(KeyCode::MouseLeft), InputEvent::Text("a\xC3\xA9")})
                input.Queue(e);
            break;
        // D stays down until frame 7, so frames 5 and 6 check a held key that has no event of its
        // own.
        case 4: input.Queue(InputEvent::KeyDown(KeyCode::D)); break;
        case 5:
            input.Queue(InputEvent::Scroll({0, 1}));
            // 0.1 has no exact binary form, unlike 20.5 and 25.25 above, so this coordinate tests
            // the trip through JSON text with a rounded value.
            input.Queue(InputEvent::MouseMove({0.1f, 719}));
            break;
        case 7:
            // Left goes down and up within one frame, the keyboard's counterpart of the click in
            // frame 2. Space is never released and is still down when the run ends.
            for (auto e : {InputEvent::KeyUp(KeyCode::D), InputEvent::KeyDown(KeyCode::Left),
                           InputEvent::KeyUp(KeyCode::Left), InputEvent::KeyDown(KeyCode::Space)})
                input.Queue(e);
            break;
        default: break;
    }
}

TEST(RecordingInputSourceTest, ReplayingARecordingGivesTheSameFrames) {
    RecordingInputSource* recorder = nullptr;
    std::string timeline;
    // The recorder lives in the world inside RunFreshWorld, so its pointer is dead once that
    // returns. The timeline is therefore copied out in atEnd.
    auto live = RunFreshWorld(
        12, [&](InputSystem& input) { recorder = &input.AddSource<RecordingInputSource>(); },
        LiveSession, [&] { timeline = recorder->ToJson(); });
    ScriptedInputSource* player = nullptr;
    bool finished = false;
    // The feed is empty here, so whatever the second trace shows comes from the timeline alone.
    auto replay = RunFreshWorld(
        12,
        [&](InputSystem& input) {
            player = &input.AddSource<ScriptedInputSource>();
            // A failed ASSERT leaves this lambda, not the test. The run would go on without a
            // script and the comparison below would fail too.
            ASSERT_TRUE(player->LoadText(timeline, "recording.json")) << player->LastError();
        },
        {}, [&] { finished = player->Finished(); });
    EXPECT_EQ(live, replay);
    // Equal traces alone would not show entries left over after frame 12.
    EXPECT_TRUE(finished);
}

// Moves merge only while nothing comes between them: (3,4) replaces (1,2), but (5,6) follows a
// press and keeps its own entry, so the press replays at (3,4). Frame 2 has no events and leaves
// no entry.
TEST(RecordingInputSourceTest, WritesOneEntryPerLineAndKeepsTheLastMoveOfAFrame) {
    RecordingInputSource* recorder = nullptr;
    std::string timeline;
    size_t entries = 0, skipped = 0;
    RunFreshWorld(
        3, [&](InputSystem& input) { recorder = &input.AddSource<RecordingInputSource>(); },
        [](InputSystem& input, std::int64_t frame) {
            if (frame == 1) {
                input.Queue(InputEvent::MouseMove({1, 2}));
                input.Queue(InputEvent::MouseMove({3, 4}));
                input.Queue(InputEvent::KeyDown(KeyCode::MouseLeft));
                input.Queue(InputEvent::MouseMove({5, 6}));
                // The recorder writes no entry for this touch and counts it as skipped.
                input.Queue(InputEvent::TouchDown(1, {0, 0}));
            } else if (frame == 3) {
                input.Queue(InputEvent::KeyUp(KeyCode::MouseLeft));
                input.Queue(InputEvent::Text("ok"));
                input.Queue(InputEvent::Scroll({0, -1}));
            }
        },
        [&] {
            timeline = recorder->ToJson();
            entries = recorder->EntryCount();
            skipped = recorder->SkippedCount();
        });
    EXPECT_EQ(timeline,
              "{\n  \"events\": [\n"
              "    {\"frame\":1,\"move\":[3.0,4.0]},\n"
              "    {\"frame\":1,\"press\":\"Mouse Left\"},\n"
              "    {\"frame\":1,\"move\":[5.0,6.0]},\n"
              "    {\"frame\":3,\"release\":\"Mouse Left\"},\n"
              "    {\"frame\":3,\"type\":\"ok\"},\n"
              "    {\"frame\":3,\"scroll\":[0.0,-1.0]}\n"
              "  ]\n}\n");
    // Eight events were queued: one move was merged away and one touch skipped, which leaves six.
    EXPECT_EQ(entries, 6u);
    EXPECT_EQ(skipped, 1u);
}

TEST(RecordingInputSourceTest, SavesAFileThatLoadsAndReportsWhereItCannot) {
    LogCapture log;
    std::random_device rd;
    // The random suffix keeps test runs on the same machine out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("cricket-rec-" + std::to_string(rd()));
    RecordingInputSource* recorder = nullptr;
    RunFreshWorld(
        2, [&](InputSystem& input) { recorder = &input.AddSource<RecordingInputSource>(); },
        [](InputSystem& input, std::int64_t) { input.Queue(InputEvent::KeyDown(KeyCode::Escape)); },
        [&] {
            // Nothing has created dir yet, so a successful save also shows that the missing folder
            // gets made.
            EXPECT_TRUE(recorder->Save(dir / "run.json"));
            files::WriteFileAtomically(dir / "plain", "x");
            // "plain" is a regular file, so no folder can exist under that path. This fails for
            // every user, while a permission bit would not stop root.
            EXPECT_FALSE(recorder->Save(dir / "plain" / "run.json"));
        });
    ScriptedInputSource loaded;
    EXPECT_TRUE(loaded.LoadFile(dir / "run.json"));
    EXPECT_EQ(loaded.EntryCount(), 2u);  // the second press is a repeat, recorded and ignored again
    EXPECT_TRUE(log.Contains("Input recording: "));
    std::error_code ec;
    // The overload with an error code does not throw, so a failed cleanup cannot fail the test.
    std::filesystem::remove_all(dir, ec);
}

TEST(RecordingInputSourceTest, AnEmptyRecordingIsAValidTimeline) {
    RecordingInputSource recorder;
    ScriptedInputSource loaded;
    EXPECT_TRUE(loaded.LoadText(recorder.ToJson(), "empty.json")) << loaded.LastError();
    EXPECT_TRUE(loaded.Finished());
}

// A source that draws from the seeded generator as it plays (as the bot does when it
// aims) and presses a key in some of those frames.
class DrawingSource : public InputSource {
public:
    // Over 12 frames this makes two draws in frames 3, 6, 9 and 12 and one in frame 5, nine in
    // all. Right is pressed in the frames with two draws and released in the frame after.
    void Pump(const InputFrame& frame, InputSystem& input) override {
        const int draws = frame.frame % 3 == 0 ? 2 : frame.frame == 5 ? 1 : 0;
        for (int i = 0; i < draws; ++i) Random::Value();
        draws_ += static_cast<std::uint64_t>(draws);
        if (frame.frame % 3 == 0) input.Queue(InputEvent::KeyDown(KeyCode::Right));
        // Frame 1 also leaves a remainder of 1, but no press has come before it, so it is left
        // out.
        if (frame.frame % 3 == 1 && frame.frame > 1) input.Queue(InputEvent::KeyUp(KeyCode::Right));
    }
    std::uint64_t draws_ = 0;
};

TEST(RecordingInputSourceTest, AReplayWithoutTheDrawingSourceDrawsAlikeAndKeepsTheSettings) {
    // Each frame, the "game" draws after the input snapshot; its draws must repeat.
    std::vector<float> gameDraws;
    // The feed runs before the step, so a draw made at frame 4 follows the snapshot of frame 3.
    // Frame 1 has no step before it and is skipped.
    auto game = [&](InputSystem&, std::int64_t frame) {
        if (frame > 1) gameDraws.push_back(Random::Value());
    };
    TimelineSettings settings;
    // This is the largest 64-bit unsigned value; a reader going through a double would round it
    // and lose the seed.
    settings.seed = 18446744073709551615ull;
    settings.scene = 3;
    settings.frames = 12;
    settings.screen = std::array<int, 2>{2560, 1440};
    std::string timeline;
    RecordingInputSource* recorder = nullptr;
    Random::Seed(42);
    auto live = RunFreshWorld(
        12,
        [&](InputSystem& input) {
            auto& drawer = input.AddSource<DrawingSource>();
            recorder = &input.AddSource<RecordingInputSource>();
            // The recorder gets a function, not a number, because the total grows as the source
            // plays.
            recorder->CountDrawsWith([&drawer] { return drawer.draws_; });
            recorder->SetSettings(settings);
        },
        game, [&] { timeline = recorder->ToJson(); });
    EXPECT_THAT(timeline, ::testing::StartsWith("{\n  \"seed\": 18446744073709551615,\n  \"scene\": 3,\n  \"frames\": 12,\n"
                                                "  \"screen\": [2560, 1440],\n  \"events\": [\n"
                                                "    {\"frame\":3,\"random\":2},\n    {\"frame\":3,\"press\":\"Right\"},\n"
                                                "    {\"frame\":4,\"release\":\"Right\"},\n    {\"frame\":5,\"random\":1},\n"));
    // The game lambda appends to gameDraws in both runs, so the first run's draws are set aside
    // and the vector emptied.
    const std::vector<float> recordedDraws = gameDraws;
    gameDraws.clear();

    // The generator outlives the world. Without the same seed again, the second run would carry on
    // where the first one stopped.
    Random::Seed(42);
    ScriptedInputSource* player = nullptr;
    auto replay = RunFreshWorld(
        12,
        [&](InputSystem& input) {
            player = &input.AddSource<ScriptedInputSource>();
            ASSERT_TRUE(player->LoadText(timeline, "recording.json")) << player->LastError();
        },
        game, [&] {
            EXPECT_EQ(player->Settings(), settings);
            EXPECT_EQ(player->RandomDraws(), 9u) << "2 in each of frames 3, 6, 9 and 12, 1 in frame 5";
        });
    EXPECT_EQ(live, replay);
    // Frames 2 to 12 give 11 draws. The ASSERT also keeps begin() + 11 within the vector.
    ASSERT_EQ(recordedDraws.size(), 11u);
    EXPECT_EQ(gameDraws, std::vector<float>(recordedDraws.begin(), recordedDraws.begin() + 11))
        << "the game's draws follow the same stream without the source that drew";
}

TEST(RecordingInputSourceTest, ManyDrawsInOneFrameSplitIntoEntriesTheReaderTakes) {
    std::uint64_t total = 0;
    World world;
    auto& input = world.AddSubsystem<InputSystem>();
    auto& recorder = input.AddSource<RecordingInputSource>();
    total = 5;  // draws made before recording began are not the recording's
    recorder.CountDrawsWith([&total] { return total; });
    world.Step(1.0f / 60.0f);
    // A "random" entry may hold at most 1000000, so 2500000 draws become two full entries and one
    // of 500000, all in frame 2.
    total += 2'500'000;
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(recorder.ToJson(),
              "{\n  \"events\": [\n"
              "    {\"frame\":2,\"random\":1000000},\n"
              "    {\"frame\":2,\"random\":1000000},\n"
              "    {\"frame\":2,\"random\":500000}\n"
              "  ]\n}\n");
    ScriptedInputSource loaded;
    EXPECT_TRUE(loaded.LoadText(recorder.ToJson(), "many.json")) << loaded.LastError();
}

}  // namespace
}  // namespace engine::testing
