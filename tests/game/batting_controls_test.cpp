// The named swing controls: the bindings file (its shape, its errors, the player's copy
// winning over the shipped one) and, in the shipped match scene, keys A and D and the
// gamepad's shoulder buttons swinging through CustomInput, across reloads of the scene.

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/input/sdl_input_source.h"
#include "engine/adverts/advert_services.h"
#include "engine/os/data_folder.h"
#include "engine/widgets/widget_system.h"
#include "frontend/frontend_types.h"
#include "game/batting_controls.h"
#include "game/game_manager.h"
#include "game/game_types.h"
#include "support/engine_fixture.h"
#include "ui/custom_input.h"

namespace cricket {
namespace {

using engine::KeyCode;
using velmora::CustomInput;
using ::testing::HasSubstr;
using Keys = std::vector<KeyCode>;

const std::filesystem::path kAssets = CRICKET_ASSETS_FOR_TESTS;

bool Logged(const engine::LogCapture& log, engine::LogLevel level, const std::string& fragment) {
    return std::any_of(log.Lines().begin(), log.Lines().end(), [&](const engine::LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

bool AnyAtLeast(const engine::LogCapture& log, engine::LogLevel level) {
    return std::any_of(log.Lines().begin(), log.Lines().end(),
                       [&](const engine::LogLine& l) { return l.level >= level; });
}

// --- the bindings file ---------------------------------------------------------------------

TEST(SwingBindingsFile, GoodFilesGiveTheirKeysAndLeaveOutControlsAtTheirDefaults) {
    const SwingBindings d = SwingBindings::Defaults();
    struct Case {
        const char* text;
        Keys left, right;
    };
    for (const Case& c : {
             Case{R"({"SwingLeft": ["J"], "SwingRight": ["L", "Joystick 10"]})", {KeyCode::J},
                  {KeyCode::L, KeyCode::GamepadRightShoulder}},
             Case{R"({"SwingRight": ["K"]})", d.swingLeft, {KeyCode::K}},
             Case{R"({"SwingLeft": ["Left Shift", "Keypad 4"], "SwingRight": ["Right Ctrl", "Gamepad dpright"]})",
                  {KeyCode::LeftShift, KeyCode::Keypad4}, {KeyCode::RightCtrl, KeyCode::GamepadDpadRight}},
             Case{R"({})", d.swingLeft, d.swingRight},
             Case{R"({"SwingLeft": []})", {}, d.swingRight},
             Case{R"({"SwingLeft": ["Gamepad x", "Joystick 2", "Q", "Gamepad x"]})", {KeyCode::GamepadX, KeyCode::Q},
                  d.swingRight},
             Case{"// notes\n{\"comment\": [\"any\", 1], /* too */ \"SwingLeft\": [\"Space\"]}", {KeyCode::Space},
                  d.swingRight},
         }) {
        std::string error;
        auto b = BattingControls::ParseBindings(c.text, "controls.json", &error);
        ASSERT_TRUE(b) << c.text << ": " << error;
        EXPECT_EQ(b->swingLeft, c.left) << c.text;
        EXPECT_EQ(b->swingRight, c.right) << c.text;
    }
}

TEST(SwingBindingsFile, BadFilesAreRefusedNamingTheFileAndTheEntry) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {
             Case{"", "my.json: not valid JSON (parse error at line 1, column 1"},
             Case{"{\"SwingLeft\": [\"A\"]", "my.json: not valid JSON ("},
             Case{R"({"SwingLeft": ["A"]} x)", "my.json: not valid JSON ("},
             Case{R"(["A", "D"])", "my.json: expected an object"},
             Case{R"("A")", "my.json: expected an object"},
             Case{R"({"SwingLeft": "A"})", "my.json: SwingLeft: expected a list of key names"},
             Case{R"({"SwingRight": {"key": "D"}})", "my.json: SwingRight: expected a list of key names"},
             Case{R"({"SwingLeft": ["A", 3]})", "my.json: SwingLeft[1]: expected a key name, not number"},
             Case{R"({"SwingLeft": ["A"], "SwingRight": ["D", "Dee"]})", "my.json: SwingRight[1]: 'Dee' names no key"},
             Case{R"({"SwingLeft": ["a"]})", "my.json: SwingLeft[0]: 'a' names no key"},
             Case{R"({"SwingLeft": ["None"]})", "my.json: SwingLeft[0]: 'None' names no key"},
             Case{R"({"SwingLeft": ["LeftShift"]})", "my.json: SwingLeft[0]: 'LeftShift' names no key"},
             Case{R"({"SwingRight": ["D", "keypad 4"]})", "my.json: SwingRight[1]: 'keypad 4' names no key"},
             Case{R"({"Swingleft": ["A"]})", "my.json: 'Swingleft': no such control"},
         }) {
        std::string error;
        EXPECT_EQ(BattingControls::ParseBindings(c.text, "my.json", &error), std::nullopt) << c.text;
        EXPECT_THAT(error, HasSubstr(c.error)) << c.text;
    }
}

TEST(SwingBindingsFile, TheShippedFileHoldsTheDefaults) {
    const std::filesystem::path shipped = kAssets / "resources" / "controls.json";
    ASSERT_TRUE(std::filesystem::exists(shipped));
    std::ifstream in(shipped);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    EXPECT_EQ(BattingControls::ParseBindings(text, "controls.json", &error), SwingBindings::Defaults()) << error;
    EXPECT_EQ(SwingBindings::Defaults().swingLeft, (Keys{KeyCode::A, KeyCode::GamepadLeftShoulder}));
    EXPECT_EQ(SwingBindings::Defaults().swingRight, (Keys{KeyCode::D, KeyCode::GamepadRightShoulder}));
}

// Which file wins: the assets folder is the test's own, so that the shipped file can differ
// from the defaults.
class BindingsFileChoice : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneFile::AssetRoot(TempDir() / "assets");
    }
    void Shipped(const std::string& text) { WriteFile("assets/resources/controls.json", text); }
    void Own(const std::string& text) { WriteFile("data/controls.json", text); }
};

TEST_F(BindingsFileChoice, ThePlayersCopyWinsOverTheShippedFile) {
    Shipped(R"({"SwingLeft": ["J"], "SwingRight": ["L"]})");
    EXPECT_EQ(BattingControls::LoadBindings().swingLeft, Keys{KeyCode::J});
    Own(R"({"SwingLeft": ["Z"]})");
    SwingBindings b = BattingControls::LoadBindings();
    EXPECT_EQ(b.swingLeft, Keys{KeyCode::Z});
    EXPECT_EQ(b.swingRight, SwingBindings::Defaults().swingRight) << "the player's copy stands alone";
    EXPECT_TRUE(Logged(log, engine::LogLevel::Info, "Swing controls from " + BattingControls::UserFile().string()));
    EXPECT_FALSE(AnyAtLeast(log, engine::LogLevel::Warning));
}

TEST_F(BindingsFileChoice, ABadCopyFallsBackToTheDefaultsWithAnErrorNamingIt) {
    Shipped(R"({"SwingLeft": ["J"], "SwingRight": ["L"]})");
    Own(R"({"SwingLeft": ["J", "Jay"]})");
    EXPECT_EQ(BattingControls::LoadBindings(), SwingBindings::Defaults());
    const std::string own = BattingControls::UserFile().string();
    EXPECT_TRUE(Logged(log, engine::LogLevel::Error, own + ": SwingLeft[1]: 'Jay' names no key")) << own;
    EXPECT_TRUE(Logged(log, engine::LogLevel::Error, "the default swing controls are used"));
}

TEST_F(BindingsFileChoice, AnUnreadableCopyOrNoFileAtAllGivesTheDefaults) {
    EXPECT_EQ(BattingControls::LoadBindings(), SwingBindings::Defaults());
    EXPECT_TRUE(Logged(log, engine::LogLevel::Warning, "there is no " + BattingControls::ShippedFile().string()));
    std::filesystem::create_directories(BattingControls::UserFile());  // a folder in the file's place
    Shipped(R"({"SwingLeft": ["J"]})");
    EXPECT_EQ(BattingControls::LoadBindings(), SwingBindings::Defaults());
    EXPECT_TRUE(Logged(log, engine::LogLevel::Error, BattingControls::UserFile().string() + " could not be read"));
}

// --- the registry --------------------------------------------------------------------------

// CustomInput's registry outlives every test; each test starts without the batting set.
class BattingRegistry : public ::testing::Test {
protected:
    void SetUp() override { CustomInput::control.erase(BattingControls::kSet); }
    void TearDown() override { CustomInput::control.erase(BattingControls::kSet); }
    engine::LogCapture log;
};

TEST_F(BattingRegistry, ApplyAddsOnlyWhatIsMissingAndRebindsInPlace) {
    // A set of that name from elsewhere, with one of the two controls and one of its own.
    auto set = std::make_shared<CustomInput::Set>();
    set->name = BattingControls::kSet;
    set->controls[0]->name = "Duck";
    auto right = std::make_shared<CustomInput::Control>();
    right->name = BattingControls::kSwingRight;
    set->controls.push_back(right);
    set->SetUpDictionary();
    CustomInput::control[BattingControls::kSet] = set;

    BattingControls::Apply(SwingBindings::Defaults());
    ASSERT_EQ(CustomInput::control.at(BattingControls::kSet), set);
    ASSERT_EQ(set->controls.size(), 3u);
    EXPECT_EQ(&CustomInput::GetControl(BattingControls::kSet, BattingControls::kSwingRight), right.get());
    EXPECT_EQ(right->positiveKeys, SwingBindings::Defaults().swingRight);
    EXPECT_EQ(CustomInput::GetControl(BattingControls::kSet, BattingControls::kSwingLeft).positiveKeys,
              SwingBindings::Defaults().swingLeft);
    EXPECT_NO_THROW(CustomInput::GetControl(BattingControls::kSet, "Duck"));

    BattingControls::Apply({{KeyCode::J}, {}});
    EXPECT_EQ(set->controls.size(), 3u);
    EXPECT_EQ(CustomInput::GetControl(BattingControls::kSet, BattingControls::kSwingLeft).positiveKeys, Keys{KeyCode::J});
    EXPECT_TRUE(right->positiveKeys.empty());
    EXPECT_TRUE(log.Lines().empty());
}

// --- the match scene -----------------------------------------------------------------------

// The shipped match with an input system and the widgets: keyboard events are queued, gamepad events go
// through an SDL source as synthetic controller events.
class MatchSwingTest : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override {
        RegisterGameTypes();
        RegisterFrontendTypes();
    }
    void SetUp() override {
        EngineTest::SetUp();
        engine::AdvertServices::Reset();
        engine::SceneFile::AssetRoot(kAssets);
        input = &world().AddSubsystem<engine::InputSystem>();
        sdl = &input->AddSource<engine::SdlInputSource>(false);
        engine::WidgetSystem::Get();  // after the input, as in the program: taps reach the buttons
        ASSERT_TRUE(world().LoadBuildList(kAssets / "scenes" / "build.json"));
    }

