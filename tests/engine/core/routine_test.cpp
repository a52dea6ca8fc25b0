// Routines: every wait, stopping with the owner, freezing at time scale 0, a routine
// owned by an object kept across loads outliving its caller and a scene load.

#include <gmock/gmock.h>

#include "support/engine_fixture.h"
#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/core/time.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Marks land in the component itself, so each Runner keeps its own ordered list, and routines on
// two Runners never mix their events.
class Runner : public Script {
public:
    std::vector<std::string> events;
    void Mark(std::string e) { events.push_back(std::move(e)); }
};

class RoutineTest : public EngineTest {
protected:
    void RegisterTypes() override { Reflect<Runner>("Runner").Base<Script>(); }
    Runner& MakeRunner(const char* name = "R") { return SceneObject::Create(name).AddComponent<Runner>(); }
};

// The coroutine keeps s by value but r only as a reference, so the Runner must outlive every step
// that still touches it.
Routine WaitSeconds(Runner& r, float s) {
    r.Mark("start");
    co_await Seconds(s);
    r.Mark("after " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenResumesWhenTheTimeIsDue) {
    Runner& r = MakeRunner();
    r.StartRoutine(WaitSeconds(r, 1.0f));
    EXPECT_THAT(r.events, ElementsAre("start"));
    // The wait began before the first frame, so 59 frames bring game time to 59/60 s, just short
    // of the due second.
    StepFrames(59);
    EXPECT_EQ(r.events.size(), 1u);
    StepFrames(1);  // 60 frames of 1/60 s make one second
    EXPECT_THAT(r.events, ElementsAre("start", "after 60"));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeWaitsButNotRealTimeOrFrameWaits) {
    Runner& r = MakeRunner();
    // The Runner comes in as a parameter, not a capture: a coroutine lambda reaches its captures
    // through the closure object, which would then have to outlive the routine.
    auto counter = [](Runner& r) -> Routine {
        co_await RealSeconds(0.5f);
        r.Mark("real");
        co_await NextFrame();
        r.Mark("frame");
        co_await Seconds(0.1f);
        r.Mark("game");
    };
    r.StartRoutine(counter(r));
    world().TimeScale(0.0f);
    // Two seconds of frames cover the 0.5 s real wait and the single frame after it, but the 0.1 s
    // game wait then makes no progress at scale 0.
    StepSeconds(2.0f);
    EXPECT_THAT(r.events, ElementsAre("real", "frame"));
    world().TimeScale(1.0f);
    StepSeconds(0.2f);
    EXPECT_THAT(r.events, ElementsAre("real", "frame", "game"));
}

TEST_F(RoutineTest, NextFrameEndOfFrameUntilAndWaitingForAnotherRoutine) {
    Runner& r = MakeRunner();
    bool open = false;
    auto child = [](Runner& r) -> Routine {
        co_await Seconds(0.5f);
        r.Mark("child done");
    };
    // These captures are read after later resumptions, so the closure must live as long as the
    // routine; as a named local it lasts until the test body ends.
    auto parent = [&open, child](Runner& r) -> Routine {
        // Read while StartRoutine runs the first part, before any frame is stepped, so the next
        // resumption must see exactly one more.
        int64_t f = Time::FrameCount();
        co_await NextFrame();
        r.Mark(Time::FrameCount() == f + 1 ? "next frame" : "wrong frame");
        co_await EndOfFrame();
        r.Mark("end of frame");
        co_await Until([&open] { return open; });
        r.Mark("opened");
        co_await child(r);
        r.Mark("parent done");
    };
    r.StartRoutine(parent(r));
    // The first frame gives both marks; the others only find the condition still false, so Until
    // holds the routine.
    StepFrames(3);
    EXPECT_THAT(r.events, ElementsAre("next frame", "end of frame"));
    open = true;
    StepFrames(1);
    EXPECT_THAT(r.events, ElementsAre("next frame", "end of frame", "opened"));
    // The child began its 0.5 s wait in the frame that marked "opened", so 0.6 s is enough for it
    // to end and for the parent to carry on after it.
    StepSeconds(0.6f);
    EXPECT_THAT(r.events, ElementsAre("next frame", "end of frame", "opened", "child done", "parent done"));
}

TEST_F(RoutineTest, AwaitingAStartedRoutineHandle) {
    Runner& r = MakeRunner();
    auto slow = [](Runner& r) -> Routine {
        co_await Seconds(1.0f);
        r.Mark("slow");
    };
    RoutineHandle h = r.StartRoutine(slow(r));
    // Awaits a routine that is already running on its own, unlike the nested co_await child(r)
    // above; the handle is passed by value, so the coroutine holds its own copy.
    auto waiter = [](Runner& r, RoutineHandle h) -> Routine {
        co_await h;
        r.Mark("waited");
    };
    r.StartRoutine(waiter(r, h));
    EXPECT_TRUE(h.IsRunning());
    StepSeconds(1.1f);
    EXPECT_THAT(r.events, ElementsAre("slow", "waited"));
    EXPECT_FALSE(h.IsRunning());
}

// Counts once at the start itself and once per resumption, so n frames give n + 1 ticks. The
// counter is reached by pointer and must outlive the routine.
Routine Forever(Runner& r, int* ticks) {
    while (true) {
        ++*ticks;
        co_await NextFrame();
    }
    r.Mark("unreachable");
}

TEST_F(RoutineTest, StopsWithDeactivationAndDestructionButNotWithDisabling) {
    int ticks = 0;
    Runner& r = MakeRunner();
    RoutineHandle h = r.StartRoutine(Forever(r, &ticks));
    StepFrames(3);
    // One tick from StartRoutine plus three from the frames.
    EXPECT_EQ(ticks, 4);
    r.Enabled(false);
    StepFrames(2);
    EXPECT_EQ(ticks, 6) << "a disabled component's routines keep running";
    r.Owner().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    // Activating again does not revive the routine: ticks stays at 6 through two more frames.
    r.Owner().SetActive(true);
    StepFrames(2);
    EXPECT_EQ(ticks, 6) << "deactivation ended the routine for good";

    int other = 0;
    Runner& s = MakeRunner("S");
    RoutineHandle k = s.StartRoutine(Forever(s, &other));
    // Destroyed before any frame has run, so the one tick counted in `other` is the one from
    // StartRoutine.
    Destroy(s.Owner());
    StepFrames(1);
    EXPECT_FALSE(k.IsRunning());
    StepFrames(3);
    EXPECT_EQ(other, 1) << "an object being destroyed runs no more routine steps";
}

TEST_F(RoutineTest, StopRoutineFromOutsideAndFromInside) {
    int ticks = 0;
    Runner& r = MakeRunner();
    RoutineHandle h = r.StartRoutine(Forever(r, &ticks));
    // Stopped before the first frame, which leaves just the starting tick.
    r.StopRoutine(h);
    StepFrames(3);
    EXPECT_EQ(ticks, 1);

    auto self = [](Runner& r) -> Routine {
        // Called while this very routine is executing, so stopping cannot cut it off in
        // mid-statement; it takes hold at the co_await below.
        r.StopAllRoutines();
        r.Mark("after stop");  // the routine runs on until its next wait
        co_await NextFrame();
        r.Mark("never");
    };
    r.StartRoutine(self(r));
    StepFrames(2);
    EXPECT_THAT(r.events, ElementsAre("after stop"));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    Runner& r = MakeRunner("Off");
    r.Owner().SetActive(false);
    int ticks = 0;
    // Calling Forever only creates the coroutine; its body would first run inside StartRoutine.
    // The refusal comes before that, so ticks stays 0 and the handle tests false.
    RoutineHandle h = r.StartRoutine(Forever(r, &ticks));
    EXPECT_FALSE(h);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(log.Contains("Cannot start a routine on Runner of 'Off'"));
}

TEST_F(RoutineTest, ARoutineThatFailsIsLoggedAndEnds) {
    Runner& r = MakeRunner();
    auto bad = [](Runner&) -> Routine {
        // Waiting first makes the exception arise while a frame resumes the routine, not inside
        // the StartRoutine call.
        co_await NextFrame();
        throw InvalidOperation("no ball");
    };
    RoutineHandle h = r.StartRoutine(bad(r));
    StepFrames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Routine on Runner of 'R' failed: no ball"));
}

TEST_F(RoutineTest, ARoutineOnAKeptObjectOutlivesItsCallerAndASceneLoad) {
    WriteFile("scenes/build.json", R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": "B", "file": "b.json"}]})");
    WriteFile("scenes/a.json", R"({"objects": [{"name": "Caller"}]})");
    WriteFile("scenes/b.json", R"({"objects": [{"name": "Other"}]})");
    ASSERT_TRUE(world().LoadBuildList(TempDir() / "scenes/build.json"));
    ASSERT_TRUE(world().LoadSceneNow(0));

    // The library root's pattern: an object kept across loads runs routines for others.
    Runner& root = MakeRunner("Root");
    // Root is created while scene A is current; this call lets it stay when B replaces A.
    root.Owner().KeepAcrossLoads();
    SceneObject* caller = SceneObject::Find("Caller");
    ASSERT_NE(caller, nullptr);
    auto& callerRunner = caller->AddComponent<Runner>();
    auto lateEnd = [](Runner& root) -> Routine {
        co_await Seconds(3.0f);
        root.Mark("ended after 3 s");
    };
    callerRunner.StartRoutine(lateEnd(callerRunner));  // dies with the caller
    root.StartRoutine(lateEnd(root));                   // survives it
    // caller and callerRunner must not be used once the frame below has run.
    Destroy(*caller);
    StepFrames(1);
    world().RequestSceneLoad(1);
    StepFrames(1);
    EXPECT_EQ(world().CurrentSceneName(), "B");
    EXPECT_EQ(SceneObject::Find("Caller"), nullptr);
    ASSERT_EQ(SceneObject::Find("Root"), &root.Owner());
    // The two frames stepped above already count towards the 3 s wait, so another 3 s is more than
    // enough.
    StepSeconds(3.0f);
    EXPECT_THAT(root.events, ElementsAre("ended after 3 s"));
}

// Each 0.25 s wait is 15 frames of 1/60 s and starts where the last one ended. If rounding made a
// wait one frame late, the marks would drift to 16, 32 and so on instead of 15, 30.
TEST_F(RoutineTest, SecondsWaitsLandOnExactFrames) {
    Runner& r = MakeRunner("D");
    auto steps = [](Runner& r) -> Routine {
        for (int i = 0; i < 5; ++i) {
            co_await Seconds(0.25f);
            r.Mark(std::to_string(Time::FrameCount()));
        }
    };
    r.StartRoutine(steps(r));
    StepSeconds(1.5f);
    EXPECT_THAT(r.events, ElementsAre("15", "30", "45", "60", "75"));
}

}  // namespace
}  // namespace engine::testing
