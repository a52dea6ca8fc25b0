#pragma once
// The one advertising controller of the program: it keeps a banner, an interstitial and
// a rewarded video of the first advert service loaded, asks the second service for video
// adverts and the third for interstitials, and offers the operations the game calls at
// fixed moments. It survives scene loads; `Instance()` finds or makes it.

#include <string>

#include "engine/core/delegate.h"
#include "engine/core/script.h"

namespace cricket {

class AdsController : public engine::Script {
public:
    // Raised when the first service reports an earned reward.
    engine::Event<> rewardFunction;

    // The live controller: the one found among the loaded objects, or a copy of the
    // resource template "AdsController".
    static AdsController* Instance();

    void ShowBanner();
    void ShowBanner2();
    void HideBanner();
    void ShowInterstitial();
    void LevelPauseCompletePanel();
    void Levelfaild();
    void VideoAds();
    void ShowPartner();
    void ShowRewaredVideo();
    bool isRewaredVideo() const;
};

void RegisterAdsTypes();

}  // namespace cricket
