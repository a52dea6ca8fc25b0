// The player's keys in the shipped match scene: the pause keys and a lost window focus show
// the same pause object as the pause button, only while a match runs; Escape with the pause
// card up asks to quit; outside a match Escape closes the panel in front.

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "frontend/main_menu_script.h"
#include "game/player_keys.h"
#include "game/stadium_scripts.h"
#include "support/shipped_match.h"

namespace cricket {
namespace {

struct PlayerKeysTest : testing::ShippedMatch {
    void SetUp() override {
        ShippedMatch::SetUp();
        keys = &world().AddSubsystem<PlayerKeys>();
    }
    engine::SceneObject& PauseObject() { return engine::SceneObject::FindFirst<Pauser>(true)->Owner(); }

    PlayerKeys* keys = nullptr;
};

TEST_F(PlayerKeysTest, EachPauseKeyPausesARunningMatch) {
    for (engine::KeyCode key : {engine::KeyCode::Escape, engine::KeyCode::P, engine::KeyCode::GamepadStart}) {
        SCOPED_TRACE(std::string(engine::NameOf(key)));
        LoadMatch();
        StartQuickMatch();
        StepFrames(2);
        ASSERT_FALSE(PauseObject().ActiveSelf());
        Key(key);
        EXPECT_TRUE(PauseObject().ActiveSelf());
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        EXPECT_FALSE(keys->QuitAsked());
        PauseObject().SetActive(false);  // RESUME
    }
}

TEST_F(PlayerKeysTest, ALostFocusPausesARunningMatch) {
    StartQuickMatch();
    StepFrames(2);
    keys->FocusLost();
    StepFrames(1);
    EXPECT_TRUE(PauseObject().ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(PlayerKeysTest, BeforeTheMatchNeitherKeysNorFocusPause) {
    Key(engine::KeyCode::Escape);
    Key(engine::KeyCode::P);
    keys->FocusLost();
    StepFrames(1);
    EXPECT_FALSE(PauseObject().ActiveSelf());
    EXPECT_FALSE(keys->QuitAsked());
}

TEST_F(PlayerKeysTest, EscapeWithThePauseCardUpAsksToQuit) {
    StartQuickMatch();
    StepFrames(2);
    Key(engine::KeyCode::P);
    ASSERT_TRUE(PauseObject().ActiveSelf());
    EXPECT_FALSE(keys->QuitAsked());
    Key(engine::KeyCode::Escape);
    EXPECT_TRUE(keys->QuitAsked());
}

TEST_F(PlayerKeysTest, EscapeInTheMenuClosesTheOpenPanelAndDoesNotQuit) {
    ASSERT_TRUE(world().LoadSceneNow(0));
    StepFrames(2);
    auto* menu = engine::SceneObject::FindFirst<MainMenuScript>();
    ASSERT_NE(menu, nullptr);
    engine::SceneObject* settings = menu->SettingPanel.Get();
    ASSERT_NE(settings, nullptr);
    settings->SetActive(true);
    StepFrames(1);
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(settings->ActiveSelf()) << "its close cross pressed";
    EXPECT_FALSE(keys->QuitAsked());
}

}  // namespace
}  // namespace cricket
