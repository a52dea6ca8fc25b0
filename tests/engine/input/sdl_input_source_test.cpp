// SDL events into input: key and button mapping, the flip to bottom-left pixels (also
// through a real window of another size), wheel, fingers, text and gamepads (synthetic
// controller events: no pad need be plugged in).

#include <SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "input_fixture.h"
#include "engine/input/sdl_input_source.h"
#include "engine/os/screen.h"

namespace engine::testing {
namespace {

// Builds SDL events by hand, passes them to an SdlInputSource and reads the outcome through Input.
// The builders zero an event and fill in the fields that matter; Send gives a list of them to
// HandleEvent and then steps one frame, since events show in Input only after a step. SDL counts y
// from the top and Input from the bottom, so on the 1280 by 720 surface used at first, an unscaled
// y comes out as 719 minus the event's. The key and button tables are tested by direct calls,
// without a world.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// SDL gives no window the ID 0, so the default means no window, and the point is then taken as
// surface pixels without scaling.
SDL_Event Motion(int x, int y, Uint32 window = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// The window ID stays 0, so these positions are not scaled either.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the surface from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlSourceTest : public InputTest {
protected:
    void SetUp() override {
        // The base class goes first, because input() is used on the next line.
        InputTest::SetUp();
        sdl_ = &input().AddSource<SdlInputSource>(false);
    }
    // The whole list lands in one frame. Events that must fall in different frames need separate
    // calls.
    void Send(std::initializer_list<SDL_Event> events) {
        for (const auto& e : events) sdl_->HandleEvent(e);
        StepFrames(1);
    }
    SdlInputSource* sdl_ = nullptr;
};

TEST(SdlKeyMapping, KeycodesMapToKeys) {
    struct Case {
        SDL_Keycode sym;
        KeyCode key;
    };
    // Keys without a counterpart, such as F13 and volume up, must give None and not some
    // neighbouring key.
    for (const Case& c : {Case{SDLK_a, KeyCode::A}, Case{SDLK_z, KeyCode::Z}, Case{SDLK_0, KeyCode::Num0},
                          Case{SDLK_9, KeyCode::Num9}, Case{SDLK_SPACE, KeyCode::Space}, Case{SDLK_RETURN, KeyCode::Return},
                          Case{SDLK_ESCAPE, KeyCode::Escape}, Case{SDLK_BACKSPACE, KeyCode::Backspace},
                          Case{SDLK_TAB, KeyCode::Tab}, Case{SDLK_LEFT, KeyCode::Left}, Case{SDLK_UP, KeyCode::Up},
                          Case{SDLK_F1, KeyCode::F1}, Case{SDLK_F12, KeyCode::F12}, Case{SDLK_KP_0, KeyCode::Keypad0},
                          Case{SDLK_KP_1, KeyCode::Keypad1}, Case{SDLK_KP_9, KeyCode::Keypad9},
                          Case{SDLK_KP_ENTER, KeyCode::KeypadEnter}, Case{SDLK_LSHIFT, KeyCode::LeftShift},
                          Case{SDLK_RCTRL, KeyCode::RightCtrl}, Case{SDLK_RALT, KeyCode::RightAlt},
                          Case{SDLK_F13, KeyCode::None}, Case{SDLK_VOLUMEUP, KeyCode::None}})
        EXPECT_EQ(KeyCodeFromSdlKey(c.sym), c.key) << SDL_GetKeyName(c.sym);
}

TEST(SdlKeyMapping, KeyNamesAreSdlsOwn) {

    for (const auto& [key, name] : KeyCodeNames()) {
        // None, the mouse buttons and the gamepad buttons are not SDL keyboard keys. The last
        // comparison relies on the gamepad keys standing at the end of the enum.
        if (key == KeyCode::None || IsMouseButton(key) || key >= KeyCode::GamepadA) continue;
        const SDL_Keycode sym = SDL_GetKeyFromName(std::string(name).c_str());
        EXPECT_EQ(KeyCodeFromSdlKey(sym), key) << name;
        // The name must survive the way back as well, so an alias that SDL merely accepts would
        // fail here.
        EXPECT_EQ(std::string(SDL_GetKeyName(sym)), name);
    }
    for (const char* name : {"Left", "Space", "Keypad 4", "Left Shift", "Right Ctrl", "4", "'"})
        EXPECT_NE(KeyCodeFromName(name), std::nullopt) << name;
}

TEST_F(SdlSourceTest, KeysArriveAtTheNextFrameAndRepeatsAreIgnored) {
    sdl_->HandleEvent(Key(SDL_KEYDOWN, SDLK_SPACE));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // Space is still held, so its repeat must not count as a new press, and F13 maps to None.
    // Neither may set AnyKeyDown.
    Send({Key(SDL_KEYDOWN, SDLK_SPACE, 1), Key(SDL_KEYDOWN, SDLK_F13)});
    EXPECT_FALSE(Input::AnyKeyDown());
    Send({Key(SDL_KEYUP, SDLK_SPACE)});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(SdlSourceTest, MousePositionIsFlippedToTheBottomLeft) {
    Send({Motion(0, 0)});
    EXPECT_EQ(Input::MousePosition(), Vector2(0, 719));
    Send({Motion(1279, 719)});
    EXPECT_EQ(Input::MousePosition(), Vector2(1279, 0));
    // The flip uses the current height, not the one at the start: 599 - 20 = 579.
    Screen::SetSize(800, 600);
    Send({Motion(10, 20)});
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 579));
}

TEST_F(SdlSourceTest, ButtonsMapLeftRightMiddleAndMoveThePointerFirst) {
    // No motion event comes first, so the position is taken from the button event itself: 719 -
    // 700 = 19.
    Send({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 700)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 19));
    // SDL numbers the middle button 2 and the right one 3, while Input has right as 1 and middle
    // as 2, so the numbers cannot just be shifted by one. X1 becomes button 3.
    Send({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1)});
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    EXPECT_TRUE(Input::GetMouseButtonDown(3));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The release carries its own position too, so the touch ends at 719 - 1 = 718 and not where
    // it began.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 718));
}

