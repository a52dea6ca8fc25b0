// The stored options: read back after a restart (a reload of the preference store from its
// file), each damaged or missing value at its default with one warning naming its key, and
// what Apply puts into effect.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/os/preferences.h"
#include "engine/widgets/text.h"
#include "game/game_options.h"
#include "game/swing_feedback.h"
#include "support/engine_fixture.h"
#include "support/log_checks.h"

namespace cricket {
namespace {

using engine::AudioListener;
using engine::LogLevel;
using engine::Preferences;
using engine::SoundGroup;
using engine::testing::AnyAtLeast;
using engine::testing::Logged;

// Follows the options between a GameOptions value, the preference store and the engine's
// program-wide settings. The tests write options, or plant raw values under the same keys, reload
// the store so that the values come from its file, and compare what Read returns. Read reports
// damage through the log, so log lines are checked along with the values. Apply changes static
// state that outlives a test, which is why TearDown puts it back before the base fixture is taken
// down.
class StoredOptions : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        // What Apply touches is program-wide.
        AudioListener::GroupVolume(SoundGroup::Music, 1.0f);
        AudioListener::GroupVolume(SoundGroup::Effects, 1.0f);
        engine::Text::SetGlobalScale(1.0f);
        SwingFeedback::enabled = true;
        // Apply reads this flag and the last test switches it on, so it has to be reset along with
        // the values Apply sets.
        GameOptions::largeTextForSession = false;
        EngineTest::TearDown();
    }
};

TEST_F(StoredOptions, NothingStoredGivesTheDefaultsSilently) {
    const GameOptions o = GameOptions::Read();
    EXPECT_EQ(o, GameOptions{});
    // Equality with a fresh GameOptions would still hold if a default changed, so the defaults are
    // also spelled out as literals.
    EXPECT_EQ(o.musicVolume, 100);
    EXPECT_EQ(o.effectsVolume, 100);
    EXPECT_FALSE(o.fullScreen);
    EXPECT_FALSE(o.largeText);
    EXPECT_TRUE(o.timingCards);
    EXPECT_FALSE(o.oneButtonBatting);
    EXPECT_FALSE(AnyAtLeast(log, LogLevel::Warning));
}

TEST_F(StoredOptions, WrittenOptionsAreReadBackAfterARestartUnderTheirOwnKeys) {
    // Each field is moved away from its default, so one that Write or Read left out would come
    // back different. Music at 0 also shows that the lowest volume is kept and not taken for a
    // missing value.
    GameOptions o;
    o.musicVolume = 0;
    o.effectsVolume = 37;
    o.fullScreen = true;
    o.largeText = true;
    o.timingCards = false;
    o.oneButtonBatting = true;
    o.Write();
    Preferences::Reload();
    EXPECT_EQ(GameOptions::Read(), o);
    // Two keys swapped in both Write and Read would still pass the comparison above, so the raw
    // entries are read too. The fallback of -1 is no stored option value, which keeps a missing
    // key apart from a stored 0.
    EXPECT_EQ(Preferences::GetInt("options.musicVolume", -1), 0);
    EXPECT_EQ(Preferences::GetInt("options.effectsVolume", -1), 37);
    EXPECT_EQ(Preferences::GetInt("options.fullScreen", -1), 1);
    EXPECT_EQ(Preferences::GetInt("options.largeText", -1), 1);
    EXPECT_EQ(Preferences::GetInt("options.timingCards", -1), 0);
    EXPECT_EQ(Preferences::GetInt("options.oneButtonBatting", -1), 1);
    // The sound switch is a setting of its own, untouched by the options.
    EXPECT_FALSE(Preferences::HasKey("audio1"));
    EXPECT_FALSE(AnyAtLeast(log, LogLevel::Warning));
}

