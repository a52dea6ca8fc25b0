#include "frontend/ads_controller.h"

#include "engine/core/game_object.h"

namespace cricket {

// A first outline: the services come with the full controller.
AdsController* AdsController::Instance() { return engine::GameObject::FindObjectOfType<AdsController>(); }
void AdsController::ShowBanner() {}
void AdsController::ShowBanner2() {}
void AdsController::HideBanner() {}
void AdsController::ShowInterstitial() {}
void AdsController::LevelPauseCompletePanel() {}
void AdsController::Levelfaild() {}
void AdsController::VideoAds() {}
void AdsController::ShowPartner() {}
void AdsController::ShowRewaredVideo() {}
bool AdsController::isRewaredVideo() const { return false; }

void RegisterAdsTypes() { engine::ReflectComponent<AdsController>("AdsController").Base<engine::Script>(); }

}  // namespace cricket
