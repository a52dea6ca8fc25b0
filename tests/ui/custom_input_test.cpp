/*
 * Drives CustomInput with queued key, mouse and touch events and checks what its static queries
 * answer. A test builds controls, installs them on a scene object and steps a frame, which
 * registers them; later events are queued and take effect with the next frame, after which the
 * queries look a control up by set and control name. Smoothed values and edges depend on earlier
 * readings as well as on the keys, so the order of frames and queries is part of what many tests
 * check. Adding, dropping or moving a reading can change the values expected after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/errors.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "presentation/presentation_library.h"
#include "support/library_fixture.h"
#include "ui/custom_input.h"
#include "ui/ui_library.h"

namespace velmora {
namespace {

using engine::InputEvent;
using engine::KeyCode;
using engine::LogLevel;
using Control = CustomInput::Control;
using Indices = std::vector<int32_t>;

// The registry is class-wide and only grows, so every test names its sets afresh.
std::string FreshSetName() {
    // Counts up from Set1. Tests that need further names append letters, as in "Set1b", which no
    // later numbered name can equal.
    static int counter = 0;
    return "Set" + std::to_string(++counter);
}

// Leaves the type, gravity, dead zone and the rest at the defaults of Control; the smoothing tests
// below rely on those defaults for their rates.
std::shared_ptr<Control> MakeControl(const std::string& name, std::vector<KeyCode> positive,
                                     std::vector<KeyCode> negative = {}) {
    auto c = std::make_shared<Control>();
    c->name = name;
    c->positiveKeys = std::move(positive);
    c->negativeKeys = std::move(negative);
    return c;
}

// Gives each test a world with an input system and an unused set name. Tests reach CustomInput
// through its static queries, so a control is usable there only after a frame has registered it.
class CustomInputTest : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override {
        RegisterPresentationTypes();
        RegisterUiTypes();
    }
    void SetUp() override {
        // The base is set up first because the next line already uses its world.
        LibraryTest::SetUp();
        input_ = &world().AddSubsystem<engine::InputSystem>();
        set = FreshSetName();
    }

    // A CustomInput on a new object whose one set, named `set`, holds `controls`;
    // registered by the frame this runs.
    CustomInput& Install(std::vector<std::shared_ptr<Control>> controls, const std::string& object = "Input") {
        // A new CustomInput comes with one set, so slot 0 can be filled straight away. The name
        // and controls must be in place before the frame below, which is when they are registered.
        CustomInput& ci = engine::SceneObject::Create(object).AddComponent<CustomInput>();
        ci.controlSets[0]->name = set;
        ci.controlSets[0]->controls = std::move(controls);
        Frame();
        return ci;
    }
    // One control "c" in `set`, registered; answers the shared control.
    Control& InstallOne(std::vector<KeyCode> positive, std::vector<KeyCode> negative = {}) {
        Install({MakeControl("c", std::move(positive), std::move(negative))});
        // The reference is to the registered control itself, not a copy, so a test can change a
        // field after registration, as the dead zone test does, and the queries follow it.
        return CustomInput::GetControl(set, "c");
    }

    // Queues the event only; no query sees the key until the next Frame. Several presses queued
    // before one Frame arrive together in that frame.
    void Press(KeyCode key) { input_->Queue(InputEvent::KeyDown(key)); }
    void Release(KeyCode key) { input_->Queue(InputEvent::KeyUp(key)); }
    // The default length suits tests where time plays no part. Smoothing tests pass powers of two
    // such as 0.125, which floats hold exactly, so the sums stay exact too.
    void Frame(float delta = kFrame) { StepFrames(1, delta); }

    std::string set;
    engine::InputSystem* input_ = nullptr;
};

// --- registration -------------------------------------------------------------------

TEST_F(CustomInputTest, RegistersItsSetsBeforeItsFirstFrameAndIsKeptAcrossLoads) {
    CustomInput& ci = engine::SceneObject::Create("Input").AddComponent<CustomInput>();
    ci.controlSets[0]->name = set;
    ci.controlSets[0]->controls = {MakeControl("fire", {KeyCode::Space})};
    // Filling in the fields registers nothing by itself: until the frame below runs, the lookup
    // fails even though the component already exists.
    EXPECT_THROW(CustomInput::GetKey(set, "fire"), engine::KeyNotFound);  // not yet registered

    Press(KeyCode::Space);
    Frame();
    EXPECT_TRUE(CustomInput::GetKey(set, "fire"));
    EXPECT_TRUE(CustomInput::GetKey(ControlLink(set, "fire")));
    // The owner has moved to the kept scene, which is why the controls survive a scene change.
    EXPECT_EQ(ci.Owner().Scene(), engine::kKeptScene);
    // The registry shares the scene's control.
    EXPECT_EQ(&CustomInput::GetControl(set, "fire"), ci.controlSets[0]->controls[0].get());
}

TEST_F(CustomInputTest, UnknownNamesRaiseKeyNotFoundAndChangeNothing) {
    Control& c = InstallOne({KeyCode::Space});
    EXPECT_THROW(CustomInput::GetAxis(set, "nope"), engine::KeyNotFound);
    EXPECT_THROW(CustomInput::GetAxis("no such set", "c"), engine::KeyNotFound);
    // Switching calls fail like the readings do. The control made above must still be active
    // afterwards, which shows that a failed call has no effect on its neighbours in the set.
    EXPECT_THROW(CustomInput::DisableControl(set, "nope"), engine::KeyNotFound);
    EXPECT_THROW(CustomInput::SetControlSetActive("no such set", false), engine::KeyNotFound);
    EXPECT_TRUE(c.IsActive());
    // A plain EXPECT_THROW could not look at the message, which has to name the control that was
    // missing. FAIL marks the case where nothing is thrown.
    try {
        CustomInput::GetKeyDown(ControlLink(set, "nope"));
        FAIL();
    } catch (const engine::KeyNotFound& e) {
        EXPECT_NE(std::string(e.what()).find("nope"), std::string::npos) << e.what();
    }
}

TEST_F(CustomInputTest, ARepeatedSetNameIsNotRegisteredAndTheFirstStays) {
    const std::string dup = "Warning: " + set;
    CustomInput& ci = engine::SceneObject::Create("Input").AddComponent<CustomInput>();
    auto second = std::make_shared<CustomInput::Set>();
    ci.controlSets[0]->name = set;
    ci.controlSets[0]->controls = {MakeControl("c", {KeyCode::A})};
    second->name = set;
    second->controls = {MakeControl("c", {KeyCode::B})};
    auto third = std::make_shared<CustomInput::Set>();
    third->name = set + "b";
    // The repeated set stands in the middle, so the third one shows whether registration goes on
    // after the failure.
    ci.controlSets = {ci.controlSets[0], second, third};
    Frame();

    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        set + " control not added (An element with the same key already exists in the dictionary.)"));
    EXPECT_EQ(CustomInput::GetControl(set, "c").positiveKeys, std::vector<KeyCode>{KeyCode::A});
    // A set made without controls of its own holds one with an empty name, so looking up ""
    // succeeds exactly when the set was registered.
    EXPECT_NO_THROW(CustomInput::GetControl(set + "b", ""));  // the set after the failure is registered
}

TEST_F(CustomInputTest, ARepeatedControlNameIsSkippedButStillSwitchedWithItsSet) {
    auto first = MakeControl("c", {KeyCode::A});
    auto repeat = MakeControl("c", {KeyCode::B});
    Install({first, repeat});
    EXPECT_TRUE(log.Has(LogLevel::Info, "c not added; An element with the same key already exists in the dictionary."));
    EXPECT_EQ(&CustomInput::GetControl(set, "c"), first.get());

    // The repeat can't be reached by name, so its own IsActive is asked. Switching works on the
    // set's list of controls, in which both still stand.
    CustomInput::SetControlSetActive(set, false);
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(repeat->IsActive());
    CustomInput::SetControlSetActive(set, true);
    EXPECT_TRUE(repeat->IsActive());
}

TEST_F(CustomInputTest, ASecondCustomInputRemovesItsOwnObject) {
    Install({MakeControl("c", {KeyCode::A})}, "First");
    CustomInput& second = engine::SceneObject::Create("Second").AddComponent<CustomInput>();
    second.controlSets[0]->name = set + "second";
    // The frame below destroys the second object, so the plain reference to its component must not
    // be used after it. The Ref turns false instead and can be tested.
    engine::Ref<engine::SceneObject> secondObject = &second.Owner();
    Frame();

    EXPECT_TRUE(log.Has(LogLevel::Info, "Second is a CustomInput but First is already the CustomInput"));
    EXPECT_FALSE(secondObject);
    // The unnamed control of a fresh set would be found here had the second component registered
    // anything, so the exception shows that it did not.
    EXPECT_THROW(CustomInput::GetControl(set + "second", ""), engine::KeyNotFound);
    EXPECT_NO_THROW(CustomInput::GetControl(set, "c"));
}

TEST_F(CustomInputTest, LoadsFromASceneFileAndKeepsWorkingAfterTheNextScene) {
    // The set name is spliced in between two raw strings, since the registry needs a fresh name
    // here as well. Right is the positive key, and "inverted" turns its 1 into the -1 expected
    // below.
    const std::string scene = R"({"objects": [{"name": "Input", "components": [{"type": "CustomInput", "fields": {
        "controlSets": [{"name": ")" + set + R"(", "controls": [
            {"name": "steer", "type": "Keys", "positiveKeys": ["Right"], "negativeKeys": ["Left"],
             "gravity": 8, "deadZone": 0.1, "inverted": true}]}]}}]}]})";
    world().SetBuildList({{"First", WriteFile("first.json", scene)},
                          {"Next", WriteFile("next.json", R"({"objects": [{"name": "Pitch"}]})")}});
    ASSERT_TRUE(world().LoadSceneNow(0));
    Press(KeyCode::Right);
    Frame();
    Control& steer = CustomInput::GetControl(set, "steer");
    EXPECT_EQ(steer.type, Control::AxisType::Keys);
    EXPECT_FLOAT_EQ(steer.gravity, 8.0f);
    EXPECT_FLOAT_EQ(steer.deadZone, 0.1f);
    EXPECT_FLOAT_EQ(CustomInput::GetAxisRaw(set, "steer"), -1.0f);  // inverted

    // Right is never released, so after the second scene has loaded the same -1 must still be
    // read, now from a CustomInput that the scene change left alive.
    world().RequestSceneLoad(1);
    Frame();
    Frame();
    EXPECT_NE(engine::SceneObject::Find("Input"), nullptr);
    EXPECT_FLOAT_EQ(CustomInput::GetAxisRaw(set, "steer"), -1.0f);
}

// --- raw values ------------------------------------------------------------------------

TEST_F(CustomInputTest, ControlWithoutKeysOrAxesReadsZeroAndAllKeysHeld) {
    InstallOne({});
    EXPECT_EQ(CustomInput::GetAxisRaw(set, "c"), 0.0f);
    EXPECT_EQ(CustomInput::GetAxis(set, "c"), 0.0f);
    // With no keys in the list there is none that is not held, so AllKeys is true, while GetKey
    // needs at least one held key and is false.
    EXPECT_TRUE(CustomInput::AllKeys(set, "c"));
    EXPECT_FALSE(CustomInput::GetKey(set, "c"));
}

TEST_F(CustomInputTest, RawValueFromKeysAndAxes) {
    struct Case {
        const char* what;
        Control::AxisType type;
        bool inverted;
        std::vector<std::string> axes;
        float expected;
    };
    // Held: D (positive) and A (negative); the mouse moves (3, 5) pixels: "Mouse X" reads
    // 0.3, "Mouse Y" 0.5, "Mouse ScrollWheel" 0.
    const Case cases[] = {
        {"keys only: the negative key wins", Control::AxisType::Keys, false, {"Mouse X"}, -1.0f},
        {"a non-zero axis wins over the keys", Control::AxisType::Axis, false, {"Mouse X"}, 0.3f},
        {"inverted", Control::AxisType::Axis, true, {"Mouse X"}, -0.3f},
        {"a zero axis leaves the keys", Control::AxisType::Axis, false, {"Mouse ScrollWheel"}, -1.0f},
        {"the last non-zero axis wins", Control::AxisType::Axis, false, {"Mouse Y", "Mouse X", "Mouse ScrollWheel"}, 0.3f},
    };
    std::vector<std::shared_ptr<Control>> controls;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The controls share the same two keys and differ only in type, inversion and axes, so a
        // single frame of input serves all the cases, read back as c0 to c4.
        auto c = MakeControl("c" + std::to_string(i), {KeyCode::D}, {KeyCode::A});
        c->type = cases[i].type;
        c->inverted = cases[i].inverted;
        c->axes = cases[i].axes;
        controls.push_back(c);
    }
    // Gives the mouse a starting point, taken in by the frame that Install runs. The later move to
    // (103, 105) then counts as (3, 5) and not as a jump from wherever the mouse began.
    input_->Queue(InputEvent::MouseMove({100, 100}));
    Install(controls);
    Press(KeyCode::D);
    Press(KeyCode::A);
    input_->Queue(InputEvent::MouseMove({103, 105}));
    Frame();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_FLOAT_EQ(CustomInput::GetAxisRaw(set, "c" + std::to_string(i)), cases[i].expected) << cases[i].what;
}

// --- smoothing -------------------------------------------------------------------------

TEST_F(CustomInputTest, SmoothedValueRisesInAQuarterSecondAndFallsInHalfASecond) {
    InstallOne({KeyCode::Space});
    Press(KeyCode::Space);
    Frame(0.125f);
    EXPECT_EQ(CustomInput::GetAxis(set, "c"), 0.0f);  // the first reading starts the clock
    // Each frame adds 0.125 s at 4 per second, so 0.5 a step: two steps reach 1, and the third
    // shows that the value stops there.
    const float rising[] = {0.5f, 1.0f, 1.0f};
    for (float v : rising) {
        Frame(0.125f);
        EXPECT_FLOAT_EQ(CustomInput::GetAxis(set, "c"), v);
    }
    Release(KeyCode::Space);
    // Falling runs at 2 per second, so 0.25 a step: four steps bring 1 back to 0, and the fifth
    // shows that it does not pass below.
    const float falling[] = {0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
    for (float v : falling) {
        Frame(0.125f);
        EXPECT_FLOAT_EQ(CustomInput::GetAxis(set, "c"), v);
    }
}

TEST_F(CustomInputTest, AReversalFallsAtGravityUntilItsMagnitudeGrowsAgain) {
    InstallOne({KeyCode::D}, {KeyCode::A});
    Press(KeyCode::D);
    Frame(0.125f);
    // The reading is thrown away: it starts the clock, without which the half second below would
    // not count.
    CustomInput::GetAxis(set, "c");
    Frame(0.5f);
    ASSERT_FLOAT_EQ(CustomInput::GetAxis(set, "c"), 1.0f);
    // D stays held. The negative key wins over it, so the raw value goes from 1 to -1 without
    // passing through 0.
    Press(KeyCode::A);
    // The first step is 0.25, the falling speed, and the next three are 0.5, the rising speed. The
    // last would reach -1.25 but stops at -1.
    const float reversing[] = {0.75f, 0.25f, -0.25f, -0.75f, -1.0f};
    for (float v : reversing) {
        Frame(0.125f);
        EXPECT_FLOAT_EQ(CustomInput::GetAxis(set, "c"), v);
    }
}

TEST_F(CustomInputTest, DeadZoneHidesSmallSmoothedValues) {
    Control& c = InstallOne({KeyCode::Space});
    c.deadZone = 0.2f;
    Press(KeyCode::Space);
    Frame(0.03125f);
    CustomInput::GetAxis(set, "c");
    // Each frame of 0.03125 s adds 0.125. The first sum lies under the dead zone of 0.2 and reads
    // 0, yet it is kept: the next reading is the full 0.25, neither restarted nor reduced by the
    // dead zone.
    const float readings[] = {0.0f /* 0.125 */, 0.25f, 0.375f};
    for (float v : readings) {
        Frame(0.03125f);
        EXPECT_FLOAT_EQ(CustomInput::GetAxis(set, "c"), v);
    }
}

