#pragma once
// The match's sounds: a crowd murmur under the whole scene, the crack of the bat when a
// swing connects, a cheer for every four and six, and the clatter of broken stumps. It
// listens to the match controller's state from frame to frame and changes nothing.

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/script.h"

namespace cricket {

class MatchAudio : public engine::Script {
public:
    engine::Ref<engine::AudioSource> source;  // plays the one-shots; its own clip is the crowd
    engine::Ref<engine::AudioClip> bat;
    engine::Ref<engine::AudioClip> cheer;
    engine::Ref<engine::AudioClip> wicket;

protected:
    void OnUpdate() override;

private:
    bool wasHit_ = false;
    bool stumpsBroken_ = false;
    int32_t lastFours_ = 0, lastSixes_ = 0;
    int32_t lastBatter_ = -1;
};

void RegisterMatchAudioTypes();

}  // namespace cricket
