// By-name messages (self, upwards, descendants; with and without receivers and
// arguments) and delayed and repeated calls by name.

#include <gmock/gmock.h>

#include "support/engine_fixture.h"
#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/vector2.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sends messages by name to Listener scripts and compares the lines they write to one shared list,
// which tells who heard what and in which order. The fixture registers Listener's methods under
// their names and builds a small tree with one listener on each object, labelled like the object.
// The tests then send to a single object, upwards or down the tree, or schedule calls and let time
// pass. Several change the components during or between messages, because an object keeps the
// routes it has worked out for a name and these must follow such changes.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

class Listener : public Script {
public:
    std::string label;
    void Ping() { Heard().push_back(label + ":Ping"); }
    void Score(int runs) { Heard().push_back(label + ":Score " + std::to_string(runs)); }
    void Speed(float v) { Heard().push_back(label + ":Speed " + std::to_string(v)); }
    void Say(std::string s) { Heard().push_back(label + ":Say " + s); }
    void Aim(Vector2 v) { Heard().push_back(label + ":Aim " + std::to_string(v.x) + "," + std::to_string(v.y)); }
    void Follow(Ref<SceneObject> g) { Heard().push_back(label + ":Follow " + (g ? g->Name() : "nothing")); }
    void Flag(bool b) { Heard().push_back(label + ":Flag " + (b ? "on" : "off")); }
    void Tick() { Heard().push_back(label + ":Tick"); }
    // Calls are cancelled by name, so this ends a repeating Tick on the same component, also when
    // Stop itself runs as a delayed call.
    void Stop() { CancelCalls("Tick"); }
    // Adds a listener to its own object while a message is being delivered.
    void Grow() {
        Heard().push_back(label + ":Grow");
        // The new label gets a plus sign, so a listener added by a becomes "a+" and can be told
        // apart in the list.
        Owner().AddComponent<Listener>().label = label + "+";
    }
    void Fail() { throw InvalidOperation("no run"); }
    // Takes its whole object away at once, in the middle of a delivery.
    void Vanish() {
        // The entry is written first because the label goes away with the object. After the
        // destruction below no member may be touched.
        Heard().push_back(label + ":Vanish");
        World::Current().DestroyImmediately(Owner());
    }
};

class MessagesTest : public EngineTest {
protected:
    // Only methods listed here can be reached by name. Nobody and Nope are missing from the list,
    // and the tests rely on that for the unhandled cases.
    void RegisterTypes() override {
        Reflect<Listener>("Listener")
            .Base<Script>()
            .Method("Ping", &Listener::Ping)
            .Method("Score", &Listener::Score)
            .Method("Speed", &Listener::Speed)
            .Method("Say", &Listener::Say)
            .Method("Aim", &Listener::Aim)
            .Method("Follow", &Listener::Follow)
            .Method("Flag", &Listener::Flag)
            .Method("Tick", &Listener::Tick)
            .Method("Stop", &Listener::Stop)
            .Method("Grow", &Listener::Grow)
            .Method("Fail", &Listener::Fail)
            .Method("Vanish", &Listener::Vanish);
    }
    void SetUp() override {
        EngineTest::SetUp();
        // The list is a function-local static that lives on from test to test, and so has to be
        // emptied here.
        Heard().clear();
        // root ── a ── a1
        //      └─ b
        root = &Make("root", nullptr);
        a = &Make("a", root);
        a1 = &Make("a1", a);
        b = &Make("b", root);
    }
    // Creates an object with a listener of the same label. A null parent leaves it at the top of
    // the scene, and the parent is set before the listener is added.
    SceneObject& Make(const std::string& name, SceneObject* parent) {
        auto& object = SceneObject::Create(name);
        if (parent) object.GetTransform().SetParent(&parent->GetTransform());
        object.AddComponent<Listener>().label = name;
        return object;
    }
    // Set anew in SetUp for each test. The world owns the objects, so a pointer must not be used
    // once its object has been destroyed.
    SceneObject *root, *a, *a1, *b;
};

TEST_F(MessagesTest, SendReachesOnlyTheObjectItself) {
    a->Send("Ping");
    EXPECT_THAT(Heard(), ElementsAre("a:Ping"));
}

TEST_F(MessagesTest, UpwardsReachesTheObjectThenEachAncestor) {
    a1->SendUpwards("Ping");
    EXPECT_THAT(Heard(), ElementsAre("a1:Ping", "a:Ping", "root:Ping"));
}