// --- edges -------------------------------------------------------------------------------

TEST_F(CustomInputTest, EdgeFiresOncePerPressToEveryCallerOfThatFrame) {
    InstallOne({KeyCode::Space}, {KeyCode::Left});
    Press(KeyCode::Space);
    Frame();
    EXPECT_EQ(CustomInput::GetAxisEdge(set, "c"), 1.0f);
    EXPECT_EQ(CustomInput::GetAxisEdge(ControlLink(set, "c")), 1.0f);  // a second caller, same frame
    // The key is still held, so the raw value stays 1; an edge needs a reading of 0 in between.
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(CustomInput::GetAxisEdge(set, "c"), 0.0f);
    }
    // Released and pressed again without a query seeing the 0: no new edge.
    Release(KeyCode::Space);
    Frame();
    Press(KeyCode::Space);
    Frame();
    EXPECT_EQ(CustomInput::GetAxisEdge(set, "c"), 0.0f);
    // Released, the 0 seen (by any reading), pressed: a new edge.
    Release(KeyCode::Space);
    Frame();
    // The result is not needed. The call lets the control see the 0, which arms the edge again;
    // without it the press of Left would go unreported like the one before.
    CustomInput::GetAxisRaw(set, "c");
    Press(KeyCode::Left);
    Frame();
    EXPECT_EQ(CustomInput::GetAxisEdge(set, "c"), -1.0f);
}

