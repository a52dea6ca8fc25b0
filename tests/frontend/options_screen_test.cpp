// The options screen in the shipped scenes: opened from the menu's OPTIONS button and from
// the pause card, its sliders and switches stored and put into effect at once, its keys, and
// its Controls page, whose bindings the match swings with once it loads.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/base/files.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/os/preferences.h"
#include "engine/widgets/text.h"
#include "game/batting_controls.h"
#include "game/controls_page.h"
#include "game/game_options.h"
#include "game/options_screen.h"
#include "game/player_keys.h"
#include "game/stadium_scripts.h"
#include "game/swing_feedback.h"
#include "support/log_checks.h"
#include "support/shipped_match.h"

namespace cricket {
namespace {

using engine::KeyCode;
using engine::Preferences;
using engine::SceneObject;
using engine::SoundGroup;

// Taps and keys go through the input queue and frames are stepped by hand, so what a test checks
// has come through the scene's own widgets rather than by direct calls.
struct OptionsScreenTest : testing::ShippedMatch {
    void SetUp() override {
        ShippedMatch::SetUp();
        // Added after the base set-up. The tests read QuitAsked() through this pointer to tell an
        // Escape that closes a screen from one that asks to quit.
        keys = &world().AddSubsystem<PlayerKeys>();
    }
    void TearDown() override {
        // Group volumes, the text scale and the timing card switch are static and would outlast
        // this test's scene, so they are put back before the base tears down.
        engine::AudioListener::GroupVolume(SoundGroup::Music, 1.0f);
        engine::AudioListener::GroupVolume(SoundGroup::Effects, 1.0f);
        engine::Text::SetGlobalScale(1.0f);
        SwingFeedback::enabled = true;
        ShippedMatch::TearDown();
    }

    // The menu, past its loading overlay.
    void LoadMenu() {
        ASSERT_TRUE(world().LoadSceneNow(0));
        // Taps are aimed at screen positions, so the overlay must be gone before the first one.
        StepSeconds(5.5f);
    }
    // The object named `name`, shown or not.
    static SceneObject& Named(const char* name) {
        // Passing true takes in inactive objects, since tests ask for hidden focus marks and key
        // buttons. If several share a name, the first found is returned.
        for (engine::Transform* t : engine::SceneObject::FindAll<engine::Transform>(true))
            if (t->Owner().Name() == name) return t->Owner();
        // The result is a reference and cannot be null, so a wrong name throws and the test's
        // failure shows it.
        throw std::runtime_error(std::string("no object named ") + name);
    }
    // A finger's tap on the middle of the object, as a player's.
    void Tap(const char* name) {
        const Box b = BoxOf(Named(name));
        const engine::Vector2 at{(b.left + b.right) / 2, (b.bottom + b.top) / 2};
        input->Queue(engine::InputEvent::TouchDown(0, at));
        // A frame between touch and release lets the widgets see the press first. The second frame
        // lets the tap take effect before the test looks.
        StepFrames(1);
        input->Queue(engine::InputEvent::TouchUp(0, at));
        StepFrames(1);
    }
    // Drags a finger along the object from `from` to `to` (0 its left edge, 1 its right).
    void Drag(const char* name, float from, float to) {
        const Box b = BoxOf(Named(name));
        const float y = (b.bottom + b.top) / 2;
        // Turns a fraction of the width into a screen position: with edges at 200 and 600, 0.25
        // gives 300.
        auto x = [&](float at) { return b.left + (b.right - b.left) * at; };
        input->Queue(engine::InputEvent::TouchDown(0, {x(from), y}));
        StepFrames(1);
        // Four even moves, a frame apiece. From 0.9 to 0.25 they pass 0.7375, 0.575 and 0.4125 and
        // end on 0.25, so the release adds no movement of its own.
        for (int i = 1; i <= 4; ++i) {
            input->Queue(engine::InputEvent::TouchMove(0, {x(from + (to - from) * static_cast<float>(i) / 4), y}));
            StepFrames(1);
        }
        input->Queue(engine::InputEvent::TouchUp(0, {x(to), y}));
        StepFrames(1);
    }
    // Finds the screen while it is closed too. The result is dereferenced at once, so a scene
    // holding an OptionsScreen must be loaded first.
    SceneObject& Screen() { return engine::SceneObject::FindFirst<OptionsScreen>(true)->Owner(); }
    ControlsPage& Page() { return *engine::SceneObject::FindFirst<ControlsPage>(true); }
    std::string Message() { return Named("Controls Message").GetComponent<engine::Text>()->text; }
    // The options as a restart reads them.
    static GameOptions Stored() {
        // Reloading first makes Read() depend on what was stored, not on values merely held in
        // memory.
        Preferences::Reload();
        return GameOptions::Read();
    }
    // Opens the Controls page from the menu.
    void OpenControls() {
        LoadMenu();
        Tap("Options Button");
        Tap("Controls Button");
        // A failed ASSERT returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(Named("Controls Page").ActiveInHierarchy());
    }