TEST_F(MessagesTest, BroadcastReachesTheObjectAndItsActiveDescendantsDepthFirst) {
    root->Broadcast("Ping");
    // Depth first means a1 comes before b, although b is nearer to the root.
    EXPECT_THAT(Heard(), ElementsAre("root:Ping", "a:Ping", "a1:Ping", "b:Ping"));
    Heard().clear();
    a->SetActive(false);
    root->Broadcast("Ping");
    // a1 is skipped together with a, since an inactive parent makes it inactive in the hierarchy.
    EXPECT_THAT(Heard(), ElementsAre("root:Ping", "b:Ping"));
}

TEST_F(MessagesTest, EveryArgumentKindReachesItsOperation) {
    a->Send("Score", Value(4));
    // std::to_string prints a float with six decimals, hence 2.500000 in the expected text.
    a->Send("Speed", Value(2.5f));
    a->Send("Speed", Value(3));  // an integer converts to the float parameter
    a->Send("Say", Value(std::string("howzat")));
    a->Send("Aim", Value(Vector2{1, 2}));
    a->Send("Follow", Value(Ref<SceneObject>(b)));
    a->Send("Flag", Value(true));
    a->Send("Ping", Value(7));  // an operation without parameters ignores the argument
    EXPECT_THAT(Heard(), ElementsAre("a:Score 4", "a:Speed 2.500000", "a:Speed 3.000000", "a:Say howzat",
                                     "a:Aim 1.000000,2.000000", "a:Follow b", "a:Flag on", "a:Ping"));
}

TEST_F(MessagesTest, UnhandledMessagesAreDroppedUnlessAReceiverIsRequired) {
    a->Send("Nobody");
    EXPECT_THAT(Heard(), IsEmpty());
    // By default a message without a receiver leaves no trace, neither in the list nor in the log.
    EXPECT_TRUE(log.Lines().empty());
    a->Send("Nobody", {}, SendOptions::RequireReceiver);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Message Nobody has no receiver on 'a'"));
}

TEST_F(MessagesTest, AMissingArgumentIsReported) {
    // Score needs an int. The call is refused and reported, and no default value such as 0 is
    // passed in its place.
    a->Send("Score");
    EXPECT_THAT(Heard(), IsEmpty());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot call Listener.Score on 'a' with no argument"));
}

TEST_F(MessagesTest, DelayedCallRunsOnceAfterItsDelay) {
    auto* l = a->GetComponent<Listener>();
    l->CallLater("Ping", 0.5f);
    EXPECT_TRUE(l->IsCallPending("Ping"));
    // At 0.45 s the call is not yet due; at 0.55 s it has run once. The further second shows that
    // it does not repeat.
    StepSeconds(0.45f);
    EXPECT_THAT(Heard(), IsEmpty());
    StepSeconds(0.1f);
    EXPECT_THAT(Heard(), ElementsAre("a:Ping"));
    StepSeconds(1.0f);
    EXPECT_EQ(Heard().size(), 1u);
    EXPECT_FALSE(l->IsCallPending());
}

TEST_F(MessagesTest, RepeatedCallRunsEveryPeriodUntilCancelled) {
    auto* l = a->GetComponent<Listener>();
    l->CallRepeating("Tick", 0.1f, 0.25f);
    // The extra millisecond keeps rounding in the summed frame times from leaving the third call,
    // due at 0.6 s, just out of reach.
    StepSeconds(0.6f + 1e-3f);  // 0.1, 0.35, 0.6
    EXPECT_EQ(Heard().size(), 3u);
    // Stop falls due at about 0.7 s, before the next Tick at 0.85 s, so the count stays at 3 and
    // nothing remains pending.
    l->CallLater("Stop", 0.1f);  // cancels from inside a call
    StepSeconds(1.0f);
    EXPECT_EQ(Heard().size(), 3u);
    EXPECT_FALSE(l->IsCallPending());
}

TEST_F(MessagesTest, DelayedCallsKeepGoingWhileDisabledAndStopWithDestruction) {
    auto* l = a->GetComponent<Listener>();
    l->CallLater("Ping", 0.2f);
    // Disabling the component stops its frame hooks but not the calls it has scheduled.
    l->Enabled(false);
    StepSeconds(0.3f);
    EXPECT_THAT(Heard(), ElementsAre("a:Ping"));
    auto* m = b->GetComponent<Listener>();
    m->CallLater("Ping", 0.2f);
    // The object goes at the end of the next frame, before the 0.2 s are over, and the pending
    // call goes with it.
    Destroy(*b);
    StepSeconds(0.5f);
    EXPECT_EQ(Heard().size(), 1u);
}

