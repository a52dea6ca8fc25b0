// The per-frame snapshot: key edges, the one-change-per-frame rule, mouse buttons, the
// mouse acting as touch 0, fingers, axes and typed text.

#include <gmock/gmock.h>

#include <vector>

#include "input_fixture.h"
#include "engine/base/errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_file.h"
#include "engine/core/script.h"
#include "engine/reflect/registry.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using Kind = InputEvent::Kind;

// Notes, from its per-frame hook, the frames in which Space went down and up.
class SpaceWatcher : public Script {
public:
    // Holds one entry per frame in which the edge was seen, so an edge reported in two frames
    // would show up as an extra element and fail the exact match in the test.
    std::vector<int64_t> downFrames, upFrames;

protected:
    void OnUpdate() override {
        if (Input::GetKeyDown(KeyCode::Space)) downFrames.push_back(Time::FrameCount());
        if (Input::GetKeyUp(KeyCode::Space)) upFrames.push_back(Time::FrameCount());
    }
};

class KeysTest : public InputTest {
protected:
    // Registers the component with the reflection registry and names Script as its base. The test
    // fixtures here that define their own script types do this in the same hook.
    void RegisterTypes() override { ReflectComponent<SpaceWatcher>("SpaceWatcher").Base<Script>(); }
};

TEST_F(KeysTest, EdgesLastExactlyOneFrameAndHeldLastsUntilRelease) {
    Frame({InputEvent::KeyDown(KeyCode::Space)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::AnyKeyDown());
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    // No events are queued, so whatever is still true comes from state carried over: the held key
    // stays, while both edges and AnyKeyDown are cleared by the new snapshot.
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::AnyKey());
    EXPECT_FALSE(Input::AnyKeyDown());

    Frame({InputEvent::KeyUp(KeyCode::Space)});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::AnyKey());

    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(KeysTest, ComponentsSeeEachEdgeInOneFrame) {
    auto& watcher = SceneObject::Create("Watcher").AddComponent<SpaceWatcher>();
    // The watcher exists before the first frame, so the frame numbers it notes match the numbers
    // on the right: the press is queued before frame 2 and the release before frame 4.
    Frame();                                         // 1
    Frame({InputEvent::KeyDown(KeyCode::Space)});    // 2
    Frame();                                         // 3
    Frame({InputEvent::KeyUp(KeyCode::Space)});      // 4
    Frame();                                         // 5
    EXPECT_THAT(watcher.downFrames, ElementsAre(2));
    EXPECT_THAT(watcher.upFrames, ElementsAre(4));
}

TEST_F(KeysTest, ASecondChangeInOneFrameWaitsForTheNextWithEverythingAfterIt) {
    // A press and release between two frames: the key is seen held for one frame.
    Frame({InputEvent::KeyDown(KeyCode::A), InputEvent::KeyUp(KeyCode::A), InputEvent::Text("a"),
           InputEvent::KeyDown(KeyCode::B)});
    // The press is the first change of A this frame and is taken. The release would be a second
    // change of the same key, so intake stops there, leaving A both down and held.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::TypedText(), "");           // queued after the release: waits too
    EXPECT_FALSE(Input::GetKey(KeyCode::B));
    // The three left are the release of A, the text and the press of B. The last two conflict with
    // nothing, but they wait all the same so that events keep the order they were queued in.
    EXPECT_EQ(input().QueuedCount(), 3u);

    // Nothing new is queued, yet the backlog drains in one go: A's release and B's press are
    // changes of different keys, so neither makes the other wait.
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_EQ(Input::TypedText(), "a");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));

    // Release then press again: down again one frame later.
    Frame({InputEvent::KeyUp(KeyCode::B), InputEvent::KeyDown(KeyCode::B)});
    // B was still held from the frame before, so its release is the first change here and the new
    // press is the one that waits.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::B));
    EXPECT_FALSE(Input::GetKey(KeyCode::B));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
}

