// The routine phase's queues: due waits of every kind and due calls run in start order
// whichever queue holds them, owners marked for destruction run nothing more, and
// stopped routines let go of their frames at once.

#include <gmock/gmock.h>

#include "support/engine_fixture.h"
#include "engine/core/scene_object.h"
#include "engine/core/scheduler.h"
#include "engine/core/script.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared log that routines and components append to, so one list shows the order in which they
// ran. It is static and outlives the world of a test, so SetUp empties it, and the tests that loop
// empty it again each round.
std::vector<std::string>& Marks() {
    static std::vector<std::string> marks;
    return marks;
}

class Waiter : public Script {
public:
    std::string label;
    void Ping() { Marks().push_back(label + ":call"); }
};

class SchedulerTest : public EngineTest {
protected:
    void RegisterTypes() override { ReflectComponent<Waiter>("Waiter").Base<Script>().Method("Ping", &Waiter::Ping); }
    void SetUp() override {
        EngineTest::SetUp();
        Marks().clear();
    }
    Waiter& Make(const std::string& label) {
        auto& w = SceneObject::Create(label).AddComponent<Waiter>();
        w.label = label;
        return w;
    }
};

// Marks `label` after `wait`, then once more after a next-frame wait.
template <class W>
Routine MarkAfter(std::string label, W wait) {
    // Both parameters are taken by value, so they live in the coroutine's frame; a reference to a
    // temporary such as Seconds(0.05f) would dangle once the routine is suspended.
    co_await std::move(wait);
    Marks().push_back(label);
    co_await NextFrame();
    Marks().push_back(label + " again");
}

// The step of 0.1 s passes all the due times at once, so only the start order can decide. "late
// game" is due at 0.01 s, before "game" at 0.05 s, yet comes last because it was started last. The
// delayed call takes its place between the routines started around it.
TEST_F(SchedulerTest, DueWaitsOfEveryKindAndDueCallsRunInStartOrder) {
    Waiter& w = Make("w");
    w.StartRoutine(MarkAfter("game", Seconds(0.05f)));
    w.CallLater("Ping", 0.05f);
    w.StartRoutine(MarkAfter("next", NextFrame()));
    w.StartRoutine(MarkAfter("real", RealSeconds(0.05f)));
    w.StartRoutine(MarkAfter("until", Until([] { return true; })));
    w.StartRoutine(MarkAfter("late game", Seconds(0.01f)));  // due earlier, started later
    StepFrames(1, 0.1f);
    EXPECT_THAT(Marks(), ElementsAre("game", "w:call", "next", "real", "until", "late game"));
    Marks().clear();
    StepFrames(1, 0.1f);
    EXPECT_THAT(Marks(), ElementsAre("game again", "next again", "real again", "until again", "late game again"));
}

// In frame 1 `second` resumes in the routine phase and files its next wait; `first` resumes only
// at the end of that frame and files after it. Both are due in frame 2, where running by filing
// order would give "second" first.
TEST_F(SchedulerTest, ANextFrameWaitFiledAtTheEndOfAFrameStillResumesInStartOrder) {
    Waiter& w = Make("w");
    auto first = []() -> Routine {
        co_await EndOfFrame();  // files its next-frame wait after the one below
        co_await NextFrame();
        Marks().push_back("first");
    };
    auto second = []() -> Routine {
        co_await NextFrame();
        co_await NextFrame();
        Marks().push_back("second");
    };
    w.StartRoutine(first());
    w.StartRoutine(second());
    StepFrames(2);
    EXPECT_THAT(Marks(), ElementsAre("first", "second"));
}

TEST_F(SchedulerTest, AnOwnerDestroyedInTheRoutinePhaseRunsNothingMoreWhateverItsPlace) {
    // The destroying routine starts before or after the victim's; either way the
    // victim's due step of that frame never runs.
    for (bool destroyerFirst : {true, false}) {
        SCOPED_TRACE(destroyerFirst ? "destroyer started first" : "victim started first");
        Marks().clear();
        Waiter& killer = Make("killer");
        Waiter& victim = Make("victim");
        SceneObject* target = &victim.Owner();
        // The capture is stored in the closure, not in the coroutine's frame, so `destroyer` has
        // to stay alive until the routine has finished; it does, as the frames are stepped within
        // the same loop round.
        auto destroyer = [target]() -> Routine {
            co_await NextFrame();
            Destroy(*target);
            Marks().push_back("destroyed");
        };
        RoutineHandle h;
        if (destroyerFirst) killer.StartRoutine(destroyer());
        h = victim.StartRoutine(MarkAfter("victim", Seconds(0.0f)));
        victim.CallLater("Ping", 0.001f);
        if (!destroyerFirst) killer.StartRoutine(destroyer());
        StepFrames(1);
        if (destroyerFirst) {
            EXPECT_THAT(Marks(), ElementsAre("destroyed"));
        } else {
            EXPECT_THAT(Marks(), ElementsAre("victim", "victim:call", "destroyed"));
        }
        EXPECT_FALSE(h.IsRunning());
        StepFrames(2);
        EXPECT_EQ(Marks().back(), "destroyed");
    }
}