    // Loads the match and starts a quick match the way a player does (BAT on the first card,
    // then QUICK MATCH), then waits for the first ball.
    void StartQuickMatch() {
        auto& script = input->AddSource<engine::ScriptedInputSource>();
        const std::int64_t at = world().FrameCount();
        ASSERT_TRUE(script.LoadText(R"({"events": [{"frame": )" + std::to_string(at + 30) +
                                        R"(, "tap": [70, 325]}, {"frame": )" + std::to_string(at + 40) +
                                        R"(, "tap": [470, 120]}]})",
                                    "taps"));
        ASSERT_TRUE(world().LoadSceneNow(3));
        StepFrames(45);
        game = GameManager::single.Get();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->IsMatchRunning()) << "the taps did not start a quick match";
        WaitForBall();
    }

    // Runs until a ball can be swung at, pressing Space now and then to close the batting order.
    void WaitForBall() {
        for (int i = 0; i < 1200 && game->swung; ++i) {
            if (i % 20 == 10) Press(KeyCode::Space, true);
            if (i % 20 == 11) Press(KeyCode::Space, false);
            StepFrames(1);
        }
        Press(KeyCode::Space, false);
        ASSERT_FALSE(game->swung) << "no ball came";
    }

    void Press(KeyCode key, bool down) { input->Queue(down ? engine::InputEvent::KeyDown(key) : engine::InputEvent::KeyUp(key)); }
    void PadButton(SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = 7;
        e.cbutton.button = static_cast<Uint8>(button);
        sdl->HandleEvent(e);
    }

    engine::InputSystem* input = nullptr;
    engine::SdlInputSource* sdl = nullptr;
    GameManager* game = nullptr;
};

