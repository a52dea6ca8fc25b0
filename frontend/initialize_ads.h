#pragma once
// Makes sure the advertising controller exists when a scene starts.

#include "engine/core/script.h"

namespace cricket {

class InitializeAds : public engine::Script {
protected:
    // Reaches AdsController::Instance(), creating the controller when there is none.
    void OnCreate() override;
};

void RegisterInitializeAdsTypes();

}  // namespace cricket