TEST_F(CustomInputTest, ReEnablingWhileHeldDoesNotFireAgain) {
    InstallOne({KeyCode::Space});
    Press(KeyCode::Space);
    Frame();
    ASSERT_EQ(CustomInput::GetAxisEdge(set, "c"), 1.0f);
    CustomInput::DisableControl(set, "c");
    // Released and pressed again while the control is off. The reading in between returns 0
    // because the control is inactive, not because a 0 was seen, so the old press still counts as
    // used when the control comes back.
    Release(KeyCode::Space);
    Frame();
    EXPECT_EQ(CustomInput::GetAxisRaw(set, "c"), 0.0f);  // inactive: does not re-arm
    Press(KeyCode::Space);
    Frame();
    CustomInput::EnableControl(set, "c");
    EXPECT_EQ(CustomInput::GetAxisEdge(set, "c"), 0.0f);
}

TEST_F(CustomInputTest, ABlockedDirectionGivesNoEdgeButKeepsItArmed) {
    InstallOne({KeyCode::Space});
    // The third argument blocks the positive direction alone and leaves the control active, unlike
    // the call without it.
    CustomInput::DisableControl(set, "c", 1);
    Press(KeyCode::Space);
    Frame();
    EXPECT_EQ(CustomInput::GetAxisEdge(set, "c"), 0.0f);
    Frame();
    EXPECT_EQ(CustomInput::GetAxisEdge(set, "c"), 0.0f);
    // The blocked press read as 0 and never fired, so unblocking while held fires once.
    CustomInput::EnableControl(set, "c");
    Frame();
    EXPECT_EQ(CustomInput::GetAxisEdge(set, "c"), 1.0f);
    Frame();
    EXPECT_EQ(CustomInput::GetAxisEdge(set, "c"), 0.0f);
}