using S = Pitch::StrikeType;

TEST_F(MatchSwingTest, KeysAAndDAndTheShoulderButtonsSwing) {
    struct Case {
        const char* what;
        std::function<void(bool)> press;
        S side;
    };
    const Case cases[] = {
        {"key A", [this](bool down) { Press(KeyCode::A, down); }, S::Left},
        {"key D", [this](bool down) { Press(KeyCode::D, down); }, S::Right},
        {"left shoulder", [this](bool down) { PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, down); },
         S::Left},
        {"right shoulder",
         [this](bool down) { PadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, down); }, S::Right},
    };
    StartQuickMatch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaitForBall();
        c.press(true);
        StepFrames(1);
        EXPECT_TRUE(game->swung);
        EXPECT_EQ(game->currentStrike, c.side);
        c.press(false);
        StepFrames(1);
    }
    EXPECT_FALSE(AnyAtLeast(log, engine::LogLevel::Warning));
}

TEST_F(MatchSwingTest, AControlSwitchedOffInCustomInputDoesNotSwing) {
    StartQuickMatch();
    CustomInput::DisableControl(BattingControls::kSet, BattingControls::kSwingRight);
    Press(KeyCode::D, true);
    StepFrames(2);
    EXPECT_FALSE(game->swung);
    CustomInput::EnableControl(BattingControls::kSet, BattingControls::kSwingRight);
    Press(KeyCode::D, false);
    StepFrames(1);
    Press(KeyCode::D, true);
    StepFrames(1);
    EXPECT_TRUE(game->swung);
    EXPECT_EQ(game->currentStrike, S::Right);
}

