#include "game/match_audio.h"

#include "game/game_manager.h"

namespace cricket {

void MatchAudio::OnUpdate() {
    GameManager* game = GameManager::single.Get();
    if (!game || !source) return;
    auto play = [&](const engine::Ref<engine::AudioClip>& clip, float volume) {
        if (clip && source->IsActiveAndEnabled()) source->PlayOneShot(clip, volume);
    };
    // The bat: a struck ball (any outcome but a miss) since the last frame.
    if (game->pitchWasHit && !wasHit_) play(bat, 1.0f);
    wasHit_ = game->pitchWasHit;
    // The stumps: the wicket picture turned to the broken one.
    auto& ui = game->uiInfo;
    bool broken = ui.wicketImage && ui.wicketHit && ui.wicketImage->sprite.Get() == ui.wicketHit.Get();
    if (broken && !stumpsBroken_) play(wicket, 1.0f);
    stumpsBroken_ = broken;
    // The crowd: the striker's fours and sixes went up (counted at contact).
    BatterPanel* row = game->currentBatterInfo();
    int32_t batter = game->currentBatterIndex;
    if (row && batter == lastBatter_ && (row->Fours() > lastFours_ || row->Sixes() > lastSixes_))
        play(cheer, row->Sixes() > lastSixes_ ? 1.0f : 0.7f);
    lastBatter_ = batter;
    lastFours_ = row ? row->Fours() : 0;
    lastSixes_ = row ? row->Sixes() : 0;
}

void RegisterMatchAudioTypes() {
    engine::ReflectComponent<MatchAudio>("MatchAudio")
        .Base<engine::Script>()
        .Field("source", &MatchAudio::source)
        .Field("bat", &MatchAudio::bat)
        .Field("cheer", &MatchAudio::cheer)
        .Field("wicket", &MatchAudio::wicket);
}

}  // namespace cricket