TEST_F(KeysTest, RepeatsAndStrayReleasesChangeNothing) {
    // Only an event that alters a key's state counts as a change. The second press of W finds it
    // already held and the release of S finds it already up, so both are consumed without delaying
    // the queue, which ends empty.
    Frame({InputEvent::KeyDown(KeyCode::W), InputEvent::KeyDown(KeyCode::W), InputEvent::KeyUp(KeyCode::S)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::S));
    EXPECT_EQ(input().QueuedCount(), 0u);
    // A repeat that arrives in a later frame gives no new edge either; the key simply stays held.
    Frame({InputEvent::KeyDown(KeyCode::W)});
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
}

TEST_F(KeysTest, UnnamedKeyValuesAreNeverHeld) {
    // One value lies below the enum and one far above it. Both events must be dropped, and asking
    // about such a value answers false instead of failing.
    Frame({InputEvent::KeyDown(static_cast<KeyCode>(-5)), InputEvent::KeyDown(static_cast<KeyCode>(5000))});
    EXPECT_FALSE(Input::AnyKey());
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(5000)));
}

TEST_F(KeysTest, MouseButtonsAreKeys) {
    Frame({InputEvent::KeyDown(KeyCode::MouseRight)});
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetKey(KeyCode::MouseRight));
    EXPECT_TRUE(Input::AnyKey());
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame({InputEvent::KeyUp(KeyCode::MouseRight)});
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

TEST_F(KeysTest, MouseButtonNumbersOutsideTheRangeRaise) {
    // Valid buttons are 0 to 6, so -1 and 7 are the nearest values outside on either side. All
    // three queries check the range themselves.
    for (int button : {-1, 7, 100}) {
        EXPECT_THROW(Input::GetMouseButton(button), IndexOutOfRange) << button;
        EXPECT_THROW(Input::GetMouseButtonDown(button), IndexOutOfRange) << button;
        EXPECT_THROW(Input::GetMouseButtonUp(button), IndexOutOfRange) << button;
    }
    // EXPECT_THROW cannot look at the message, so the exception is caught by hand. That button 7
    // throws at all is already proven by the loop above.
    try {
        Input::GetMouseButton(7);
    } catch (const IndexOutOfRange& e) {
        EXPECT_STREQ(e.what(), "Input.GetMouseButton: mouse button 7 does not exist (buttons are 0 to 6)");
    }
}

// --- touches --------------------------------------------------------------------

struct TouchState {
    // When this is 0 the other three fields are ignored, so steps without a touch may fill them
    // with anything.
    int count;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

// The frame number goes into each message because every step fails on the same source lines. The
// ASSERT leaves only this helper, so a caller's loop goes on to its next step.
void ExpectOneTouch(const TouchState& expected, int frame) {
    ASSERT_EQ(Input::TouchCount(), expected.count) << "frame " << frame;
    // With no touches GetTouch(0) would raise IndexOutOfRange, so there is nothing further to
    // compare.
    if (expected.count == 0) return;
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0) << "frame " << frame;
    EXPECT_EQ(t.phase, expected.phase) << "frame " << frame;
    EXPECT_EQ(t.position, expected.position) << "frame " << frame;
    EXPECT_EQ(t.deltaPosition, expected.delta) << "frame " << frame;
}

using TouchesTest = InputTest;

TEST_F(TouchesTest, PrimaryMouseButtonActsAsTouchZero) {
    struct Step {
        std::vector<InputEvent> events;
        TouchState expected;
    };
    // The steps run in order in one world, each building on the pointer left by the one before.
    // Several moves in a frame add up to one delta: 100,100 to 104,100 to 110,105 gives 10,5. A
    // move to the same place counts as Stationary, and the Ended frame still carries its own
    // movement, 110 to 120, before the touch disappears.
    const std::vector<Step> steps = {
        {{InputEvent::MouseMove({100, 100}), InputEvent::KeyDown(KeyCode::MouseLeft)},
         {1, TouchPhase::Began, {100, 100}, {0, 0}}},
        {{}, {1, TouchPhase::Stationary, {100, 100}, {0, 0}}},
        {{InputEvent::MouseMove({104, 100}), InputEvent::MouseMove({110, 105})},
         {1, TouchPhase::Moved, {110, 105}, {10, 5}}},
        {{InputEvent::MouseMove({110, 105})}, {1, TouchPhase::Stationary, {110, 105}, {0, 0}}},
        {{InputEvent::MouseMove({120, 105}), InputEvent::KeyUp(KeyCode::MouseLeft)},
         {1, TouchPhase::Ended, {120, 105}, {10, 0}}},
        {{}, {0, TouchPhase::Began, {}, {}}},
        {{InputEvent::MouseMove({50, 50})}, {0, TouchPhase::Began, {}, {}}},  // moving without a press
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        // Frame() takes only a braced list, so a vector of events has to be queued one at a time
        // before stepping.
        for (const auto& e : steps[i].events) input().Queue(e);
        StepFrames(1);
        ExpectOneTouch(steps[i].expected, static_cast<int>(i + 1));
    }
}