TEST_F(StoredOptions, ADamagedValueFallsBackToItsDefaultWithOneWarningNamingItsKey) {
    struct Case {
        const char* what;
        const char* key;
        std::function<void()> store;
        std::function<bool(const GameOptions&)> atDefault;
    };
    // The numbers sit just outside the ranges: 101 and -1 for volumes of 0 to 100, 2 and -1 for
    // switches of 0 or 1. The float 50 would be a fair volume by its number, so its fall to 100
    // shows that the stored type counts as well.
    const Case cases[] = {
        {"a volume above 100", "options.musicVolume", [] { Preferences::SetInt("options.musicVolume", 101); },
         [](const GameOptions& o) { return o.musicVolume == 100; }},
        {"a negative volume", "options.effectsVolume", [] { Preferences::SetInt("options.effectsVolume", -1); },
         [](const GameOptions& o) { return o.effectsVolume == 100; }},
        {"a volume stored as a float", "options.musicVolume",
         [] { Preferences::SetFloat("options.musicVolume", 50.0f); },
         [](const GameOptions& o) { return o.musicVolume == 100; }},
        {"a switch of 2", "options.fullScreen", [] { Preferences::SetInt("options.fullScreen", 2); },
         [](const GameOptions& o) { return !o.fullScreen; }},
        {"a switch stored as text", "options.timingCards",
         [] { Preferences::SetString("options.timingCards", "off"); },
         [](const GameOptions& o) { return o.timingCards; }},
        {"a switch of -1", "options.oneButtonBatting", [] { Preferences::SetInt("options.oneButtonBatting", -1); },
         [](const GameOptions& o) { return !o.oneButtonBatting; }},
        {"the largest int", "options.largeText", [] { Preferences::SetInt("options.largeText", 2147483647); },
         [](const GameOptions& o) { return !o.largeText; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Preferences::DeleteAll();
        GameOptions good;
        good.effectsVolume = 20;  // a good neighbour is read as stored
        good.Write();
        // The bad value goes in after Write, which would overwrite it, and before Reload, so that
        // it is read from the file.
        c.store();
        Preferences::Reload();
        log.Clear();
        const GameOptions o = GameOptions::Read();
        EXPECT_TRUE(c.atDefault(o));
        // When the effects volume is the damaged key, its 20 has been replaced by -1 and Read
        // gives 100, so there is no good neighbour to check.
        if (std::string(c.key) != GameOptions::kEffectsVolume) {
            EXPECT_EQ(o.effectsVolume, 20);
        }
        // One line in total, at any level, also shows that the five undamaged options were read
        // silently.
        ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Texts());
        EXPECT_TRUE(Logged(log, LogLevel::Warning, std::string("Options: the stored ") + c.key + " is not used"));
        EXPECT_TRUE(Preferences::HasKey(c.key)) << "a damaged value is left where it is";
    }
}

TEST_F(StoredOptions, ApplySetsTheGroupVolumesTheTextSizeAndTheTimingCards) {
    GameOptions o;
    // The two volumes differ so that swapped sound groups would show; percent becomes a fraction,
    // 25 to 0.25 and 80 to 0.8.
    o.musicVolume = 25;
    o.effectsVolume = 80;
    o.largeText = true;
    o.timingCards = false;
    o.Apply();
    EXPECT_FLOAT_EQ(AudioListener::GroupVolume(SoundGroup::Music), 0.25f);
    EXPECT_FLOAT_EQ(AudioListener::GroupVolume(SoundGroup::Effects), 0.8f);
    EXPECT_FLOAT_EQ(engine::Text::GlobalScale(), GameOptions::kLargeTextScale);
    EXPECT_FALSE(SwingFeedback::enabled);
    o.largeText = false;
    o.Apply();
    EXPECT_FLOAT_EQ(engine::Text::GlobalScale(), 1.0f);
    // Large text asked for the session stays whatever is stored.
    GameOptions::largeTextForSession = true;
    // largeText is still false here, so the large scale can come only from the session flag.
    o.Apply();
    EXPECT_FLOAT_EQ(engine::Text::GlobalScale(), GameOptions::kLargeTextScale);
}

}  // namespace
}  // namespace cricket
