#pragma once
// The sound on/off switch of the menus. The choice is stored in the preferences under
// "audio1" ("off" or "on") and applied when a scene carrying the switch starts: "off"
// pauses all sound (the global audio pause, which lasts across scene loads); anything
// else, or nothing stored, lets it play. The two buttons show the matching sign.

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/script.h"

namespace cricket {

class SoundMte : public engine::Script {
public:
    // The preference key of the stored choice.
    static constexpr const char* kKey = "audio1";

    engine::Ref<engine::SceneObject> soundON;   // shown while sound is on
    engine::Ref<engine::SceneObject> soundOFF;  // shown while sound is off
    std::string audio1 = "on";                 // kept for scenes; not read
    std::string audio2 = "on";                 // the stored choice as read at the first frame
    bool on_off = true;                        // kept for scenes; not read
    // Set when a scene started with the sound off; nothing reads it.
    static inline bool checkaudio = false;

    // Applies the stored choice to the sound alone: "off" pauses all sound. The program
    // calls it before its first scene loads, so that a muted start is silent from the
    // first sample, before any switch of the scene has started.
    static void ApplyStoredChoice();

    // Pauses all sound, hides soundON, shows soundOFF and stores "off".
    void audiolistenerMUTe();
    // Resumes all sound, shows soundON, hides soundOFF and stores "on".
    void audiolistenerON();

protected:
    // Applies the stored choice: "off" pauses sound and hides soundON; anything else
    // resumes sound and shows soundON. soundOFF is left as the scene has it.
    void OnFirstFrame() override;

private:
    // Shows or hides `sign`; an error naming `field` when it is not set.
    void Show(const engine::Ref<engine::SceneObject>& sign, const char* field, bool shown) const;
};

void RegisterSoundMteType();

}  // namespace cricket
