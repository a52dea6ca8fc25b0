// Navigation agent events: edges of the agent's path state turned into events, the
// "last seen" values kept only while someone listens, and the start-up destination.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/navigation_agent.h"
#include "presentation/navigation_agent_events.h"
#include "presentation/presentation_library.h"
#include "support/library_fixture.h"

namespace velmora {
namespace {

using engine::SceneObject;
using engine::NavigationAgent;
using engine::NavigationPathStatus;
using Heard = std::vector<std::string>;

// Gives each test one object with an agent and its events component, plus a recorder whose entries
// read "name@frame". The tests prove timing by comparing the whole list, so an event that is
// missing, repeated or late shows up as a different frame number.
class NavigationEventsTest : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override { RegisterPresentationTypes(); }
    // The table test below also calls this by hand after TearDown, so the record and the frame
    // count must be reset here; member initialisers run just once per fixture object.
    void SetUp() override {
        LibraryTest::SetUp();
        heard.clear();
        frame = 0;
        SceneObject& object = SceneObject::Create("Fielder");
        agent = &object.AddComponent<NavigationAgent>();
        events = &object.AddComponent<NavigationAgentEvents>();
    }
    // Subscribes a recorder that notes `name` and checks the agent passed.
    NavigationAgentEvents::Callback Note(const char* name) {
        // `agent` and `frame` are read through `this` when the event fires, not when the callback
        // is made, so a test may point `agent` at another one first. `name` is kept as a bare
        // pointer and has to outlive the subscription, as a string literal does.
        return [this, name](NavigationAgent* caller) {
            EXPECT_EQ(caller, agent) << name;
            heard.push_back(name + std::string("@") + std::to_string(frame));
        };
    }
    // Steps `frames` frames, numbering them on from the last.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Counting before the step makes the first stepped frame number 1.
            ++frame;
            StepFrames(1);
        }
    }

    NavigationAgent* agent = nullptr;
    NavigationAgentEvents* events = nullptr;
    Heard heard;
    int frame = 0;
};

// Frame 1 is silent, frame 2 reports the first destination and frame 3 shows that it is not
// repeated. Frame 4 sees a change of 1e-6 and stays silent; frame 5 reports the real move.
TEST_F(NavigationEventsTest, ANewDestinationIsReportedOnceInTheNextFrame) {
    events->onNewDestination().Subscribe(Note("new"));
    Step();  // the destination is still the origin
    agent->SetDestination({40, 0, 0});
    Step(2);
    agent->SetDestination({40, 0, 1e-6f});  // within the tolerance
    Step();
    agent->SetDestination({0, 0, 40});
    Step();
    EXPECT_EQ(heard, (Heard{"new@2", "new@5"}));
}

TEST_F(NavigationEventsTest, PathAcquiredAndLostFireOnTheirEdgesAloneOrTogether) {
    struct Case {
        bool acquired, lost;
        Heard expected;
    };
    const Case cases[] = {
        {true, false, {"acquired@2"}},
        {false, true, {"lost@4"}},
        {true, true, {"acquired@2", "lost@4"}},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh agent and an empty record. The framework's own TearDown then
        // pairs with the SetUp of the last case.
        TearDown();
        SetUp();
        if (c.acquired) events->onPathAcquired().Subscribe(Note("acquired"));
        if (c.lost) events->onPathLost().Subscribe(Note("lost"));
        Step();
        agent->SetDestination({40, 0, 0});
        // The path appears in frame 2, and frame 3 shows that keeping it raises nothing. The reset
        // then falls in frame 4, with frame 5 as the same check for the loss.
        Step(2);
        agent->ResetPath();
        Step(2);
        EXPECT_EQ(heard, c.expected) << c.acquired << c.lost;
    }
}