TEST_F(SdlSourceTest, WheelNotchesPointUpUnlessFlipped) {
    // The whole-notch field wheel.y stays 0, so the expected scroll can only come from preciseY.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Send({wheel});
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 1));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.1f);
    // preciseY is still 1 here; the direction alone turns the sign round.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Send({wheel});
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, -1));
}

TEST_F(SdlSourceTest, FingersBecomeTouchesAndSwitchTouchSupportOn) {
    EXPECT_FALSE(Input::TouchSupported());
    // 0.5 * 1280 = 640, and 0.25 * 720 = 180 from the top is 719 - 180 = 539 from the bottom.
    // SDL's finger ID 77 becomes finger 0.
    Send({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f)});
    EXPECT_TRUE(Input::TouchSupported());
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(640, 539));
    // 1.0 would give x = 1280 and y = 720, one pixel outside the surface on both axes.
    Send({Finger(SDL_FINGERMOTION, 77, 1.0f, 1.0f)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1279, 0));  // clamped to the surface
    // From now on the mouse button makes no touch of its own.
    Send({Finger(SDL_FINGERUP, 77, 1.0f, 1.0f), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The one touch is the finger's, in its last frame. A touch made by the button would bring the
    // count to 2.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlSourceTest, TextInputAndJoystickButtons) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "\xC3\xA9t\xC3\xA9");
    SDL_Event joy{};
    joy.type = SDL_JOYBUTTONDOWN;
    // 19 is the last button number with a key, the same as SDL's fourth paddle; 20 has none and
    // must not disturb the other events.
    joy.jbutton.button = 19;
    SDL_Event beyond = joy;
    beyond.jbutton.button = 20;
    Send({text, joy, beyond});
    EXPECT_EQ(Input::TypedText(), "\xC3\xA9t\xC3\xA9");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::GamepadPaddle4));
}

SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// SDL uses "which" in two ways: a device index when a pad is added, but the pad's instance ID when
// it is removed.
SDL_Event PadDevice(Uint32 type, Sint32 which) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = which;
    return e;
}

TEST(SdlGamepadMapping, ButtonsMapBySdlsLayoutAndAreNamedBySdl) {
    struct Case {
        int button;
        KeyCode key;
        const char* name;
    };
    for (const Case& c : {Case{SDL_CONTROLLER_BUTTON_A, KeyCode::GamepadA, "Gamepad a"},
                          Case{SDL_CONTROLLER_BUTTON_Y, KeyCode::GamepadY, "Gamepad y"},
                          Case{SDL_CONTROLLER_BUTTON_START, KeyCode::GamepadStart, "Gamepad start"},
                          Case{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::GamepadLeftShoulder, "Gamepad leftshoulder"},
                          Case{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::GamepadRightShoulder, "Gamepad rightshoulder"},
                          Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::GamepadDpadRight, "Gamepad dpright"},
                          Case{SDL_CONTROLLER_BUTTON_MISC1, KeyCode::GamepadMisc1, "Gamepad misc1"},
                          Case{SDL_CONTROLLER_BUTTON_PADDLE4, KeyCode::GamepadPaddle4, "Gamepad paddle4"}}) {
        EXPECT_EQ(GamepadButtonKey(c.button), c.key) << c.name;
        EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
        EXPECT_EQ(NameOf(c.key), c.name);
        // A plain joystick number is a second name for the same key; NameOf still answers with the
        // gamepad name.
        const std::string joystick = "Joystick " + std::to_string(c.button);
        EXPECT_EQ(KeyCodeFromName(joystick), c.key) << joystick << " reads as the same button";
    }
    // INVALID is -1, so the lookup must hold below its range as well as above it. The touchpad
    // button comes right after the last paddle and has no key.
    for (int beyond : {static_cast<int>(SDL_CONTROLLER_BUTTON_INVALID), static_cast<int>(SDL_CONTROLLER_BUTTON_TOUCHPAD),
                       static_cast<int>(SDL_CONTROLLER_BUTTON_MAX)})
        EXPECT_EQ(GamepadButtonKey(beyond), KeyCode::None) << beyond;
    // Names match exactly: letter case, a leading zero, a sign, a missing number or a trailing
    // letter each make the name unknown.
    for (const char* bad : {"Gamepad A", "gamepad a", "GamepadA", "Joystick 20", "Joystick 01", "Joystick -1",
                            "Joystick ", "Joystick 1x", "joystick 1", "left"})
        EXPECT_EQ(KeyCodeFromName(bad), std::nullopt) << bad;
}

