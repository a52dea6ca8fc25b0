#pragma once
// The one advertising controller of the program: it keeps a banner, an interstitial and
// a rewarded video of the advert SDK loaded, asks the video service for video adverts
// and starts the interstitial service, and offers the operations the game calls at
// fixed moments. It survives scene loads; `Instance()` finds or makes it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/object.h"
#include "engine/core/stored_call.h"
#include "engine/core/script.h"
#include "engine/adverts/advert_services.h"

namespace cricket {

class AdsController : public engine::Script {
public:
    // Raised when the advert SDK reports an earned reward (code subscribers first, then
    // the scene-wired calls of rewardFunctionCalls). WatchVideo replaces both before it
    // shows a rewarded video.
    engine::Event<> rewardFunction;
    // The scene-wired part of rewardFunction (registered under the name "rewardFunction").
    std::vector<engine::StoredCall> rewardFunctionCalls;

    // The live controller: the one stored, else the first found among the loaded
    // objects, else a copy of the resource template "AdsController" (when that cannot
    // be loaded: an error on the log and a plain object carrying a controller). Never null
    // while a world exists; null, with an error, without one.
    static AdsController* Instance();
    // The live controller, or null: never makes one.
    static AdsController* Live();

    // A fresh banner at the top-left (the current one is destroyed first).
    void ShowBanner();
    // A fresh banner at the top.
    void ShowBanner2();
    // Destroys the banner; none is shown until the next ShowBanner.
    void HideBanner();
    // Shows the interstitial when loaded; then requests a fresh one in any case.
    void ShowInterstitial();
    // The interstitial when loaded, else a ready video; after either a fresh
    // interstitial is requested. Nothing ready: nothing happens.
    void LevelPauseCompletePanel();
    // A ready video (and nothing more); else the interstitial when loaded, then a fresh
    // interstitial is requested.
    void Levelfaild();
    // Shows a video when one is ready.
    void VideoAds();
    // Shows the interstitial service's advert when available, else fetches one.
    void ShowPartner();
    // Shows the rewarded video and requests the next when loaded; else requests a
    // fresh interstitial.
    void ShowRewaredVideo();
    // Whether the rewarded video is loaded.
    bool isRewaredVideo() const;
    // The advert SDK's reward handler: raises rewardFunction.
    void RewaredVideoResult(engine::RewardBasedVideo& sender, const engine::AdvertReward& args);

    // Raises rewardFunction (its subscribers, then its scene-wired calls).
    void RaiseReward();

    // While a ball is in play no full-screen advert starts: the operations that could start
    // one wait, in the order asked, and run when the ball is dead (false). Banners go on.
    void SetBallInFlight(bool inFlight);
    bool BallInFlight() const { return ballInFlight_; }

    // The current advert SDK handles (null when there is none).
    const engine::Banner* CurrentBanner() const { return bannerView_.get(); }
    const engine::Interstitial* CurrentInterstitial() const { return interstitial_.get(); }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    friend void RegisterAdsTypes();

    static engine::AdvertRequest request();
    void RequestBanner();
    void RequestBanner2();
    void RequestBannerAt(engine::BannerPosition position);
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    engine::RewardBasedVideo::RewardEvent::Handler RewardHandler();
    // True, with `operation` kept for later, while a ball is in play.
    bool HeldForTheBall(void (AdsController::*operation)());

    static inline engine::Ref<AdsController> instance_;

    std::string bannerId_ = "banner-1";
    std::string interstitialId_ = "interstitial-1";
    std::string rewardedVideoId_ = "rewarded-1";
    std::string videoId_ = "video-game-1";
    std::string partnerId_ = "partner-1";
    std::unique_ptr<engine::Banner> bannerView_;
    std::unique_ptr<engine::Interstitial> interstitial_;
    engine::RewardBasedVideo* rewardBasedVideo_ = nullptr;
    bool ballInFlight_ = false;
    std::vector<void (AdsController::*)()> waiting_;
};

// Registers AdsController, InitializeAds and WatchVideo.
void RegisterAdsTypes();

}  // namespace cricket