TEST_F(MatchSwingTest, ThePlayersCopyRebindsTheSwingsWhenTheMatchLoads) {
    WriteFile("data/controls.json", R"({"SwingLeft": ["Keypad 4"]})");
    StartQuickMatch();
    Press(KeyCode::A, true);
    StepFrames(2);
    EXPECT_FALSE(game->swung) << "A is no longer bound";
    Press(KeyCode::Keypad4, true);
    StepFrames(1);
    EXPECT_TRUE(game->swung);
    EXPECT_EQ(game->currentStrike, S::Left);
}

TEST_F(MatchSwingTest, ReloadingTheMatchRegistersNothingTwice) {
    StartQuickMatch();
    const auto set = CustomInput::control.at(BattingControls::kSet);
    const auto controls = set->controls;
    const size_t sets = CustomInput::control.size();
    log.Clear();
    for (int load = 0; load < 3; ++load) {
        ASSERT_TRUE(world().LoadSceneNow(3));
        StepFrames(3);
    }
    EXPECT_EQ(CustomInput::control.size(), sets);
    EXPECT_EQ(CustomInput::control.at(BattingControls::kSet), set);
    EXPECT_EQ(set->controls, controls);
    EXPECT_FALSE(AnyAtLeast(log, engine::LogLevel::Warning));
    // And the controls still swing in the reloaded match.
    StartQuickMatch();
    PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    StepFrames(1);
    EXPECT_TRUE(game->swung);
    EXPECT_EQ(game->currentStrike, S::Left);
}

}  // namespace
}  // namespace cricket
