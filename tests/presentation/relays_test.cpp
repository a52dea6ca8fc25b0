/*
 * Feeds simulated touches, mouse input, physics contacts and lifecycle changes to the message
 * relays and compares the events that come out, mostly as ordered lists of lines. For pointer
 * input, the first frame lets the relays put a projector on the enabled cameras; from the next
 * frame on, queued input is cast through those cameras onto colliders and raised on the relay that
 * was hit. The fixture therefore has to run that start-up frame before any input counts. Its
 * `heard` and `indices` are filled side by side and emptied before each frame under test. Later
 * tests cover contacts, disable events and the logging of colliders under the mouse.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "presentation/collider_message_relay.h"
#include "presentation/lifecycle_message_relay.h"
#include "presentation/mouse_message_relay.h"
#include "presentation/presentation_library.h"
#include "presentation/touch_projector.h"
#include "presentation/what_is_the_mouse_hitting.h"
#include "support/library_fixture.h"

namespace velmora {
namespace {

using engine::Camera;
using engine::SceneObject;
using engine::InputEvent;
using engine::Vector2;
using engine::Vector3;
using Lines = std::vector<std::string>;

// The cameras below sit at the origin looking along +Z, orthographic with half-height
// 5 on the fixture's 1280 x 720 screen: 72 pixels per world unit, the screen's centre
// on the Z axis. The buttons are unit boxes at z = 10.
constexpr Vector2 kA{640, 360};      // button A at (0, 0, 10)
// Three world units to the right of the centre: 640 + 3 * 72 = 856.
constexpr Vector2 kB{856, 360};      // button B at (3, 0, 10)
// Three units to the left: 640 - 3 * 72 = 424.
constexpr Vector2 kEmpty{424, 360};  // nothing at (-3, 0, 10)

// Builds the scene from small helpers and records what the relays raise. Subclasses add parameters
// for the gesture table and a ready-made scene for the mouse ray.
class Relays : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override { RegisterPresentationTypes(); }
    void SetUp() override {
        LibraryTest::SetUp();
        // The input system is not part of the base fixture's world as used here, so it is added
        // before any test queues an event.
        input_ = &world().AddSubsystem<engine::InputSystem>();
        // Touch support is switched on by default; tests of the mouse switch it off, since the
        // mouse stands in for touch 0 only then.
        input_->TouchSupported(true);
    }

    // A mask of -1 has all its bits set, so by default the camera sees every layer.
    Camera& MakeCamera(const std::string& name, int32_t cullingMask = -1) {
        SceneObject& object = SceneObject::Create(name);
        Camera& cam = object.AddComponent<Camera>();
        cam.orthographic = true;
        cam.orthographicSize = 5.0f;
        cam.cullingMask = cullingMask;
        return cam;
    }
    SceneObject& Box(const std::string& name, Vector3 position, int layer = 0) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().Position(position);
        object.Layer(layer);
        object.AddComponent<engine::BoxCollider>();
        return object;
    }
    // A unit box with a relay whose seven events are written to `heard` as "A down".
    MouseMessageRelay& Button(const std::string& name, Vector3 position, int layer = 0) {
        MouseMessageRelay& relay = Box(name, position, layer).AddComponent<MouseMessageRelay>();
        Listen(relay);
        return relay;
    }
    // Kept apart from `Button` so that a test can subscribe something of its own first, or listen
    // to a relay on an object without a collider.
    void Listen(MouseMessageRelay& relay) {
        auto note = [this](const char* what) {
            return MouseMessageRelay::Relay([this, what](MouseMessageRelay* r) {
                // The index is read from the relay at the moment of the call, because the
                // projector sets it for the touch it is handling.
                heard.push_back(r->Owner().Name() + " " + what);
                indices.push_back(r->touchIndex);
            });
        };
        relay.OnDown += note("down");
        relay.OnUp += note("up");
        relay.OnUpAsButton += note("button");
        relay.OnEnter += note("enter");
        relay.OnExit += note("exit");
        relay.OnOver += note("over");
        relay.OnDrag += note("drag");
    }
    // The relays' first frame: they put projectors on the cameras, which project from
    // the next frame on.
    void Start() { StepFrames(1); }
    // Queues the events, runs one frame and answers what the relays heard in it.
    Lines Frame(std::initializer_list<InputEvent> events = {}) {
        // Both records are emptied before the step, so the result holds this frame alone. Anything
        // a test needs from an earlier frame must be saved before the next call.
        heard.clear();
        indices.clear();
        for (const auto& e : events) input_->Queue(e);
        StepFrames(1);
        // Returned as a copy, which stays valid when the next call clears `heard`.
        return heard;
    }

    static InputEvent Down(Vector2 at, int finger = 0) { return InputEvent::TouchDown(finger, at); }
    static InputEvent Move(Vector2 to, int finger = 0) { return InputEvent::TouchMove(finger, to); }
    static InputEvent Up(Vector2 at, int finger = 0) { return InputEvent::TouchUp(finger, at); }

    engine::InputSystem& input() { return *input_; }

    Lines heard;
    std::vector<int32_t> indices;  // the relayer's touchIndex at each line of `heard`

private:
    engine::InputSystem* input_ = nullptr;
};

// --- the touch-phase table ------------------------------------------------------------

struct Step {
    // Input queued together and handled in one frame, with the complete list of lines expected
    // from it. An empty event list means that the finger rests or is already up.
    std::vector<InputEvent> events;
    Lines expected;
};
struct Gesture {
    const char* name;
    std::vector<Step> steps;
};

// Lets the test framework print a failing parameter by name instead of dumping its bytes.
void PrintTo(const Gesture& g, std::ostream* os) { *os << g.name; }

class Gestures : public Relays, public ::testing::WithParamInterface<Gesture> {};

TEST_P(Gestures, RaiseTheirEventsFrameByFrame) {
    MakeCamera("Camera");
    Button("A", {0, 0, 10});
    Button("B", {3, 0, 10});
    Start();
    // Counts from the first step of the gesture; the start-up frame is not included.
    int frame = 0;
    for (const Step& step : GetParam().steps) {
        ++frame;
        heard.clear();
        // Queued by hand because `Frame` takes an initializer list, while a step holds a vector.
        for (const auto& e : step.events) input().Queue(e);
        StepFrames(1);
        EXPECT_EQ(heard, step.expected) << "frame " << frame;
    }
}

const InputEvent kDownA = InputEvent::TouchDown(0, kA);

// The order within a frame is part of the contract: down comes before over and over before enter,
// and on a slide the new button's enter precedes the old one's exit. The button event needs a
// touch that was pressed on the relay and has not left it since. Coming back to A therefore gives
// an up without it, as does sliding onto A from nothing. Lifting over nothing gives A only its
// exit, while lifting straight over B still gives A the full up, button and exit.
INSTANTIATE_TEST_SUITE_P(
    Touches, Gestures,
    ::testing::Values(
        Gesture{"TapWithoutMovement",
                {{{kDownA}, {"A down", "A over", "A enter"}},
                 {{}, {"A over"}},
                 {{}, {"A over"}},
                 {{InputEvent::TouchUp(0, kA)}, {"A up", "A button", "A exit"}},
                 {{}, {}}}},
        Gesture{"MovingWithinTheButtonKeepsThePress",
                {{{kDownA}, {"A down", "A over", "A enter"}},
                 {{InputEvent::TouchMove(0, kA + Vector2{10, 5})}, {"A over", "A drag"}},
                 {{InputEvent::TouchUp(0, kA + Vector2{10, 5})}, {"A up", "A button", "A exit"}}}},
        Gesture{"SlideFromAOntoBAndReleaseOnB",
                {{{kDownA}, {"A down", "A over", "A enter"}},
                 {{InputEvent::TouchMove(0, kB)}, {"B over", "B drag", "B enter", "A exit"}},
                 {{}, {"B over"}},
                 {{InputEvent::TouchUp(0, kB)}, {"B up", "B exit"}}}},
        Gesture{"ReleaseOverNothingAfterPressingA",
                {{{kDownA}, {"A down", "A over", "A enter"}},
                 {{InputEvent::TouchMove(0, kEmpty)}, {"A exit"}},
                 {{InputEvent::TouchUp(0, kEmpty)}, {}}}},
        Gesture{"LeaveAAndComeBackLosesTheButtonPress",
                {{{kDownA}, {"A down", "A over", "A enter"}},
                 {{InputEvent::TouchMove(0, kEmpty)}, {"A exit"}},
                 {{InputEvent::TouchMove(0, kA)}, {"A over", "A drag", "A enter"}},
                 {{InputEvent::TouchUp(0, kA)}, {"A up", "A exit"}}}},
        Gesture{"MoveOffAndLiftInOneFrame",
                {{{kDownA}, {"A down", "A over", "A enter"}},
                 {{InputEvent::TouchUp(0, kEmpty)}, {"A exit"}},
                 {{}, {}}}},
        Gesture{"CancelledOnTheButtonStillCountsAsAPress",
                {{{kDownA}, {"A down", "A over", "A enter"}},
                 {{InputEvent::TouchCancel(0)}, {"A up", "A button", "A exit"}}}},
        Gesture{"PressedOverNothingThenSlidOntoA",
                {{{InputEvent::TouchDown(0, kEmpty)}, {}},
                 {{InputEvent::TouchMove(0, kA)}, {"A over", "A drag", "A enter"}},
                 {{InputEvent::TouchUp(0, kA)}, {"A up", "A exit"}}}},
        Gesture{"EndedStraightOntoBFromAReportsOnA",
                // The up goes to the relay the touch was over, not the one under it now.
                {{{kDownA}, {"A down", "A over", "A enter"}},
                 {{InputEvent::TouchUp(0, kB)}, {"A up", "A button", "A exit"}}}}),
    [](const ::testing::TestParamInfo<Gesture>& info) { return std::string(info.param.name); });

TEST_F(Relays, TheMouseActsAsTouchZeroWithoutTouchSupport) {
    input().TouchSupported(false);
    MakeCamera("Camera");
    Button("A", {0, 0, 10});
    Start();
    // The position and the button arrive in the same frame, and the press already uses the new
    // position.
    EXPECT_EQ(Frame({InputEvent::MouseMove(kA), InputEvent::KeyDown(engine::KeyCode::MouseLeft)}),
              (Lines{"A down", "A over", "A enter"}));
    EXPECT_EQ(Frame({InputEvent::KeyUp(engine::KeyCode::MouseLeft)}), (Lines{"A up", "A button", "A exit"}));
}

// --- cameras, layers and touch slots --------------------------------------------------

TEST_F(Relays, TwoCamerasRaiseEveryEventTwice) {
    // Each camera has its own projector with its own touch slots, so the full sequence runs once
    // for each. A handler on a button seen by two cameras is called twice for one tap.
    MakeCamera("Front");
    Camera& behind = MakeCamera("Behind");
    behind.Owner().GetTransform().Position({0, 0, -20});  // same view, from further back
    Button("A", {0, 0, 10});

    Start();
    EXPECT_EQ(Frame({Down(kA)}), (Lines{"A down", "A over", "A enter", "A down", "A over", "A enter"}));
    EXPECT_EQ(Frame(), (Lines{"A over", "A over"}));
    EXPECT_EQ(Frame({Up(kA)}), (Lines{"A up", "A button", "A exit", "A up", "A button", "A exit"}));
}

TEST_F(Relays, OnlyLayersInTheCullingMaskTakenAtCreationAreHit) {
    // Clears bits 8 and 9 of a full mask, which hides the layers of `Hidden` and `Glass` from this
    // camera.
    Camera& cam = MakeCamera("Camera", ~(1 << 8) & ~(1 << 9));
    Button("Hidden", {3, 0, 10}, 8);
    Button("A", {0, 0, 10});
    Box("Glass", {0, 0, 5}, 9);  // in front of A, on a layer the camera does not draw
    Start();
    // The projector took the mask in the start-up frame, so widening it now must make neither box
    // hittable.
    cam.cullingMask = -1;  // later changes of the camera's mask are not followed

    EXPECT_EQ(Frame({Down(kB)}), Lines{});
    EXPECT_EQ(Frame({Up(kB)}), Lines{});
    // Glass stands nearer than A on the same line. The press gets through to A because the cast
    // skips the glass's layer altogether, not because the relay is looked for behind it.
    EXPECT_EQ(Frame({Down(kA)}), (Lines{"A down", "A over", "A enter"}));
}

TEST_F(Relays, TheNearestHitDecidesAndAColliderWithoutRelayHidesTheButton) {
    MakeCamera("Camera");
    Button("A", {0, 0, 10});
    SceneObject& wall = Box("Wall", {0, 0, 5});
    Start();
    // The wall is the nearest hit and has no relay, so the touch counts as being over nothing,
    // even with a button right behind it.
    EXPECT_EQ(Frame({Down(kA)}), Lines{});
    engine::Destroy(wall);
    // The wall goes away at the end of this frame, so the cast still meets it here. The finger
    // stays down all the while.
    Frame();
    // A move of one pixel is enough for a drag. There is no down, since the press landed on the
    // wall.
    EXPECT_EQ(Frame({Move(kA + Vector2{1, 0})}), (Lines{"A over", "A drag", "A enter"}));
}

TEST_F(Relays, TouchesBeyondTheTwentiethAreIgnored) {
    MakeCamera("Camera");
    Button("A", {0, 0, 10});
    Button("B", {3, 0, 10});
    Start();
    // Fingers 0 to 18 fill the first nineteen slots over empty space, leaving exactly one slot for
    // the finger on B.
    for (int finger = 0; finger < 19; ++finger) input().Queue(Down(kEmpty, finger));
    input().Queue(Down(kB, 19));  // touch index 19, the last slot
    input().Queue(Down(kA, 20));  // touch index 20
    ASSERT_EQ(Frame(), (Lines{"B down", "B over", "B enter"}));
    EXPECT_EQ(indices, (std::vector<int32_t>{19, 19, 19}));
    // The input system itself tracks all 21 touches; the limit of 20 belongs to the projector.
    EXPECT_EQ(engine::Input::TouchCount(), 21);
    // Lifting the ignored finger raises nothing on A, and B's touch carries on undisturbed.
    EXPECT_EQ(Frame({Up(kA, 20)}), Lines{"B over"});
}

TEST_F(Relays, AButtonWhoseColliderIsOnAChildHearsThroughTheChildsRelay) {
    MakeCamera("Camera");
    SceneObject& button = SceneObject::Create("Button");
    button.AddComponent<MouseMessageRelay>();  // not on the collider's object: never hit
    SceneObject& face = Box("Face", {0, 0, 10});
    // With true the face keeps its world position, so it stays under the screen's centre.
    face.GetTransform().SetParent(&button.GetTransform(), true);
    Listen(*button.GetComponent<MouseMessageRelay>());
    MouseMessageRelay& relay = face.AddComponent<MouseMessageRelay>();
    std::vector<MouseMessageRelay*> relayers;
    // Subscribed directly rather than through `Listen`, so that `heard` holds lines of the
    // parent's relay alone and has to stay empty.
    relay.OnUpAsButton += MouseMessageRelay::Relay([&](MouseMessageRelay* r) {
        relayers.push_back(r);
        indices.push_back(r->touchIndex);
    });

    Start();
    EXPECT_EQ(Frame({Down(kEmpty, 0), Down(kA, 1)}), Lines{});  // the parent's relay hears nothing
    EXPECT_EQ(Frame({Up(kA, 1)}), Lines{});
    ASSERT_EQ(relayers, std::vector<MouseMessageRelay*>{&relay});
    // The index is 1 because finger 0 is resting on empty space. `Frame` clears this list as it
    // starts, so the value comes from the lifting frame.
    EXPECT_EQ(indices, std::vector<int32_t>{1});
}

// --- relays that go away, subscribers that fail ---------------------------------------

TEST_F(Relays, ADestroyedRelayInASlotGetsNoCallsAndAMissKeepsTheSlot) {
    MakeCamera("Camera");
    MouseMessageRelay& a = Button("A", {0, 0, 10});
    Button("B", {3, 0, 10});
    // Pressed, A goes away at the end of the frame: the slot still names it.
    a.OnDown += MouseMessageRelay::Relay([](MouseMessageRelay* r) { engine::Destroy(r->Owner()); });
    Start();
    // The handler asks for destruction during the down event, yet over and enter still arrive,
    // because the object lives until the end of the frame.
    EXPECT_EQ(Frame({Down(kA)}), (Lines{"A down", "A over", "A enter"}));

    // The touch has left A, but A no longer exists, so no exit can be raised.
    EXPECT_EQ(Frame({Move(kEmpty)}), Lines{});
    auto* projector = SceneObject::Find("Camera")->GetComponent<TouchProjector>();
    ASSERT_NE(projector, nullptr);
    // The slots are not public, so they are reached through the registry by name and address. The
    // cast below has to match the field's declared type exactly; nothing checks it.
    const engine::Field* slots = engine::TypeOf<TouchProjector>().FindField("lastRelays");
    ASSERT_NE(slots, nullptr);
    const auto& lastRelays = *static_cast<const std::vector<engine::Ref<MouseMessageRelay>>*>(
        slots->Address(static_cast<void*>(projector)));
    EXPECT_NE(lastRelays.at(0).Id(), 0u) << "a miss leaves a slot of a destroyed relay as it is";
    // A non-zero id together with an empty reference marks a relay that was there and is now gone,
    // as opposed to a slot that was never filled.
    EXPECT_TRUE(lastRelays.at(0).IsEmpty());

    // Coming from a dead relay counts as coming from elsewhere: no button press on B.
    EXPECT_EQ(Frame({Move(kB)}), (Lines{"B over", "B drag", "B enter"}));
    EXPECT_EQ(Frame({Up(kB)}), (Lines{"B up", "B exit"}));
    // Lifting the finger does clear the slot, which leaves no id behind for the next touch.
    EXPECT_EQ(lastRelays.at(0).Id(), 0u);
}

TEST_F(Relays, AFailingSubscriberEndsTheProjectorsStepForThatFrame) {
    MakeCamera("Camera");
    MouseMessageRelay& a = Box("A", {0, 0, 10}).AddComponent<MouseMessageRelay>();
    // Subscribed before the recorder, so it throws before "A down" can be noted.
    a.OnDown += MouseMessageRelay::Relay([](MouseMessageRelay*) { throw std::runtime_error("button jammed"); });
    Listen(a);
    Button("B", {3, 0, 10});

    Start();
    // The exception ends the whole step and not just A's event: the second touch, which is on B,
    // hears nothing in this frame either.
    EXPECT_EQ(Frame({Down(kA, 0), Down(kB, 1)}), Lines{});
    EXPECT_TRUE(log.Contains("button jammed"));
    // The next frame runs as usual: both touches are stationary on their relays.
    EXPECT_EQ(Frame(), (Lines{"A over", "B over"}));
}

TEST_F(Relays, ARelayPutsAProjectorOnEveryCameraWhenItStarts) {
    Camera& one = MakeCamera("One");
    Camera& two = MakeCamera("Two");
    // Given its projector in advance, to show that the starting relay adds no second one.
    one.Owner().AddComponent<TouchProjector>();
    Camera& off = MakeCamera("Off");
    off.Enabled(false);
    Box("A", {0, 0, 10}).AddComponent<MouseMessageRelay>();
    // Adding the relay does nothing to the cameras yet; the projectors appear when it starts in
    // the first frame.
    EXPECT_EQ(two.GetComponent<TouchProjector>(), nullptr);

    Frame();
    EXPECT_EQ(one.Owner().GetComponents<TouchProjector>().size(), 1u);
    EXPECT_EQ(two.Owner().GetComponents<TouchProjector>().size(), 1u);
    EXPECT_EQ(off.GetComponent<TouchProjector>(), nullptr);

    // A camera made later is covered by the next relay that starts.
    Camera& late = MakeCamera("Late");
    Frame();
    // The relay already running does not look for cameras again, so the late one has to wait until
    // B starts.
    EXPECT_EQ(late.GetComponent<TouchProjector>(), nullptr);
    Button("B", {3, 0, 10});
    Frame();
    EXPECT_NE(late.GetComponent<TouchProjector>(), nullptr);
}

TEST_F(Relays, AProjectorWithoutACameraSaysSoAndProjectsNothing) {
    Button("A", {0, 0, 10});
    SceneObject& stray = SceneObject::Create("Stray");
    stray.AddComponent<TouchProjector>();
    // The error comes as soon as the component is added, before any frame has run.
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "TouchProjector on 'Stray' has no camera on its object: it projects no touches"));
    Start();
    // There is no camera at all in this scene, so the press over A must pass without an event or a
    // crash.
    EXPECT_EQ(Frame({Down(kA)}), Lines{});
}

TEST_F(Relays, TheRegistryDescribesTheRelaysFields) {
    const engine::Type& relay = engine::TypeOf<MouseMessageRelay>();
    ASSERT_NE(relay.FindField("allowMultitouch"), nullptr);
    ASSERT_NE(relay.FindField("touchIndex"), nullptr);
    EXPECT_TRUE(relay.FindField("touchIndex")->IsPublic());

    const engine::Type& projector = engine::TypeOf<TouchProjector>();
    for (const char* name : {"touchBuffer", "lastRelays", "buttonTracker", "castMask", "myCam"}) {
        const engine::Field* f = projector.FindField(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_FALSE(f->IsPublic()) << name;
        // Only the buffer size is shared by all projectors; the remaining fields belong to each
        // instance.
        EXPECT_EQ(f->IsStatic(), std::string(name) == "touchBuffer") << name;
    }
    // A static field needs no object, hence the null instance.
    EXPECT_EQ(projector.FindField("touchBuffer")->Get(nullptr, projector).As<int32_t>(), 20);
    const engine::Field* from = engine::TypeOf<WhatIsTheMouseHitting>().FindField("from");
    ASSERT_NE(from, nullptr);
    EXPECT_TRUE(from->IsPublic());
    EXPECT_NE(engine::Registry::Find("ColliderMessageRelay"), nullptr);
    EXPECT_NE(engine::Registry::Find("LifecycleMessageRelay"), nullptr);
}

// --- collisions and triggers ----------------------------------------------------------

TEST_F(Relays, ColliderRelayReRaisesContactsAndTriggers) {
    // The gate is a trigger reaching from z = 1.75 to 2.25, and the wall is solid with its near
    // face at 4.75. The ball flies along z from the origin, so it passes through the first and is
    // held by the second.
    SceneObject& gate = Box("Gate", {0, 0, 2});
    gate.GetComponent<engine::BoxCollider>()->isTrigger = true;
    gate.GetComponent<engine::BoxCollider>()->size = {2, 2, 0.5f};
    Box("Wall", {0, 0, 5}).GetComponent<engine::BoxCollider>()->size = {4, 4, 0.5f};
    SceneObject& ball = SceneObject::Create("Ball");
    ball.AddComponent<engine::SphereCollider>().radius = 0.1f;
    engine::RigidBody& rb = ball.AddComponent<engine::RigidBody>();
    // Gravity is off so that the ball keeps to the z axis and meets both boxes.
    rb.useGravity = false;
    ColliderMessageRelay& relay = ball.AddComponent<ColliderMessageRelay>();

    Lines lines;
    bool relayerRight = true;
    auto contact = [&](const char* what) {
        return ColliderMessageRelay::CollisionRelay([&, what](ColliderMessageRelay* cmr, const engine::Collision& col) {
            // Gathers the check over all calls into one flag, so a single event with the wrong
            // relay fails the test at the end.
            relayerRight = relayerRight && cmr == &relay;
            lines.push_back(std::string(what) + " " + col.sceneObject()->Name());
        });
    };
    auto trigger = [&](const char* what) {
        return ColliderMessageRelay::ColliderRelay([&, what](ColliderMessageRelay* cmr, engine::Collider& col) {
            relayerRight = relayerRight && cmr == &relay;
            lines.push_back(std::string(what) + " " + col.Owner().Name());
        });
    };
    relay.onCollisionEnter() += contact("begin");
    relay.onCollisionStay() += contact("stay");
    relay.onCollisionExit() += contact("end");
    relay.onTriggerEnter() += trigger("enter");
    relay.onTriggerStay() += trigger("inside");
    relay.onTriggerExit() += trigger("leave");

    rb.Velocity({0, 0, 10});
    StepFrames(30, engine::Time::kFixedDeltaTime);
    // Moving the body ends the contact with the wall; the two steps after it give the exit event
    // time to arrive.
    rb.Position({0, 0, -3});  // moved away by code
    StepFrames(2, engine::Time::kFixedDeltaTime);

    // Runs of equal lines collapse: "stay Wall" x5 -> "stay Wall*".
    Lines runs;
    for (const auto& l : lines) {
        // The first repeat adds the star and later ones match the starred form, so "stay", "stay",
        // "stay" becomes "stay*". The number of physics steps in contact thus does not matter, but
        // there must be at least two for a star to appear.
        if (!runs.empty() && (runs.back() == l || runs.back() == l + "*")) {
            if (runs.back() == l) runs.back() += "*";
            continue;
        }
        runs.push_back(l);
    }
    EXPECT_EQ(runs, (Lines{"enter Gate", "inside Gate*", "leave Gate", "begin Wall", "stay Wall*", "end Wall"}));
    EXPECT_TRUE(relayerRight);
}

// --- disable events -------------------------------------------------------------------

TEST_F(Relays, LifecycleRelayRaisesOnDisableDeactivateAndDestroy) {
    SceneObject& object = SceneObject::Create("Panel");
    LifecycleMessageRelay& relay = object.AddComponent<LifecycleMessageRelay>();
    std::vector<LifecycleMessageRelay*> calls;
    const LifecycleMessageRelay::Relay note([&](LifecycleMessageRelay* umr) { calls.push_back(umr); });
    relay.onDisable() += note;

    // The event is raised at once, inside the call, without waiting for a frame.
    relay.Enabled(false);
    EXPECT_EQ(calls.size(), 1u);
    // The event marks the change from enabled to disabled, so deactivating the object around a
    // relay that is already off adds nothing.
    object.SetActive(false);  // already disabled: no transition
    EXPECT_EQ(calls.size(), 1u);
    relay.Enabled(true);
    object.SetActive(true);
    EXPECT_EQ(calls.size(), 1u);

    object.SetActive(false);
    EXPECT_EQ(calls.size(), 2u);
    // Active again, so that the destruction below is a real change from enabled to disabled and
    // gives the third call.
    object.SetActive(true);

    engine::Destroy(object);
    EXPECT_EQ(calls.size(), 2u);  // destruction waits for the end of the frame
    StepFrames(1);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls, (std::vector<LifecycleMessageRelay*>{&relay, &relay, &relay}));
}

TEST_F(Relays, LifecycleRelayStopsCallingAnUnsubscribedCallback) {
    LifecycleMessageRelay& relay = SceneObject::Create("Panel").AddComponent<LifecycleMessageRelay>();
    int calls = 0;
    const LifecycleMessageRelay::Relay note([&](LifecycleMessageRelay*) { ++calls; });
    relay.onDisable() += note;
    // Removing takes the very callback object that was added, which is why it is kept in `note`.
    relay.onDisable() -= note;
    relay.Enabled(false);
    EXPECT_EQ(calls, 0);
}

// --- the mouse-ray diagnostic ---------------------------------------------------------

class MouseRay : public Relays {
protected:
    void SetUp() override {
        Relays::SetUp();
        input().TouchSupported(false);
        MakeCamera("Camera");
        // The boxes are made out of distance order, so the expected Near, Middle, Far can only
        // come from sorting the hits along the ray.
        Box("Far", {0, 0, 20});
        Box("Near", {0, 0, 10}).AddComponent<MouseMessageRelay>();
        Box("Middle", {0, 0, 15});
        // Stands between Near and Middle on the layer that raycasts skip, so it must be absent
        // from every list.
        Box("Unseen", {0, 0, 12}, engine::Physics::kIgnoreRaycastLayer);
        Box("Aside", {3, 0, 10});
        diagnostic = &SceneObject::Create("Diagnostic").AddComponent<WhatIsTheMouseHitting>();
    }
    // Filters by level and keeps the order of logging, so a warning cannot disturb the comparison.
    Lines Infos() {
        Lines out;
        for (const auto& l : log.Lines())
            if (l.level == engine::LogLevel::Info) out.push_back(l.text);
        return out;
    }
    WhatIsTheMouseHitting* diagnostic = nullptr;
};

TEST_F(MouseRay, LogsEveryColliderAlongTheRayOnlyInTheFrameOfTheClick) {
    Frame({InputEvent::MouseMove(kA)});
    EXPECT_TRUE(Infos().empty());

    Frame({InputEvent::KeyDown(engine::KeyCode::MouseLeft)});
    EXPECT_EQ(Infos(), (Lines{"Mouse ray hits Near", "Mouse ray hits Middle", "Mouse ray hits Far"}));
    // `from` was left empty; the click fills it with the main camera.
    EXPECT_EQ(diagnostic->from.Get(), Camera::Main());

    log.Clear();
    // The button is still held in this frame and released in the next. Neither logs anything, and
    // nor does moving the mouse with the button up.
    Frame();
    Frame({InputEvent::KeyUp(engine::KeyCode::MouseLeft)});
    Frame({InputEvent::MouseMove(kB)});
    EXPECT_TRUE(Infos().empty());
    Frame({InputEvent::KeyDown(engine::KeyCode::MouseLeft)});
    EXPECT_EQ(Infos(), Lines{"Mouse ray hits Aside"});
}

TEST_F(MouseRay, CastsFromTheChosenCamera) {
    Camera& up = MakeCamera("Up");
    up.Owner().GetTransform().Position({0, 100, 0});  // looks past everything
    diagnostic->from = &up;
    Frame({InputEvent::MouseMove(kA), InputEvent::KeyDown(engine::KeyCode::MouseLeft)});
    EXPECT_TRUE(Infos().empty());
    // A camera that was chosen is kept even when its ray hits nothing.
    EXPECT_EQ(diagnostic->from.Get(), &up);

    engine::Destroy(up.Owner());
    // The release is needed so that the next key down counts as a new click. The frame also
    // completes the destruction of the camera.
    Frame({InputEvent::KeyUp(engine::KeyCode::MouseLeft)});
    Frame({InputEvent::KeyDown(engine::KeyCode::MouseLeft)});
    EXPECT_EQ(Infos().size(), 3u);  // a destroyed camera gives way to the main one
    EXPECT_EQ(diagnostic->from.Get(), Camera::Main());
}

TEST_F(MouseRay, WithoutAnyCameraItWarnsAndCastsNothing) {
    engine::Destroy(SceneObject::Find("Camera"));
    // Lets the destruction take effect, so that the click happens with no camera left.
    Frame();
    Frame({InputEvent::MouseMove(kA), InputEvent::KeyDown(engine::KeyCode::MouseLeft)});
    EXPECT_TRUE(Infos().empty());
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                        "WhatIsTheMouseHitting on 'Diagnostic': no camera to cast the mouse ray from"));
}

}  // namespace
}  // namespace velmora
