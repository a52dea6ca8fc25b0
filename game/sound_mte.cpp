/*
 * Switches all sound through the global listener pause and keeps the choice in the preferences.
 * The two button methods pause or resume, set both signs and store the choice; at a later start
 * ApplyStoredChoice and then OnFirstFrame read it back.
 */
#include "game/sound_mte.h"

#include "engine/audio/audio_listener.h"
#include "engine/base/log.h"
#include "engine/os/preferences.h"

namespace cricket {

void SoundMte::Show(const engine::Ref<engine::SceneObject>& sign, const char* field, bool shown) const {
    // A missing sign costs only the error: the callers go on, so the sound is still switched and
    // the choice still stored.
    if (engine::SceneObject* object = sign.Get()) {
        object->SetActive(shown);
        return;
    }
    engine::Log::Error("SoundMte on '" + Owner().Name() + "': " + field + " is not set");
}

void SoundMte::ApplyStoredChoice() {
    // Only pauses: a stored "on" leaves the listener as it is, and resuming is left to
    // OnFirstFrame.
    if (engine::Preferences::GetString(kKey, "") == "off") engine::AudioListener::Pause(true);
}

void SoundMte::OnFirstFrame() {
    audio2 = engine::Preferences::GetString(kKey, "");
    if (audio2 == "off") {
        engine::AudioListener::Pause(true);
        checkaudio = true;
        Show(soundON, "soundON", false);
    } else {
        // The pause outlasts scene loads, so one left from an earlier scene has to be lifted here.
        engine::AudioListener::Pause(false);
        Show(soundON, "soundON", true);
    }
}

void SoundMte::audiolistenerMUTe() {
    engine::AudioListener::Pause(true);
    Show(soundON, "soundON", false);
    Show(soundOFF, "soundOFF", true);
    engine::Preferences::SetString(kKey, "off");
}

void SoundMte::audiolistenerON() {
    engine::AudioListener::Pause(false);
    Show(soundON, "soundON", true);
    Show(soundOFF, "soundOFF", false);
    engine::Preferences::SetString(kKey, "on");
}

void RegisterSoundMteType() {
    engine::ReflectComponent<SoundMte>("SoundMte")
        .Base<engine::Script>()
        .Field("soundON", &SoundMte::soundON)
        .Field("soundOFF", &SoundMte::soundOFF)
        .Field("audio1", &SoundMte::audio1)
        .Field("audio2", &SoundMte::audio2)
        .Field("on_off", &SoundMte::on_off)
        .StaticField("checkaudio", &SoundMte::checkaudio)
        .Method("audiolistenerMUTe", &SoundMte::audiolistenerMUTe)
        .Method("audiolistenerON", &SoundMte::audiolistenerON);
}

}  // namespace cricket