// Destroy only marks the object, so `w` can still be called until the world steps. The call would
// be due in the first frame, and the second frame shows that it is not merely late.
TEST_F(SchedulerTest, ACallAskedOfAnOwnerAlreadyBeingDestroyedNeverRuns) {
    Waiter& w = Make("w");
    Destroy(w.Owner());
    w.CallLater("Ping", 0.0f);
    StepFrames(2);
    EXPECT_THAT(Marks(), IsEmpty());
}

// Counts its own destructions. Held as a local of a coroutine, it shows when the frame is
// destroyed; copying is deleted so that one routine can add only one to the count.
struct Guard {
    int* released;
    explicit Guard(int* r) : released(r) {}
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { ++*released; }
};

// The loop never ends by itself and a wait is far longer than the test's frames, so the guard can
// go only when something destroys the frame.
Routine HoldForAges(int* released) {
    Guard guard(released);
    while (true) co_await Seconds(1000.0f);
}

TEST_F(SchedulerTest, StoppedLongWaitsLetGoOfTheirRoutinesAtOnceAndLeaveTheQueues) {
    Waiter& w = Make("w");
    int released = 0;
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 40; ++i) handles.push_back(w.StartRoutine(HoldForAges(&released)));
    StepFrames(1);
    for (size_t i = 0; i < handles.size(); i += 2) w.StopRoutine(handles[i]);
    // Checked before another frame is stepped, so a release put off until the scheduler's next
    // pass would fail here.
    EXPECT_EQ(released, 20) << "a stopped routine's locals end when it is stopped";
    StepFrames(1);
    EXPECT_EQ(world().GetScheduler().Count(), 20u);
    // A new wait after the clean-up is still kept and can be stopped with the rest.
    RoutineHandle fresh = w.StartRoutine(MarkAfter("fresh", Seconds(0.01f)));
    StepFrames(1);
    EXPECT_THAT(Marks(), ElementsAre("fresh"));
    EXPECT_TRUE(fresh.IsRunning());
    w.StopAllRoutines();
    StepFrames(1);
    EXPECT_EQ(released, 40);
    EXPECT_EQ(world().GetScheduler().Count(), 0u);
    EXPECT_THAT(Marks(), ElementsAre("fresh"));
}

Routine MarkEachTime(int index, Seconds wait) {
    while (true) {
        co_await wait;
        Marks().push_back(std::to_string(index));
    }
}

TEST_F(SchedulerTest, ManyRoutinesDueInOneFrameResumeInStartOrderWhateverTheirDueTimes) {
    // Fifty routines whose waits come due in the same frame: filed under one due time,
    // or under slightly different ones with the later starters due first.
    for (bool sameTime : {true, false}) {
        SCOPED_TRACE(sameTime ? "one due time" : "the later started due earlier");
        Marks().clear();
        Waiter& w = Make("w");
        // In the second round routine 49 waits 0.5 - 0.0049 = 0.4951 s and routine 0 the full 0.5
        // s, so due-time order would be the exact reverse of the start order.
        for (int i = 0; i < 50; ++i) w.StartRoutine(MarkEachTime(i, Seconds(sameTime ? 0.5f : 0.5f - 1e-4f * i)));
        std::vector<std::string> inOrder;
        for (int i = 0; i < 50; ++i) inOrder.push_back(std::to_string(i));
        StepFrames(1, 0.5f);
        EXPECT_EQ(Marks(), inOrder);
        Marks().clear();
        StepFrames(1, 0.5f);  // filed again in start order, due together again
        EXPECT_EQ(Marks(), inOrder);
        w.StopAllRoutines();
    }
}