TEST_F(TouchesTest, AQuickClickBeginsInOneFrameAndEndsInTheNext) {
    // Press and release are two changes of one key, so the release waits a frame. That is what
    // lets a click shorter than a frame show both a Began and an Ended touch.
    Frame({InputEvent::MouseMove({5, 6}), InputEvent::KeyDown(KeyCode::MouseLeft), InputEvent::KeyUp(KeyCode::MouseLeft)});
    ExpectOneTouch({1, TouchPhase::Began, {5, 6}, {0, 0}}, 1);
    Frame();
    ExpectOneTouch({1, TouchPhase::Ended, {5, 6}, {0, 0}}, 2);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(TouchesTest, OtherButtonsAndTouchDevicesMakeNoStandInTouch) {
    Frame({InputEvent::KeyDown(KeyCode::MouseRight)});
    EXPECT_EQ(Input::TouchCount(), 0);
    // Once touch is supported the left button no longer produces touch 0, though it still reads as
    // a mouse button. Otherwise a device with both could report one press twice.
    Input::TouchSupported(true);
    Frame({InputEvent::KeyDown(KeyCode::MouseLeft)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(TouchesTest, FingersTakeTheLowestFreeIdAndEndOrCancel) {
    Input::TouchSupported(true);
    // The device's own ids, 9001 and 42, do not reach the reader. Fingers get small ids in the
    // order they land, here 0 and 1.
    Frame({InputEvent::TouchDown(9001, {10, 10}), InputEvent::TouchDown(42, {20, 20})});
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    // A lifted finger stays in the list for the frame of its release, with its final movement: 10
    // to 12 gives a delta of 2,0.
    Frame({InputEvent::TouchUp(9001, {12, 10}), InputEvent::TouchMove(42, {25, 20})});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(2, 0));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);

    // Id 0 is free again once its touch is gone.
    Frame({InputEvent::TouchDown(7, {30, 30}), InputEvent::TouchCancel(42)});
    // Position in the list and fingerId are separate things. The older finger, 42, has moved up to
    // index 0 but keeps id 1, while the new finger sits at index 1 with the freed id 0. Code that
    // follows a finger across frames must go by fingerId.
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    // The cancelled touch is dropped after its one frame, leaving only the finger that landed
    // last. Index 1 is therefore just past the end.
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_THROW(Input::GetTouch(1), IndexOutOfRange);
    EXPECT_THROW(Input::GetTouch(-1), IndexOutOfRange);
}

// --- axes -----------------------------------------------------------------------

using AxesTest = InputTest;

TEST_F(AxesTest, RawMovementAxesFollowTheHeldKeys) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel out, so A with D gives 0, while two keys for the same direction do not
    // add up: Right with D gives 1, not 2.
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{KeyCode::Right}, 1, 0},
        {{KeyCode::D}, 1, 0},
        {{KeyCode::Left}, -1, 0},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::A, KeyCode::D}, 0, 0},
        {{KeyCode::Right, KeyCode::D}, 1, 0},
        {{KeyCode::Up}, 0, 1},
        {{KeyCode::W}, 0, 1},
        {{KeyCode::S}, 0, -1},
        {{KeyCode::Down, KeyCode::Left}, -1, -1},
    };
    for (const auto& c : cases) {
        for (KeyCode k : c.held) input().Queue(InputEvent::KeyDown(k));
        StepFrames(1);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal) << ::testing::PrintToString(c.held);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical) << ::testing::PrintToString(c.held);
        // Releasing the keys and running a frame leaves nothing held, so one case cannot leak into
        // the next.
        for (KeyCode k : c.held) input().Queue(InputEvent::KeyUp(k));
        StepFrames(1);
    }
}

