#include "game/game_options.h"

#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/base/log.h"
#include "engine/os/preferences.h"
#include "engine/widgets/text.h"
#include "game/swing_feedback.h"

namespace cricket {
namespace {

using engine::Preferences;

// A stored int within [low, high]; `def` (with a warning naming the key) for any other value
// or kind, `def` silently when nothing is stored.
std::int32_t ReadInt(const char* key, std::int32_t low, std::int32_t high, std::int32_t def) {
    if (!Preferences::HasKey(key)) return def;
    // A stored value of another kind answers both defaults; an int answers itself twice.
    const std::int32_t a = Preferences::GetInt(key, low - 1);
    const std::int32_t b = Preferences::GetInt(key, high + 1);
    if (a == b && a >= low && a <= high) return a;
    const std::string what = a == b ? "the int " + std::to_string(a) + " is out of range"
                                    : "it is not an int";
    engine::Log::Warning("Options: the stored " + std::string(key) + " is not used (" + what + "; " +
                         std::to_string(low) + " to " + std::to_string(high) + " expected); the default " +
                         std::to_string(def) + " is used");
    return def;
}

bool ReadSwitch(const char* key, bool def) { return ReadInt(key, 0, 1, def ? 1 : 0) == 1; }

void WriteInt(const char* key, std::int32_t value) {
    // Unchanged values are not written again: each write rewrites the whole store.
    if (Preferences::HasKey(key) && Preferences::GetInt(key, value + 1) == value) return;
    Preferences::SetInt(key, value);
}

}  // namespace

GameOptions GameOptions::Read() {
    GameOptions o;
    o.musicVolume = ReadInt(kMusicVolume, 0, 100, o.musicVolume);
    o.effectsVolume = ReadInt(kEffectsVolume, 0, 100, o.effectsVolume);
    o.fullScreen = ReadSwitch(kFullScreen, o.fullScreen);
    o.largeText = ReadSwitch(kLargeText, o.largeText);
    o.timingCards = ReadSwitch(kTimingCards, o.timingCards);
    o.oneButtonBatting = ReadSwitch(kOneButtonBatting, o.oneButtonBatting);
    return o;
}

bool GameOptions::ReadOneButtonBatting() { return ReadSwitch(kOneButtonBatting, false); }

void GameOptions::Write() const {
    WriteInt(kMusicVolume, musicVolume);
    WriteInt(kEffectsVolume, effectsVolume);
    WriteInt(kFullScreen, fullScreen ? 1 : 0);
    WriteInt(kLargeText, largeText ? 1 : 0);
    WriteInt(kTimingCards, timingCards ? 1 : 0);
    WriteInt(kOneButtonBatting, oneButtonBatting ? 1 : 0);
}

void GameOptions::Apply() const {
    engine::AudioListener::GroupVolume(engine::SoundGroup::Music, static_cast<float>(musicVolume) / 100.0f);
    engine::AudioListener::GroupVolume(engine::SoundGroup::Effects, static_cast<float>(effectsVolume) / 100.0f);
    engine::Text::SetGlobalScale(largeText || largeTextForSession ? kLargeTextScale : 1.0f);
    SwingFeedback::enabled = timingCards;
}

}  // namespace cricket