TEST_F(SdlSourceTest, AButtonHeldOnTwoPadsGoesDownWithTheFirstAndUpWithTheLast) {
    Send({PadButton(1, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::GamepadLeftShoulder));
    // Pad 1 reports its press a second time. That must not count as another hold, or its single
    // release below would not be enough.
    Send({PadButton(2, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true), PadButton(1, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true)});
    EXPECT_FALSE(Input::AnyKeyDown());
    Send({PadButton(1, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false)});
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::GamepadLeftShoulder));
    EXPECT_TRUE(Input::GetKey(KeyCode::GamepadLeftShoulder)) << "pad 2 still holds it";
    // Pad 1 has already let go, so its second release changes nothing; pad 2 is the last holder,
    // and its release brings the key up.
    Send({PadButton(1, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false), PadButton(2, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false)});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::GamepadLeftShoulder));
    // The touchpad button has no key, and pad 2 never pressed A, so there is nothing to release.
    Send({PadButton(1, SDL_CONTROLLER_BUTTON_TOUCHPAD, true), PadButton(2, SDL_CONTROLLER_BUTTON_A, false)});
    EXPECT_FALSE(Input::AnyKeyDown());
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::GamepadA)) << "a stray release";
}

TEST_F(SdlSourceTest, APulledOutPadReleasesOnlyWhatNoOtherPadHolds) {
    Send({PadButton(3, SDL_CONTROLLER_BUTTON_A, true), PadButton(3, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true),
          PadButton(4, SDL_CONTROLLER_BUTTON_A, true)});
    // Pad 3 held both buttons, but pad 4 also holds A, so only the shoulder button goes up.
    Send({PadDevice(SDL_CONTROLLERDEVICEREMOVED, 3)});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::GamepadRightShoulder));
    EXPECT_TRUE(Input::GetKey(KeyCode::GamepadA));
    // The pad was never opened here, so nothing is said about it; plugged back in, it starts afresh.
    EXPECT_FALSE(log.Contains("Gamepad disconnected"));
    // This counts as a new press only if the removal also cleared what pad 3 was holding.
    Send({PadButton(3, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::GamepadRightShoulder));
}

TEST_F(SdlSourceTest, APadThatCannotBeOpenedIsReportedAndChangesNothing) {
    Send({PadDevice(SDL_CONTROLLERDEVICEADDED, 0)});
    EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(), [](const LogLine& l) {
        return l.level == LogLevel::Warning && l.text.find("Gamepad 0 could not be opened") != std::string::npos;
    }));
    EXPECT_EQ(sdl_->GamepadCount(), 0u);
    EXPECT_FALSE(Input::AnyKey());
}

TEST(SdlGamepadSupport, ASourceStopsTheControllerSupportItStarted) {
    // Another part of the process may already have controller support running, so the test
    // compares with the state before and does not expect zero.
    const Uint32 before = SDL_WasInit(SDL_INIT_GAMECONTROLLER);
    {
        // The log is declared before the source, so it is destroyed after it. The inner block ends
        // the source before the final check.
        LogCapture log;
        SdlInputSource source;  // without a device this either starts with no pads or warns
        EXPECT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0 || log.Contains("Gamepads:"));
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), before);
}

TEST_F(SdlSourceTest, WindowPointsAreScaledToSurfacePixels) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The offscreen driver needs no display, but an SDL build may lack it; the test is then
    // skipped, not failed.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("input", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
    if (!window) {
        // GTEST_SKIP returns from the test, so the video support started above has to be stopped
        // first.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no window: " << SDL_GetError();
    }
    // A surface of twice the window's size, as on a high-density display.
    Send({Motion(10, 20, SDL_GetWindowID(window))});
    // The window is 640 by 360 and the surface 1280 by 720, so (10, 20) doubles to (20, 40), and
    // the flip comes after the scaling: 719 - 40 = 679.
    EXPECT_EQ(Input::MousePosition(), Vector2(20, 679));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine::testing
