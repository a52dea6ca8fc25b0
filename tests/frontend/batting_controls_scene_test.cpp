// The named swing controls in the shipped match scene: keys A and D and the gamepad's
// shoulder buttons swinging through CustomInput, across reloads of the scene.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/input/sdl_input_source.h"
#include "engine/adverts/advert_services.h"
#include "engine/widgets/widget_system.h"
#include "frontend/frontend_types.h"
#include "game/batting_controls.h"
#include "game/game_manager.h"
#include "game/game_types.h"
#include "support/engine_fixture.h"
#include "support/log_checks.h"
#include "ui/custom_input.h"

namespace cricket {
namespace {

using engine::KeyCode;
using engine::testing::AnyAtLeast;
using velmora::CustomInput;

const std::filesystem::path kAssets = CRICKET_ASSETS_FOR_TESTS;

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
        engine::World::Current().AddSubsystem<engine::WidgetSystem>();  // after the input, as in the program: taps reach the buttons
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
