#pragma once
// A keyframe animation controller, standing in for real keyframe playback: it records
// which clip was asked to play, at what speed, and which triggers were set, so code and
// tests can see what an animated object was told to do.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Animator : public SwitchableComponent {
public:
    Animator() { SkipFrameHooks(); }

    // Playback speed multiplier (1 normal, 0 frozen).
    float speed = 1.0f;

    // Plays the named clip from its start; "" is refused with a warning on the log.
    void Play(const std::string& clipName);
    // Stops playing; the current clip's name is kept.
    void Stop() { playing_ = false; }
    // The clip asked for last ("" before any).
    const std::string& CurrentClip() const { return currentClip_; }
    // A clip is playing and the component is enabled.
    bool IsPlaying() const { return playing_ && Enabled(); }
    // Every clip asked for, oldest first.
    const std::vector<std::string>& PlayedClips() const { return played_; }

    // Sets a named trigger; it stays set until reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }

private:
    friend void RegisterMeshTypes();
    std::string currentClip_;
    bool playing_ = false;
    std::vector<std::string> played_;
    std::set<std::string, std::less<>> triggers_;
};

}  // namespace engine