// --- switching off -------------------------------------------------------------------------

TEST_F(CustomInputTest, BlockingOneDirection) {
    Control& c = InstallOne({KeyCode::D}, {KeyCode::A});
    CustomInput::DisableControl(set, "c", 1);
    EXPECT_TRUE(c.IsActive());
    Press(KeyCode::D);
    Frame(0.125f);
    // Starts the smoothing clock, so that the next frame brings a hidden value of 0.5 for the
    // block to hold back.
    CustomInput::GetAxis(set, "c");
    Frame(0.125f);
    EXPECT_EQ(CustomInput::GetAxisRaw(set, "c"), 0.0f);
    EXPECT_EQ(CustomInput::GetAxis(set, "c"), 0.0f);  // smoothed to 0.5 underneath, but blocked
    EXPECT_FALSE(CustomInput::GetKey(set, "c"));
    EXPECT_FALSE(CustomInput::AllKeys(set, "c"));
    EXPECT_EQ(CustomInput::WhichKeys(set, "c"), Indices{});

    Release(KeyCode::D);
    Frame(0.125f);
    Press(KeyCode::A);
    // Long enough for the smoothed value to get from the positive side all the way to -1 in one
    // reading.
    Frame(0.5f);
    EXPECT_EQ(CustomInput::GetAxisRaw(set, "c"), -1.0f);  // the other direction passes
    EXPECT_FLOAT_EQ(CustomInput::GetAxis(set, "c"), -1.0f);

    CustomInput::EnableControl(set, "c");
    EXPECT_EQ(c.DisabledDirection(), 0);
    // A is still held and would win the axis, but GetKeyDown looks at the positive keys alone and
    // therefore sees D.
    Press(KeyCode::D);
    Frame();
    EXPECT_TRUE(CustomInput::GetKeyDown(set, "c"));
}

