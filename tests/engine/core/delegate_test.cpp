// Comparable delegates and multicast events.

#include <gmock/gmock.h>

#include "support/engine_fixture.h"
#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"
#include "engine/core/script.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Checks when two delegates count as equal and how an Event uses that equality to skip duplicates
// and to remove a subscriber by value. Free functions, a script method and lambdas append words to
// the shared list, so its contents show both which subscribers ran and in what order. The list
// outlives a single test, which is why SetUp empties it before each one.
std::vector<std::string> calls;

void FreeA() { calls.push_back("A"); }
void FreeB() { calls.push_back("B"); }

struct Counter : Script {
    int hits = 0;
    void Hit() { ++hits; calls.push_back("hit"); }
    void Other() {}
};

class DelegateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

TEST_F(DelegateTest, DelegatesCompareByTargetAndFunction) {
    auto& c1 = SceneObject::Create("1").AddComponent<Counter>();
    auto& c2 = SceneObject::Create("2").AddComponent<Counter>();
    using D = Delegate<void()>;
    // Binding twice to the same object and method gives equal delegates, so a caller can
    // unsubscribe with a freshly bound one and need not keep the first.
    EXPECT_EQ(D::Bind<&Counter::Hit>(&c1), D::Bind<&Counter::Hit>(&c1));
    EXPECT_NE(D::Bind<&Counter::Hit>(&c1), D::Bind<&Counter::Hit>(&c2));
    EXPECT_NE(D::Bind<&Counter::Hit>(&c1), D::Bind<&Counter::Other>(&c1));
    EXPECT_EQ(D::Bind<&FreeA>(), D::Bind<&FreeA>());
    EXPECT_NE(D::Bind<&FreeA>(), D::Bind<&FreeB>());
    D lambda = [] {};
    D copy = lambda;
    EXPECT_EQ(lambda, copy);
    // Each lambda expression has its own type, so two with the same empty body still differ, while
    // a copied delegate equals its source.
    EXPECT_NE(lambda, D([] {}));
}

TEST_F(DelegateTest, EventsCallInSubscriptionOrderIgnoreDuplicatesAndRemoveByValue) {
    Event<> e;
    e.Raise();  // nothing subscribed: nothing happens
    e += Delegate<void()>::Bind<&FreeA>();
    e += Delegate<void()>::Bind<&FreeB>();
    // FreeA is already subscribed, so the count stays at 2. The first raise adds A and B, and
    // after the removal the second adds just B.
    e += Delegate<void()>::Bind<&FreeA>();
    EXPECT_EQ(e.Count(), 2u);
    e.Raise();
    e -= Delegate<void()>::Bind<&FreeA>();
    e.Raise();
    EXPECT_THAT(calls, ElementsAre("A", "B", "B"));
}

TEST_F(DelegateTest, RaisingWorksOnTheListAsItWasWhenTheRaiseBegan) {
    Event<> e;
    Delegate<void()> late = [] { calls.push_back("late"); };
    Delegate<void()> second = [] { calls.push_back("second"); };
    // The lambda captures the event and the other delegates by reference, so they must live as
    // long as it can be raised.
    Delegate<void()> first = [&] {
        calls.push_back("first");
        e -= second;  // removed during the raise: still called this time
        e += late;    // added during the raise: first called next time
    };
    e += first;
    e += second;
    e.Raise();
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    calls.clear();
    e.Raise();
    EXPECT_THAT(calls, ElementsAre("first", "late"));
}

TEST_F(DelegateTest, ADelegateBoundToADestroyedComponentDoesNothing) {
    auto& c = SceneObject::Create("C").AddComponent<Counter>();
    Event<> e;
    e += Delegate<void()>::Bind<&Counter::Hit>(&c);
    e.Raise();
    // Destruction takes effect at the end of a frame, so a frame has to pass before the second
    // raise meets a dead target.
    Destroy(c.Owner());
    StepFrames(1);
    e.Raise();
    EXPECT_THAT(calls, ElementsAre("hit"));
}

TEST_F(DelegateTest, EventsPassArguments) {
    Event<int, const std::string&> e;
    std::vector<std::string> got;
    e += Delegate<void(int, const std::string&)>([&](int n, const std::string& s) { got.push_back(s + std::to_string(n)); });
    e.Raise(6, "six ");
    EXPECT_THAT(got, ElementsAre("six 6"));
}

}  // namespace
}  // namespace engine::testing
