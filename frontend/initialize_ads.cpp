/*
 * Calls AdsController::Instance() when the component is created, for its effect alone; the
 * returned pointer is dropped.
 */
#include "frontend/initialize_ads.h"

#include "engine/core/scene_object.h"
#include "frontend/ads_controller.h"

namespace cricket {

void InitializeAds::OnCreate() { AdsController::Instance(); }

void RegisterInitializeAdsTypes() { engine::ReflectComponent<InitializeAds>("InitializeAds").Base<engine::Script>(); }

}  // namespace cricket