TEST_F(CustomInputTest, DeactivatingSilencesEveryQueryAndKeepsTheBlockedDirection) {
    Control& c = InstallOne({KeyCode::D, KeyCode::W}, {KeyCode::A});
    // The two calls set separate states: the first blocks the negative direction, the second
    // switches the control off. Neither overwrites the other.
    CustomInput::DisableControl(set, "c", -1);
    CustomInput::DisableControl(set, "c");
    Press(KeyCode::D);
    Press(KeyCode::W);
    Frame();
    EXPECT_FALSE(c.IsActive());
    EXPECT_EQ(c.DisabledDirection(), -1);
    EXPECT_EQ(CustomInput::GetAxisRaw(set, "c"), 0.0f);
    EXPECT_EQ(CustomInput::GetAxis(set, "c"), 0.0f);
    EXPECT_EQ(CustomInput::GetAxisEdge(set, "c"), 0.0f);
    EXPECT_FALSE(CustomInput::GetKey(set, "c"));
    EXPECT_FALSE(CustomInput::GetKeyDown(set, "c"));
    EXPECT_FALSE(CustomInput::AllKeys(set, "c"));
    EXPECT_EQ(CustomInput::WhichKeys(set, "c"), Indices{});
    EXPECT_EQ(CustomInput::WhichKeysDown(set, "c"), Indices{});

    // Activating the set brings the control back but leaves the blocked direction at -1.
    // EnableControl, in the test above, clears the direction to 0.
    CustomInput::SetControlSetActive(set, true);
    EXPECT_TRUE(CustomInput::AllKeys(set, "c"));
    EXPECT_EQ(c.DisabledDirection(), -1);
}