TEST_F(SchedulerTest, RoutinesStartedDuringThePassRunAfterTheOlderOnesNextFrame) {
    Waiter& w = Make("w");
    auto older = [](Waiter& w, int index) -> Routine {
        co_await NextFrame();
        // Started in frame 1 while routines 1 and 2 have not resumed yet. All four are due in
        // frame 2, and the newcomer goes last because it was started last.
        if (index == 0) w.StartRoutine(MarkAfter("started in the pass", NextFrame()));
        co_await NextFrame();
        Marks().push_back(std::to_string(index));
    };
    for (int i = 0; i < 3; ++i) w.StartRoutine(older(w, i));
    StepFrames(2);
    EXPECT_THAT(Marks(), ElementsAre("0", "1", "2", "started in the pass"));
}

TEST_F(SchedulerTest, EndedRoutinesLeaveNoEntryThatWakesALaterRoutine) {
    // Routines stopped while queued, or whose owner goes at once, leave entries behind;
    // the routines started after them (in slots used again) run exactly once a frame.
    Waiter& doomed = Make("doomed");
    int doomedTicks = 0;
    auto tick = [](int* ticks) -> Routine {
        while (true) {
            co_await NextFrame();
            ++*ticks;
        }
    };
    std::vector<RoutineHandle> old;
    for (int i = 0; i < 30; ++i) old.push_back(doomed.StartRoutine(tick(&doomedTicks)));
    for (int i = 0; i < 10; ++i) doomed.StopRoutine(old[i]);
    StepFrames(1);
    EXPECT_EQ(doomedTicks, 20);
    // Takes the 20 running routines along with the object; the reference `doomed` must not be used
    // from here on.
    world().DestroyImmediately(doomed.Owner());
    Waiter& w = Make("w");
    int ticks = 0;
    std::vector<RoutineHandle> fresh;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 10; ++i) fresh.push_back(w.StartRoutine(tick(&ticks)));
        StepFrames(1);
    }
    EXPECT_EQ(doomedTicks, 20);
    // Each round adds 10 routines and steps one frame, so 10, 20 and then 30 of them tick. A
    // leftover entry that woke a routine in a slot used again would raise the sum.
    EXPECT_EQ(ticks, 10 + 20 + 30);
    for (RoutineHandle h : old) EXPECT_FALSE(h.IsRunning());
    for (RoutineHandle h : fresh) EXPECT_TRUE(h.IsRunning());
    EXPECT_EQ(world().GetScheduler().Count(), 30u);
}

TEST_F(SchedulerTest, ARoutineStoppedByAnotherDueInTheSamePassDoesNotRun) {
    Waiter& w = Make("w");
    RoutineHandle victim;
    // Captures the handle by reference because it is assigned only after this routine was started;
    // it is read when the routine resumes.
    auto stopper = [&victim](Waiter& w) -> Routine {
        co_await NextFrame();
        w.StopRoutine(victim);
        Marks().push_back("stopped");
    };
    w.StartRoutine(stopper(w));
    victim = w.StartRoutine(MarkAfter("victim", NextFrame()));
    StepFrames(3);
    EXPECT_THAT(Marks(), ElementsAre("stopped"));
    EXPECT_FALSE(victim.IsRunning());
}

// In the outer frame "frame" and "time" run and file again, then the stepper runs a whole inner
// frame. Its 0.1 s makes both due again, so they mark a second time. The stepper is itself
// running, and "after" still belongs to the outer pass, so neither resumes inside. "after" gets
// its one turn once the outer pass goes on.
TEST_F(SchedulerTest, AWorldSteppedByARoutineResumesWhatTheOuterPassHadFiledAndNotWhatItHadNotRun) {
    Waiter& w = Make("w");
    auto tick = [](std::string label, bool seconds) -> Routine {
        while (true) {
            if (seconds) co_await Seconds(0.1f);
            else co_await NextFrame();
            Marks().push_back(label);
        }
    };
    auto stepper = [](World& world) -> Routine {
        co_await NextFrame();
        Marks().push_back("step");
        world.Step(0.1f);
        Marks().push_back("stepped");
        while (true) co_await NextFrame();
    };
    w.StartRoutine(tick("frame", false));
    w.StartRoutine(tick("time", true));
    w.StartRoutine(stepper(world()));
    w.StartRoutine(tick("after", false));  // not yet run in the outer pass when the world steps
    StepFrames(1, 0.1f);
    EXPECT_THAT(Marks(), ElementsAre("frame", "time", "step", "frame", "time", "stepped", "after"));
    Marks().clear();
    StepFrames(1, 0.1f);
    EXPECT_THAT(Marks(), ElementsAre("frame", "time", "after"));
}

}  // namespace
}  // namespace engine::testing