TEST_F(NavigationEventsTest, StatusIsComparedWithTheLastValueSeenWhileSubscribed) {
    agent->SetDestination({40, 0, 0});
    agent->SetPathStatus(NavigationPathStatus::PathPartial);
    // Kept in a variable because Unsubscribe has to be given the same callback that was
    // subscribed.
    const NavigationAgentEvents::Callback note = Note("status");
    events->onStatusChanged().Subscribe(note);
    Step(2);  // the stored status starts as complete: fires at once
    events->onStatusChanged().Unsubscribe(note);
    agent->SetPathStatus(NavigationPathStatus::PathComplete);
    // Frame 3 passes with nobody subscribed, so the complete status is not stored and partial
    // stays the last value seen. That is why frame 4 is silent and only the invalid status in
    // frame 5 fires.
    Step();
    agent->SetPathStatus(NavigationPathStatus::PathPartial);
    events->onStatusChanged().Subscribe(note);
    Step();  // partial again, as last seen while subscribed
    agent->SetPathStatus(NavigationPathStatus::PathInvalid);
    Step();
    EXPECT_EQ(heard, (Heard{"status@1", "status@5"}));
}

// Frame 3 is stale as well but silent, since staleness has not changed. Clearing it in frame 4
// raises nothing yet arms the event again for frame 5.
TEST_F(NavigationEventsTest, StaleFiresWhenThePathBecomesStale) {
    events->onPathStale().Subscribe(Note("stale"));
    agent->SetDestination({40, 0, 0});
    Step();
    agent->SetPathStale(true);
    Step(2);
    agent->SetPathStale(false);
    Step();
    agent->SetPathStale(true);
    Step();
    EXPECT_EQ(heard, (Heard{"stale@2", "stale@5"}));
}

TEST_F(NavigationEventsTest, DestinationReachedRepeatsEveryFrameAtTheDestination) {
    events->onDestinationReached().Subscribe(Note("reached"));
    Step(2);  // no path: nothing left to go
    agent->SetDestination({40, 0, 0});
    // Frame 3 has a path with 40 units still to go, which makes it the one frame missing from the
    // expected list.
    Step();
    agent->Warp({40, 0, 0});
    Step(2);
    EXPECT_EQ(heard, (Heard{"reached@1", "reached@2", "reached@4", "reached@5"}));
}

TEST_F(NavigationEventsTest, TheAgentOfADescendantIsWatched) {
    SceneObject& root = SceneObject::Create("Team");
    SceneObject& child = SceneObject::Create("Keeper");
    child.GetTransform().SetParent(&root.GetTransform());
    // Replaces the fixture's agent, so the recorder's caller check now expects the child's. The
    // events component sits on the root and has to find the agent below it.
    agent = &child.AddComponent<NavigationAgent>();
    events = &root.AddComponent<NavigationAgentEvents>();
    events->onPathAcquired().Subscribe(Note("acquired"));
    agent->SetDestination({1, 0, 0});
    Step();
    EXPECT_EQ(heard, (Heard{"acquired@1"}));
}

TEST_F(NavigationEventsTest, WithoutAnAgentItReportsTheObject) {
    SceneObject& object = SceneObject::Create("Lonely");
    object.AddComponent<NavigationAgentEvents>().onDestinationReached().Subscribe(Note("reached"));
    object.AddComponent<OnStartNavigateToPoint>();
    Step();
    EXPECT_TRUE(log.Contains("NavigationAgentEvents on 'Lonely'")) << ::testing::PrintToString(log.Texts());
    EXPECT_TRUE(log.Contains("OnStartNavigateToPoint on 'Lonely'")) << ::testing::PrintToString(log.Texts());
    EXPECT_TRUE(heard.empty());
}

TEST_F(NavigationEventsTest, OnStartNavigateToPointSendsTheAgentOnceBeforeItsFirstFrame) {
    SceneObject& object = SceneObject::Create("Runner");
    // The object stays inactive until `point` is set, so the start-up component first runs with
    // its destination in place.
    object.SetActive(false);
    NavigationAgent& runner = object.AddComponent<NavigationAgent>();
    OnStartNavigateToPoint& start = object.AddComponent<OnStartNavigateToPoint>();
    start.point = {3, 0, 4};
    object.SetActive(true);
    Step();
    EXPECT_EQ(runner.destination(), engine::Vector3(3, 0, 4));
    EXPECT_TRUE(runner.hasPath());
    runner.SetDestination({-5, 0, 0});
    // Switching the component off and on must not count as another start: the destination set by
    // hand has to survive the next frame.
    start.Enabled(false);
    start.Enabled(true);
    Step();
    EXPECT_EQ(runner.destination(), engine::Vector3(-5, 0, 0)) << "only the first frame sends";
}

}  // namespace
}  // namespace velmora