TEST_F(MessagesTest, DelayedCallOfAnUnknownOperationIsReported) {
    a->GetComponent<Listener>()->CallLater("Nope", 1.0f);
    // The unknown name is reported when the call is scheduled; no time is stepped here before the
    // check.
    EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot call Listener.Nope later: there is no such operation"));
}

TEST_F(MessagesTest, DueCallsAndRoutinesRunInStartOrder) {
    auto* l = a->GetComponent<Listener>();
    auto* m = b->GetComponent<Listener>();
    // b schedules first and therefore runs first, although a was created earlier and stands before
    // it in the tree. Both calls have the same delay.
    m->CallLater("Ping", 0.1f);
    l->CallLater("Ping", 0.1f);
    StepSeconds(0.2f);
    EXPECT_THAT(Heard(), ElementsAre("b:Ping", "a:Ping"));
}

TEST_F(MessagesTest, ReceiversFollowTheComponentsAddedAndRemovedBetweenMessages) {
    a->Send("Ping");
    a->AddComponent<Listener>().label = "a2";
    a->Send("Ping");
    EXPECT_THAT(Heard(), ElementsAre("a:Ping", "a:Ping", "a2:Ping"));
    Heard().clear();
    // GetComponent returns the first listener, the one labelled a, so a2 remains as the only
    // receiver.
    Destroy(a->GetComponent<Listener>());
    a->Send("Ping");  // still there until the end of the frame, but no longer a receiver
    StepFrames(1);
    a->Send("Ping");
    EXPECT_THAT(Heard(), ElementsAre("a2:Ping", "a2:Ping"));
}

TEST_F(MessagesTest, MoreNamesThanAnObjectRemembersStillEachReachTheirOperation) {
    // Seven different names, sent in two rounds. In the second round each name comes back after
    // six others, so a route that was dropped has to be built again correctly.
    const std::vector<std::pair<const char*, Value>> messages = {
        {"Ping", {}}, {"Score", Value(1)}, {"Tick", {}}, {"Flag", Value(false)}, {"Say", Value(std::string("out"))},
        {"Speed", Value(0.5f)}, {"Nobody", {}}};
    std::vector<std::string> expected;
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, arg] : messages) a->Send(name, arg);
        // Nobody has no entry here because it reaches no operation and is dropped without a trace.
        for (const char* heard : {"a:Ping", "a:Score 1", "a:Tick", "a:Flag off", "a:Say out", "a:Speed 0.500000"})
            expected.push_back(heard);
    }
    EXPECT_EQ(Heard(), expected);
}

TEST_F(MessagesTest, AComponentAddedByAReceiverHearsOnlyTheNextMessage) {
    // The first pass has a single receiver and the second has two, so delivery is checked for one
    // and for several.
    for (SceneObject* object : {a, b}) {
        SCOPED_TRACE(object->Name());
        Heard().clear();
        if (object == b) b->AddComponent<Listener>().label = "b2";  // several receivers
        object->Send("Grow");
        std::vector<std::string> first(Heard());
        Heard().clear();
        object->Send("Ping");
        if (object == a) {
            // If the new listener heard the message that created it, "a+:Grow" would follow and it
            // would add yet another one.
            EXPECT_THAT(first, ElementsAre("a:Grow"));
            EXPECT_THAT(Heard(), ElementsAre("a:Ping", "a+:Ping"));
        } else {
            EXPECT_THAT(first, ElementsAre("b:Grow", "b2:Grow"));
            // New listeners come after the existing ones, in the order in which they were added.
            EXPECT_THAT(Heard(), ElementsAre("b:Ping", "b2:Ping", "b+:Ping", "b2+:Ping"));
        }
    }
}

TEST_F(MessagesTest, AFailingReceiverIsReportedAndTheOthersStillHear) {
    for (SceneObject* object : {a, b}) {
        SCOPED_TRACE(object->Name());
        if (object == b) b->AddComponent<Listener>().label = "b2";
        // On b both listeners throw. The exception must not leave Send, or the test would end
        // here.
        object->Send("Fail");
        EXPECT_TRUE(log.Has(LogLevel::Error, "Listener.Fail on '" + object->Name() + "' failed: no run"));
    }
    b->Send("Ping");
    // Only the Ping entries appear, because Fail throws before it writes anything.
    EXPECT_THAT(Heard(), ElementsAre("b:Ping", "b2:Ping"));
}

