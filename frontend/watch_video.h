#pragma once
// A watch-a-video-for-a-reward button: each frame it notes whether a video of the
// video service (preferred) or the controller's rewarded video is ready; a click shows
// that video, and watching it to the end raises the button's reward.

#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/object.h"
#include "engine/core/stored_call.h"
#include "engine/core/script.h"
#include "engine/adverts/advert_services.h"
#include "engine/widgets/button.h"

namespace cricket {

class WatchVideo : public engine::Script {
public:
    // The button that asks for a video.
    engine::Ref<engine::Button> WatchVideoButton;
    // The reward, raised when a video was watched to the end (code subscribers first,
    // then the scene-wired calls of RewadFunctionCalls).
    engine::Event<> RewadFunction;
    // The scene-wired part of RewadFunction (registered under the name "RewadFunction").
    std::vector<engine::StoredCall> RewadFunctionCalls;

    // On a click: shows the ready video (see the file comment); nothing ready, nothing happens.
    void ShowWatchVideo();
    // The video service's outcome: Finished raises the reward, Skipped and Failed are logged.
    void HandleShowResult(engine::VideoOutcome result);
    // Raises RewadFunction (its subscribers, then its scene-wired calls).
    void RaiseReward();

    bool IsPrimary() const { return isPrimary_; }
    bool IsReady() const { return isReady_; }

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    friend void RegisterWatchVideoTypes();
    engine::Event<>::Handler ClickHandler();
    // Raises RewadFunction's subscribers alone (what the controller's reward forwards to).
    void RaiseRewardEvent();

    bool isPrimary_ = false;
    bool isReady_ = false;
    engine::Ref<engine::Button> subscribedButton_;
};

void RegisterWatchVideoTypes();

}  // namespace cricket