TEST_F(AxesTest, SmoothedAxisMovesTowardsTheRawValueAtAFixedRatePerSecond) {
    // The axis moves 3 units per second, so 0.1 s brings it from 0 to 0.3 and the next 0.1 s to
    // 0.6.
    Frame({InputEvent::KeyDown(KeyCode::Right)}, 0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    Frame({}, 0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-5f);
    // A step of 0.25 s would add 0.75 and reach 1.35; the value stops at the raw 1. The exact
    // comparison holds because it lands on the target itself.
    Frame({}, 0.25f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);  // never past the raw value
    // Right and Left are different keys, so both changes land in this frame. The raw axis flips to
    // -1 at once, while the smoothed one only starts back from 1: 1 - 0.3 = 0.7, with no jump to
    // zero on the change of direction.
    Frame({InputEvent::KeyUp(KeyCode::Right), InputEvent::KeyDown(KeyCode::Left)}, 0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.7f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // Real time drives it: a frozen game still moves its axes.
    world().TimeScale(0.0f);
    // One real second allows a move of 3 units, more than the 1.7 between 0.7 and -1, so the axis
    // arrives exactly. Driven by scaled time it would have stayed at 0.7.
    Frame({}, 1.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(AxesTest, MouseAxesAreThisFramesMovementInTenthsOfAPixel) {
    // Puts the pointer at a known place first, so that the next frame's movement is measured from
    // 100,100.
    Frame({InputEvent::MouseMove({100, 100})});
    // Both moves count as one: x goes from 100 to 130 and y from 100 to 80, and a tenth of that is
    // 3 and -2. The scroll of 2 becomes 0.2 on its axis but stays 2 in MouseScrollDelta.
    Frame({InputEvent::MouseMove({120, 90}), InputEvent::MouseMove({130, 80}), InputEvent::Scroll({0, 2})});
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 2));
    EXPECT_EQ(Input::MousePosition(), Vector2(130, 80));
    // Movement and scroll belong to a single frame and fall back to zero, whereas the position is
    // state and stays.
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(Input::MousePosition(), Vector2(130, 80));
}

TEST_F(AxesTest, UnknownAxisAnswersZeroAndIsReportedOncePerName) {
    Frame({InputEvent::KeyDown(KeyCode::Space)});
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("horizontal"), 0.0f);  // names are case-sensitive
    Frame();
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    // "Jump" was asked for three times, through both functions and across two frames, yet appears
    // once. The whole log is compared, so any other message would fail the test as well.
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "Input: there is no axis named \"Jump\" (the axes are Horizontal, Vertical, Mouse X, Mouse Y and Mouse ScrollWheel)",
                  "Input: there is no axis named \"horizontal\" (the axes are Horizontal, Vertical, Mouse X, Mouse Y and Mouse ScrollWheel)"}));
    EXPECT_TRUE(log.Has(LogLevel::Error, log.Texts()[0]));
}

// --- text -------------------------------------------------------------------

TEST_F(InputTest, TypedTextIsThisFramesCharactersInOrder) {
    // The three pieces are joined in queue order. The middle one is a two-byte UTF-8 character,
    // which must come through byte for byte, and the newline is kept as text.
    Frame({InputEvent::Text("ab"), InputEvent::Text("\xC3\xA9"), InputEvent::Text("\n")});
    EXPECT_EQ(Input::TypedText(), "ab\xC3\xA9\n");
    Frame();
    EXPECT_EQ(Input::TypedText(), "");
}

using NoInputSystemTest = EngineTest;