TEST_F(MessagesTest, AnInternedNameIsTheSameMessageAsItsTextAndFollowsComponentChanges) {
    static const MessageName kPing("Ping");
    // The text is put together at run time, so equality depends on the characters and not on the
    // address of a literal.
    EXPECT_EQ(MessageName(std::string("Pi") + "ng"), kPing);
    EXPECT_EQ(kPing.Text(), "Ping");
    a->Send(kPing);
    a->Send("Ping");
    a->AddComponent<Listener>().label = "a2";
    a->Send(kPing);
    Destroy(a->GetComponent<Listener>());
    a->Send(kPing);  // marked for destruction: no longer a receiver
    StepFrames(1);
    a->Send(kPing);
    // Sending through a component reaches the listeners of its whole object, just as sending
    // through the object does.
    a->GetComponent<Listener>()->Send(kPing);
    // The first two sends give a:Ping each, the third reaches a and a2, and the last three reach
    // a2 alone: seven entries in all.
    EXPECT_THAT(Heard(), ElementsAre("a:Ping", "a:Ping", "a:Ping", "a2:Ping", "a2:Ping", "a2:Ping", "a2:Ping"));
    a1->SendUpwards(kPing);
    b->Broadcast(kPing, {}, SendOptions::RequireReceiver);
    // The last four entries come from the two calls above: a1, then a with its remaining listener
    // a2, then root, and finally b.
    EXPECT_THAT(std::vector(Heard().end() - 4, Heard().end()), ElementsAre("a1:Ping", "a2:Ping", "root:Ping", "b:Ping"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MessagesTest, InternedAndTextNamesInTurnEachReachTheirOperation) {
    // More names than an object remembers, by name and by text alternately: every send
    // rebuilds a route, with and without arguments, with and without receivers.
    static const MessageName kPing("Ping"), kTick("Tick"), kScore("Score"), kNobody("Nobody");
    for (int round = 0; round < 3; ++round) {
        a->Send(kPing);
        a->Send("Flag", Value(true));
        a->Send(kScore, Value(2));
        a->Send("Tick");
        a->Send(kNobody, {}, SendOptions::RequireReceiver);
        a->Send(kTick);
    }
    // One round makes five entries from six sends, since Nobody is heard by no one and leaves an
    // error instead. Three rounds give 15 entries and three errors.
    std::vector<std::string> round = {"a:Ping", "a:Flag on", "a:Score 2", "a:Tick", "a:Tick"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), round.begin(), round.end());
    EXPECT_EQ(Heard(), expected);
    EXPECT_THAT(log.Texts(), ElementsAre("Message Nobody has no receiver on 'a'", "Message Nobody has no receiver on 'a'",
                                         "Message Nobody has no receiver on 'a'"));
}

TEST_F(MessagesTest, ARouteFirstUsedWithoutAnArgumentServesOneWithAnArgumentAndObjectsOfTheSameMake) {
    static const MessageName kPing("Ping"), kScore("Score");
    a->Send(kPing);
    // Ping takes no parameter, so the value 3 is ignored and the entry looks the same as the one
    // before.
    a->Send(kPing, Value(3));  // the same route, its receivers wanted for the first time
    a1->Send(kPing);           // another object with the same components
    a1->Send(kScore, Value(4));
    EXPECT_THAT(Heard(), ElementsAre("a:Ping", "a:Ping", "a1:Ping", "a1:Score 4"));
}

TEST_F(MessagesTest, AFailingReceiverOfAnInternedNameIsReported) {
    static const MessageName kFail("Fail");
    // The exact list of texts checked below also shows that each send reports its error once and
    // no more.
    a->Send(kFail);
    a->Send(kFail);  // the route, kept, fails the same way
    EXPECT_THAT(log.Texts(), ElementsAre("Listener.Fail on 'a' failed: no run", "Listener.Fail on 'a' failed: no run"));
}

TEST_F(MessagesTest, AReceiverThatDestroysItsObjectAtOnceEndsTheDelivery) {
    // One receiver, then several: the route being walked outlives its object, and the
    // receivers after the vanished one are not called.
    for (SceneObject* object : {a1, b}) {
        SCOPED_TRACE(object->Name());
        if (object == b) b->AddComponent<Listener>().label = "b2";
        // The id is read before the message because the object is gone when Send returns, and its
        // pointer may no longer be used.
        ObjectId id = object->InstanceId();
        object->Send("Vanish");
        EXPECT_FALSE(Object::IsAlive(id));
    }
    // b2 is missing from the list: the delivery stopped once the first listener had destroyed the
    // object both were on.
    EXPECT_THAT(Heard(), ElementsAre("a1:Vanish", "b:Vanish"));
    root->Broadcast("Ping");
    // The broadcast finds neither a1 nor b in the tree any more, so just root and a answer.
    EXPECT_THAT(Heard(), ElementsAre("a1:Vanish", "b:Vanish", "root:Ping", "a:Ping"));
}

}  // namespace
}  // namespace engine::testing