// --- keys ---------------------------------------------------------------------------------

TEST_F(CustomInputTest, KeyQueriesLookAtThePositiveKeysOnly) {
    InstallOne({KeyCode::A, KeyCode::B, KeyCode::C}, {KeyCode::Z});
    Press(KeyCode::Z);
    Frame();
    EXPECT_FALSE(CustomInput::GetKey(set, "c"));
    EXPECT_FALSE(CustomInput::GetKeyDown(set, "c"));

    Press(KeyCode::A);
    Press(KeyCode::C);
    Frame();
    EXPECT_TRUE(CustomInput::GetKey(set, "c"));
    EXPECT_TRUE(CustomInput::GetKeyDown(set, "c"));
    EXPECT_FALSE(CustomInput::AllKeys(set, "c"));
    // The numbers are places in positiveKeys: A is 0 and C is 2, while B at 1 is up, which is also
    // why AllKeys is false.
    EXPECT_EQ(CustomInput::WhichKeys(set, "c"), (Indices{0, 2}));
    EXPECT_EQ(CustomInput::WhichKeysDown(set, "c"), (Indices{0, 2}));

    // One frame with all three states at once: A held from before, B newly down, C newly up. Hence
    // 0 and 1 are held, only 1 is down and only 2 is up.
    Press(KeyCode::B);
    Release(KeyCode::C);
    Frame();
    EXPECT_FALSE(CustomInput::AllKeys(set, "c"));
    EXPECT_EQ(CustomInput::WhichKeys(set, "c"), (Indices{0, 1}));
    EXPECT_EQ(CustomInput::WhichKeysDown(set, "c"), (Indices{1}));
    EXPECT_EQ(CustomInput::WhichKeysUp(set, "c"), (Indices{2}));
    EXPECT_TRUE(CustomInput::GetKeyUp(set, "c"));

    Press(KeyCode::C);
    Frame();
    EXPECT_TRUE(CustomInput::AllKeys(set, "c"));
    EXPECT_FALSE(CustomInput::GetKeyUp(set, "c"));
}

// --- touches --------------------------------------------------------------------------------

TEST_F(CustomInputTest, TouchQueries) {
    input_->TouchSupported(true);
    EXPECT_FALSE(CustomInput::Touching());
    EXPECT_EQ(CustomInput::TouchPosition(0), engine::Vector3());
    // A negative index is an error, whereas an index past the last touch simply answers false or
    // the zero vector, as checked below.
    EXPECT_THROW(CustomInput::Touching(-1), engine::IndexOutOfRange);

    // The finger's id is 7, yet the queries find it at 0: they take a place in the list of current
    // touches, not an id.
    input_->Queue(InputEvent::TouchDown(7, {120, 80}));
    Frame();
    EXPECT_TRUE(CustomInput::Touched(0));
    EXPECT_TRUE(CustomInput::Touching(0));
    EXPECT_FALSE(CustomInput::Touching(1));
    EXPECT_FALSE(CustomInput::Touched(1));
    EXPECT_EQ(CustomInput::TouchPosition(0), engine::Vector3(120, 80, 0));
    EXPECT_EQ(CustomInput::TouchPosition(1), engine::Vector3());

    Frame();
    EXPECT_FALSE(CustomInput::Touched(0));
    EXPECT_TRUE(CustomInput::Touching(0));  // stationary

    // In the frame of its release the touch no longer counts as touching but still has a position,
    // so a zero position can't be used to detect the release.
    input_->Queue(InputEvent::TouchUp(7, {120, 80}));
    Frame();
    EXPECT_FALSE(CustomInput::Touching(0));  // ended this frame, still listed
    EXPECT_EQ(CustomInput::TouchPosition(0), engine::Vector3(120, 80, 0));
}

}  // namespace
}  // namespace velmora