    PlayerKeys* keys = nullptr;
};

TEST_F(OptionsScreenTest, TheMenusButtonOpensItAndEachChangeTakesEffectAndIsStored) {
    LoadMenu();
    Tap("Options Button");
    ASSERT_TRUE(Screen().ActiveSelf());
    EXPECT_TRUE(Named("Options Page").ActiveInHierarchy());

    Drag("Music Slider", 0.9f, 0.25f);
    // The tolerance is just over one percent step, 0.01, because a drag ends on a pixel. The label
    // below must still read exactly 25%.
    EXPECT_NEAR(engine::AudioListener::GroupVolume(SoundGroup::Music), 0.25f, 0.011f) << "heard while dragging";
    EXPECT_EQ(Named("Music Value").GetComponent<engine::Text>()->text, "25%");
    // Dragging the music slider must leave the other sound group alone.
    EXPECT_EQ(engine::AudioListener::GroupVolume(SoundGroup::Effects), 1.0f);
    Tap("Effects Down");
    // One press takes 5 off the full 100, so 0.95 is heard here and 95 is expected in the store
    // below.
    EXPECT_FLOAT_EQ(engine::AudioListener::GroupVolume(SoundGroup::Effects), 0.95f);
    Tap("Large Text Switch");
    EXPECT_FLOAT_EQ(engine::Text::GlobalScale(), GameOptions::kLargeTextScale);
    Tap("Timing Cards Switch");
    EXPECT_FALSE(SwingFeedback::enabled);
    Tap("One Button Switch");
    EXPECT_EQ(Named("One Button Switch Label").GetComponent<engine::Text>()->text, "ON");
    Tap("Full Screen Switch");  // headless: stored, no window to change

    // Starts from the defaults and sets just what the test touched, so the comparison also catches
    // a change that spilled into another option.
    GameOptions expected;
    expected.musicVolume = 25;
    expected.effectsVolume = 95;
    expected.largeText = expected.fullScreen = expected.oneButtonBatting = true;
    expected.timingCards = false;
    EXPECT_EQ(Stored(), expected);
    // The fallback of -1 tells a key that was never written from a stored 0 or 1.
    EXPECT_EQ(Preferences::GetInt(GameOptions::kOneButtonBatting, -1), 1);

    Key(KeyCode::Escape);
    EXPECT_FALSE(Screen().ActiveSelf()) << "Escape presses its close cross";
    EXPECT_FALSE(keys->QuitAsked());
    // Opened again, it shows what is stored.
    Tap("Options Button");
    EXPECT_EQ(Named("Timing Cards Switch Label").GetComponent<engine::Text>()->text, "OFF");
    EXPECT_EQ(Named("Music Value").GetComponent<engine::Text>()->text, "25%");
}

TEST_F(OptionsScreenTest, TheKeyboardMovesTheFocusStepsTheSlidersAndPressesTheButtons) {
    LoadMenu();
    Tap("Options Button");
    SceneObject& musicFocus = Named("Music Slider Focus");
    EXPECT_FALSE(musicFocus.ActiveSelf()) << "no focus shown before a key";
    // This key reveals the focus without moving it. If it moved as well, the Left presses below
    // would step the effects slider instead.
    Key(KeyCode::Down);
    EXPECT_TRUE(musicFocus.ActiveSelf()) << "the first key shows the focus where it is";
    Key(KeyCode::Left);
    Key(KeyCode::Left);
    // Two steps of 5 down from 100.
    EXPECT_EQ(Stored().musicVolume, 90);
    // Music to effects, then effects to full screen.
    Key(KeyCode::Down);
    Key(KeyCode::Down);
    EXPECT_TRUE(Named("Full Screen Switch Focus").ActiveSelf());
    EXPECT_FALSE(musicFocus.ActiveSelf());
    Key(KeyCode::Return);
    EXPECT_TRUE(Stored().fullScreen);
    // Full screen to effects, to music, then past the top to the end of the list.
    Key(KeyCode::Up);
    Key(KeyCode::Up);
    Key(KeyCode::Up);  // round to the last entry, DONE
    EXPECT_TRUE(Named("Options Done Focus").ActiveSelf());
    Key(KeyCode::Return);
    EXPECT_FALSE(Screen().ActiveSelf());
}

TEST_F(OptionsScreenTest, ThePauseCardsOptionsOpenOverItAndEscapeClosesThemBeforeItQuits) {
    StartQuickMatch();
    StepFrames(2);
    Key(KeyCode::P);
    SceneObject& pause = SceneObject::FindFirst<Pauser>(true)->Owner();
    ASSERT_TRUE(pause.ActiveSelf());
    for (const char* button : {"Resume", "Restart", "Menu", "Pause Options"}) {
        EXPECT_TRUE(OnScreen(Named(button))) << button;
        const Box a = BoxOf(Named(button));
        for (const char* other : {"Resume", "Restart", "Menu", "Pause Options", "Pause Quit Hint"}) {
            // Compared as std::string because == on two character pointers would compare
            // addresses, not text.
            if (std::string(other) == button) continue;
            const Box b = BoxOf(Named(other));
            // Heights grow upwards, so two boxes are clear when one's top is at or below the
            // other's bottom. Spans of 100 to 160 and 160 to 220 touch and still pass.
            EXPECT_TRUE(a.top <= b.bottom || b.top <= a.bottom) << button << " overlaps " << other;
        }
    }
    Tap("Pause Options");
    ASSERT_TRUE(Screen().ActiveSelf());
    Tap("Timing Cards Switch");
    EXPECT_FALSE(SwingFeedback::enabled);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the match stays paused";
    // The same key is pressed twice and goes to whatever is in front: first the options, then the
    // pause card, where it asks to quit.
    Key(KeyCode::Escape);
    EXPECT_FALSE(Screen().ActiveSelf());
    EXPECT_TRUE(pause.ActiveSelf());
    EXPECT_FALSE(keys->QuitAsked());
    Key(KeyCode::Escape);
    EXPECT_TRUE(keys->QuitAsked());
}

TEST_F(OptionsScreenTest, TheControlsPageAddsRemovesAndRestoresKeysAndWritesThePlayersFile) {
    OpenControls();
    EXPECT_FALSE(std::filesystem::exists(BattingControls::UserFile())) << "nothing is written before a change";
    EXPECT_TRUE(Named("Left Key 2").ActiveSelf());
    EXPECT_FALSE(Named("Left Key 3").ActiveSelf()) << "two keys, two shown";
    EXPECT_EQ(Named("Left Key 2 Label").GetComponent<engine::Text>()->text, "Gamepad leftshoulder");

    Tap("Add Left Key");
    EXPECT_TRUE(ControlsPage::IsListening());
    Key(KeyCode::J);
    EXPECT_FALSE(ControlsPage::IsListening());
    EXPECT_EQ(Message(), "J now swings left");
    EXPECT_EQ(Named("Left Key 3 Label").GetComponent<engine::Text>()->text, "J");
    // The expected lists are edited step by step beside the taps. They are compared through
    // LoadBindings(), not the page's own copy, so a change that stayed on the page would fail.
    SwingBindings expected = SwingBindings::Defaults();
    expected.swingLeft.push_back(KeyCode::J);
    EXPECT_EQ(BattingControls::LoadBindings(), expected);

    Tap("Left Key 1");  // A's button removes it
    EXPECT_EQ(Message(), "A no longer swings left");
    // Erasing the first entry moves the others up, leaving the left shoulder button and J in that
    // order.
    expected.swingLeft.erase(expected.swingLeft.begin());
    EXPECT_EQ(BattingControls::LoadBindings(), expected);

    // Escape gives up the wait and leaves the screen open.
    Tap("Add Right Key");
    Key(KeyCode::Escape);
    EXPECT_EQ(Message(), "No key was added");
    EXPECT_TRUE(Screen().ActiveSelf());
    // While the page listens, Escape is neither bound, nor closes the screen, nor asks to quit.
    EXPECT_FALSE(keys->QuitAsked());

    Tap("Controls Defaults");
    // Both the stored bindings and the page's copy must go back, or the two would disagree until
    // the page is opened again.
    EXPECT_EQ(BattingControls::LoadBindings(), SwingBindings::Defaults());
    EXPECT_EQ(Page().Bindings(), SwingBindings::Defaults());
    EXPECT_FALSE(engine::testing::AnyAtLeast(log, engine::LogLevel::Warning));
}

TEST_F(OptionsScreenTest, AKeyOnTheOtherSwingTwiceOnOneInUseOrPastTheRoomIsRefusedWithAMessage) {
    OpenControls();
    struct Case {
        const char* add;
        KeyCode key;
        const char* message;
    };
    const Case cases[] = {
        {"Add Right Key", KeyCode::A, "A already swings left: remove it there first"},
        {"Add Left Key", KeyCode::GamepadRightShoulder, "Gamepad rightshoulder already swings right: remove it there first"},
        {"Add Left Key", KeyCode::A, "A already swings left"},
        {"Add Left Key", KeyCode::Right, "Right always swings right: choose another key"},
        {"Add Right Key", KeyCode::GamepadStart, "Gamepad start pauses the match: choose another key"},
    };
    // A refusal changes nothing, so the cases can share one open page; a key wrongly accepted in
    // one would also show in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Tap(c.add);
        Key(c.key);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(Page().Bindings(), SwingBindings::Defaults());
        EXPECT_FALSE(std::filesystem::exists(BattingControls::UserFile())) << "a refused key writes nothing";
    }
    // Four keys fill a swing's row.
    for (KeyCode key : {KeyCode::J, KeyCode::K}) {
        // The left swing starts with two keys, so J and K bring it to four.
        Tap("Add Left Key");
        Key(key);
    }
    Tap("Add Left Key");
    // The fifth is refused at the add button itself, before the page starts to wait for a key.
    EXPECT_FALSE(ControlsPage::IsListening());
    EXPECT_EQ(Message(), "SWING LEFT has no room for another key: remove one first");
}

TEST_F(OptionsScreenTest, AKeyAddedOnTheControlsPageSwingsInTheMatchThatLoadsNext) {
    OpenControls();
    Tap("Add Left Key");
    Key(KeyCode::K);
    // K went to the end of the row, so the first button is still A's.
    Tap("Left Key 1");  // A no longer swings
    Tap("Options Close");
    // The match is loaded after the change because it takes up its bindings as it loads.
    LoadMatch();
    StartQuickMatch();
    // Waits until swung is false, so that a later true can come from the keys pressed here.
    ASSERT_TRUE(PlayUntil([&] { return !game->swung; }, 30.0f)) << "no ball came";
    // The removed key goes first: once K has swung, a swing by A could no longer be told apart.
    Key(KeyCode::A);
    EXPECT_FALSE(game->swung) << "A was removed";
    Key(KeyCode::K);
    EXPECT_TRUE(game->swung);
    EXPECT_EQ(game->currentStrike, S::Left);
}

}  // namespace
}  // namespace cricket
