// The sound switch: the choice stored under "audio1" between runs (a restart is a reload
// of the preference store from its file), applied at a scene's first frame, and its two
// buttons. The switch and its two signs come from a scene file, as in the menus.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/core/scene_object.h"
#include "engine/os/preferences.h"
#include "game/game_types.h"
#include "game/sound_mte.h"
#include "support/engine_fixture.h"

namespace cricket {
namespace {

using engine::AudioListener;
using engine::SceneObject;
using engine::Preferences;

class SoundSwitch : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override { RegisterGameTypes(); }
    void SetUp() override {
        EngineTest::SetUp();
        SoundMte::checkaudio = false;
        world().SetBuildList({{"Menu", WriteFile("menu.json", R"({"objects": [
            {"name": "SoundOn", "id": "on"},
            {"name": "SoundOff", "id": "off"},
            {"name": "Switch", "components": [{"type": "SoundMte",
                "fields": {"soundON": {"ref": "on"}, "soundOFF": {"ref": "off"}}}]}]})")},
                              {"Other", WriteFile("other.json", R"({"objects": [{"name": "Elsewhere"}]})")}});
    }
    void TearDown() override {
        AudioListener::Pause(false);  // the pause is program-wide
        SoundMte::checkaudio = false;
        EngineTest::TearDown();
    }
    // Loads the menu, finds its objects (all shown before the first frame) and runs its first frame.
    void Start() {
        ASSERT_TRUE(world().LoadSceneNow(0));
        on_ = SceneObject::Find("SoundOn");
        off_ = SceneObject::Find("SoundOff");
        switch_ = SceneObject::Find("Switch");
        ASSERT_TRUE(on_ && off_ && switch_);
        StepFrames(1);
    }
    SceneObject& On() const { return *on_; }
    SceneObject& Off() const { return *off_; }
    SceneObject& Switch() const { return *switch_; }

private:
    engine::Ref<SceneObject> on_, off_, switch_;
};

TEST_F(SoundSwitch, OnlyAStoredOffStartsSilentAfterARestart) {
    struct Case {
        const char* name;
        std::function<void()> store;
        bool silent;
        const char* read;  // audio2 after the first frame
    } cases[] = {
        {"off", [] { Preferences::SetString("audio1", "off"); }, true, "off"},
        {"on", [] { Preferences::SetString("audio1", "on"); }, false, "on"},
        {"OFF in capitals", [] { Preferences::SetString("audio1", "OFF"); }, false, "OFF"},
        {"an empty string", [] { Preferences::SetString("audio1", ""); }, false, ""},
        {"a number", [] { Preferences::SetInt("audio1", 0); }, false, ""},
        {"nothing", [] {}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::DeleteAll();
        c.store();
        Preferences::Reload();
        SoundMte::checkaudio = false;
        AudioListener::Pause(!c.silent);  // the opposite of what the start must leave
        Start();
        EXPECT_EQ(AudioListener::IsPaused(), c.silent);
        EXPECT_EQ(On().ActiveSelf(), !c.silent);
        EXPECT_TRUE(Off().ActiveSelf()) << "the start leaves the sound-off sign as the scene has it";
        EXPECT_EQ(Switch().GetComponent<SoundMte>()->audio2, c.read);
        EXPECT_EQ(SoundMte::checkaudio, c.silent);
    }
    EXPECT_FALSE(log.Contains("[Error]"));
}

TEST_F(SoundSwitch, TheButtonsSwitchTheSoundTheSignsAndTheStoredChoice) {
    Start();
    ASSERT_FALSE(AudioListener::IsPaused());

    Switch().Send("audiolistenerMUTe", {}, engine::SendOptions::RequireReceiver);
    EXPECT_TRUE(AudioListener::IsPaused());
    EXPECT_FALSE(On().ActiveSelf());
    EXPECT_TRUE(Off().ActiveSelf());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString("audio1"), "off");

    // The pause lasts across scene loads, and the next menu starts silent.
    ASSERT_TRUE(world().LoadSceneNow(1));
    StepFrames(1);
    EXPECT_TRUE(AudioListener::IsPaused());
    Start();
    EXPECT_TRUE(AudioListener::IsPaused());
    EXPECT_FALSE(On().ActiveSelf());

    Switch().Send("audiolistenerON", {}, engine::SendOptions::RequireReceiver);
    EXPECT_FALSE(AudioListener::IsPaused());
    EXPECT_TRUE(On().ActiveSelf());
    EXPECT_FALSE(Off().ActiveSelf());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString("audio1"), "on");
    EXPECT_FALSE(log.Contains("[Error]"));
}

TEST_F(SoundSwitch, ASwitchWithoutItsSignsStillSwitchesAndSaysWhatIsMissing) {
    SceneObject& bare = SceneObject::Create("Bare");
    auto& sound = bare.AddComponent<SoundMte>();
    StepFrames(1);
    EXPECT_TRUE(log.Contains("SoundMte on 'Bare': soundON is not set"));
    sound.audiolistenerMUTe();
    EXPECT_TRUE(AudioListener::IsPaused());
    EXPECT_TRUE(log.Contains("SoundMte on 'Bare': soundOFF is not set"));
    EXPECT_EQ(Preferences::GetString("audio1"), "off");
}

}  // namespace
}  // namespace cricket
