/*
 * Polls two sources of video and turns a click into a show and, later, a reward. Two flags carry
 * the state between frames: isReady_ says a source was seen ready, and isPrimary_ says which one,
 * true for the ads controller and false for the video service. OnUpdate sets them and
 * ShowWatchVideo clears isReady_, so each show uses up the readiness. The service reports back
 * through HandleShowResult, while the controller is handed the reward before its video starts.
 */
#include "frontend/watch_video.h"

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "frontend/ads_controller.h"

namespace cricket {

void WatchVideo::OnFirstFrame() {
    engine::Button* button = WatchVideoButton.Get();
    if (button == nullptr) {
        engine::Log::Warning("WatchVideo on " + Owner().Name() + ": WatchVideoButton is empty; clicks cannot reach it");
        return;
    }
    button->onClick += ClickHandler();
    // Remembered apart from WatchVideoButton, which is public and may be pointed elsewhere later;
    // OnDestroy must unsubscribe from the button that was really subscribed to.
    subscribedButton_ = button;
}

void WatchVideo::OnUpdate() {
    // Tested first, so the service wins when both are ready. With neither ready, both flags keep
    // their values.
    if (engine::VideoService::IsReady()) {
        isPrimary_ = false;
        isReady_ = true;
    } else if (AdsController* ads = AdsController::Instance(); ads && ads->isRewaredVideo()) {
        isPrimary_ = true;
        isReady_ = true;
    }
}

void WatchVideo::OnDestroy() {
    if (engine::Button* button = subscribedButton_.Get()) button->onClick -= ClickHandler();
}

engine::Event<>::Handler WatchVideo::ClickHandler() {
    // Built afresh for both += and -=, so it must bind the same method and object each time for
    // the removal to match.
    return engine::Event<>::Handler::Bind<&WatchVideo::ShowWatchVideo>(this);
}

void WatchVideo::ShowWatchVideo() {
    if (isPrimary_) {
        if (!isReady_) return;
        AdsController* ads = AdsController::Instance();
        if (ads == nullptr) return;
        // The controller's reward becomes this button's: its subscribers and its calls.
        ads->rewardFunction.Clear();
        // Binds RaiseRewardEvent, not RaiseReward, because the wired calls are handed over
        // separately on the next line.
        ads->rewardFunction += engine::Event<>::Handler::Bind<&WatchVideo::RaiseRewardEvent>(this);
        ads->rewardFunctionCalls = RewadFunctionCalls;
        ads->ShowRewaredVideo();
        isPrimary_ = false;
        isReady_ = false;
    } else if (isReady_) {
        // Cleared before the show, so a second click ahead of the next update does nothing.
        isReady_ = false;
        engine::VideoService::Show(engine::VideoService::ResultCallback::Bind<&WatchVideo::HandleShowResult>(this));
    }
}

void WatchVideo::HandleShowResult(engine::VideoOutcome result) {
    switch (result) {
        case engine::VideoOutcome::Finished: RaiseReward(); break;
        case engine::VideoOutcome::Skipped: engine::Log::Info("The ad was skipped before reaching the end."); break;
        case engine::VideoOutcome::Failed: engine::Log::Error("The ad failed to be shown."); break;
    }
}

void WatchVideo::RaiseRewardEvent() { RewadFunction.Raise(); }

void WatchVideo::RaiseReward() {
    // Taken before raising, since members cannot be read once a subscriber has destroyed this
    // object.
    const engine::ObjectId self = InstanceId();
    RewadFunction.Raise();
    // A subscriber may have destroyed this button outright.
    if (engine::Object::IsAlive(self)) engine::InvokeAll(RewadFunctionCalls);
}

void RegisterWatchVideoTypes() {
    using engine::Access;
    engine::ReflectComponent<WatchVideo>("WatchVideo")
        .Base<engine::Script>()
        .Field("WatchVideoButton", &WatchVideo::WatchVideoButton)
        .Field("RewadFunction", &WatchVideo::RewadFunctionCalls)
        .Field("isPrimary", &WatchVideo::isPrimary_, Access::NonPublic)
        .Field("isReady", &WatchVideo::isReady_, Access::NonPublic)
        .Method("ShowWatchVideo", &WatchVideo::ShowWatchVideo)
        .Method("HandleShowResult", &WatchVideo::HandleShowResult)
        .Method("RaiseReward", &WatchVideo::RaiseReward);
}

}  // namespace cricket