// The fixture is the plain EngineTest, so no InputSystem is added here. Queries then fall back to
// their resting values, but GetTouch(0) still raises, in keeping with a touch count of 0.
TEST_F(NoInputSystemTest, EveryQueryAnswersNothingPressed) {
    StepFrames(2);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::AnyKeyDown());
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::MousePosition(), Vector2::Zero());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::TypedText(), "");
    EXPECT_THROW(Input::GetTouch(0), IndexOutOfRange);
}

// --- key names ------------------------------------------------------------------

TEST_F(NoInputSystemTest, KeyCodesAreRegisteredUnderTheirNames) {
    const Type* type = Registry::Find("KeyCode");
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->IsEnum());
    struct Case {
        const char* name;
        KeyCode key;
    };
    // Each pair is checked three ways: through the reflected enum, from name to key, and from key
    // to name.
    for (const Case& c : {Case{"Space", KeyCode::Space}, Case{"Left", KeyCode::Left},
                          Case{"Mouse Left", KeyCode::MouseLeft}, Case{"Mouse 7", KeyCode::MouseButton7}, Case{"A", KeyCode::A},
                          Case{"7", KeyCode::Num7}, Case{"F12", KeyCode::F12}, Case{"Keypad 9", KeyCode::Keypad9},
                          Case{"Keypad Enter", KeyCode::KeypadEnter}, Case{"Right Ctrl", KeyCode::RightCtrl},
                          Case{"Gamepad paddle4", KeyCode::GamepadPaddle4}}) {
        EXPECT_EQ(type->EnumValue(c.name), static_cast<int64_t>(c.key)) << c.name;
        EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
        EXPECT_EQ(NameOf(c.key), c.name);
    }
    // Equal sizes catch a key added to the name table but not to the registered enum, or the other
    // way round, which the sample above could miss.
    EXPECT_EQ(type->EnumMembers().size(), KeyCodeNames().size());
    // Names are case-sensitive. An unknown name gives an empty optional, and a value without a
    // name gives an empty string.
    EXPECT_EQ(KeyCodeFromName("space"), std::nullopt);
    EXPECT_EQ(NameOf(static_cast<KeyCode>(12345)), "");
    EXPECT_NE(Registry::Find("TouchPhase"), nullptr);
}

TEST(KeyCodeNames, EveryNameIsDistinctAndNamesOneValue) {
    std::set<std::string_view> names;
    std::set<KeyCode> keys;
    for (const auto& [key, name] : KeyCodeNames()) {
        // insert() reports false in its second member for a duplicate, so a repeated name or value
        // is caught at the entry that repeats it.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_TRUE(keys.insert(key).second) << name;
        EXPECT_EQ(KeyCodeFromName(name), key);
    }
}


// --- keys named in scene files --------------------------------------------------

// Counts the frames in which its key went down.
class KeyCounter : public Script {
public:
    KeyCode key = KeyCode::None;
    std::vector<KeyCode> alternatives;
    // Not registered as a field, unlike the two above, so it is the script's own running count and
    // not part of the scene data.
    int presses = 0;

protected:
    void OnUpdate() override {
        // The keys are combined before counting, so key and an alternative going down in the same
        // frame add one press, not two.
        bool down = Input::GetKeyDown(key);
        for (KeyCode k : alternatives) down = down || Input::GetKeyDown(k);
        if (down) ++presses;
    }
};

class SceneKeysTest : public InputTest {
protected:
    void RegisterTypes() override {
        ReflectComponent<KeyCounter>("KeyCounter")
            .Base<Script>()
            .Field("key", &KeyCounter::key)
            .Field("alternatives", &KeyCounter::alternatives);
    }
    // Takes the component's fields as a JSON object and wraps it in a scene holding one object,
    // "Bat". Answers false if either parsing or instantiating fails; the && keeps an empty parse
    // result from being dereferenced.
    bool Load(const std::string& fields) {
        std::string text = R"({"objects": [{"name": "Bat", "components": [{"type": "KeyCounter", "fields": )" + fields +
                           "}]}]}";
        auto doc = SceneFile::Parse(text, "keys.json");
        return doc && SceneFile::Instantiate(*doc, "keys.json", world().CurrentScene());
    }
};

TEST_F(SceneKeysTest, SceneFilesNameKeysAndButtons) {
    ASSERT_TRUE(Load(R"({"key": "Space", "alternatives": ["Left", "Mouse Left"]})"));
    auto* counter = SceneObject::Find("Bat")->GetComponent<KeyCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->key, KeyCode::Space);
    // Three different keys go down in turn, so none needs releasing first. Space matches key and
    // the left button matches an alternative, while Right matches neither, which makes 2.
    Frame({InputEvent::KeyDown(KeyCode::Space)});
    Frame({InputEvent::KeyDown(KeyCode::MouseLeft)});
    Frame({InputEvent::KeyDown(KeyCode::Right)});
    EXPECT_EQ(counter->presses, 2);
}

TEST_F(SceneKeysTest, AnUnknownKeyNameIsALoadError) {
    // A misspelt key must fail the load instead of leaving the field at its default, and the log
    // must quote the bad name so it can be found in the file.
    EXPECT_FALSE(Load(R"({"key": "Spce"})"));
    EXPECT_TRUE(log.Contains("Spce"));
}

// Withholds the pointer in its BeginFrame, after the input snapshot, while `take` is set.
class PointerTaker : public Subsystem {
public:
    bool take = false;
    void BeginFrame() override {
        // The lookup is used unchecked, so this subsystem needs an InputSystem in the same world
        // whenever take is set.
        if (take) World::Current().GetSubsystem<InputSystem>()->WithholdPointer();
    }
};

class WithheldPointerTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // Added after InputTest::SetUp has put in the InputSystem, because withholding must act on
        // a snapshot that has already been taken this frame.
        taker = &world().AddSubsystem<PointerTaker>();
    }
    PointerTaker* taker = nullptr;
};

TEST_F(WithheldPointerTest, ReadersAfterTheWithholderSeeNoPointerButKeepTheKeyboard) {
    taker->take = true;
    Frame({InputEvent::MouseMove({40, 30}), InputEvent::KeyDown(KeyCode::MouseLeft), InputEvent::KeyDown(KeyCode::Space),
           InputEvent::Scroll({0, 2}), InputEvent::MouseMove({44, 30})});
    EXPECT_EQ(DescribeFrame(), "f1 +Space");
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2::Zero());
    EXPECT_EQ(Input::GetAxisRaw(Input::kMouseX), 0.0f);
    EXPECT_EQ(Input::MousePosition(), (Vector2{44, 30}));  // where the pointer is stays known
    EXPECT_TRUE(input().PointerWithheld());
    // Space makes AnyWentDown() true, so the conjunction can only be false because the left
    // button's own edge is hidden.
    EXPECT_FALSE(input().AnyWentDown() && input().WentDown(KeyCode::MouseLeft));
    EXPECT_TRUE(input().AnyWentDown());  // Space

    // The next snapshot gives it back: the held button and its touch are there again.
    taker->take = false;
    // Withholding hides the button without releasing it, so it is still held once the pointer is
    // back. The touch comes back as Stationary, not Began, since the press belonged to the frame
    // before.
    Frame();
    EXPECT_FALSE(input().PointerWithheld());
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(WithheldPointerTest, AWithheldReleaseIsNotSeenLater) {
    Frame({InputEvent::MouseMove({5, 5}), InputEvent::KeyDown(KeyCode::MouseLeft)});
    EXPECT_EQ(DescribeFrame(), "f1 down0 touch0:Began@5,5");
    taker->take = true;
    // The release is consumed in this frame although no reader sees it: neither "up0" nor an Ended
    // touch appears.
    Frame({InputEvent::KeyUp(KeyCode::MouseLeft)});
    EXPECT_EQ(DescribeFrame(), "f2");
    taker->take = false;
    // The hidden edge is lost, not postponed. A reader that saw the press in frame 1 gets no
    // matching release and has to notice that the button is no longer held.
    Frame();
    EXPECT_EQ(DescribeFrame(), "f3");
}

}  // namespace
}  // namespace engine::testing
