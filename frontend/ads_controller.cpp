#include "frontend/ads_controller.h"

#include "core/extensions/resources.h"
#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "frontend/initialize_ads.h"
#include "frontend/watch_video.h"

namespace cricket {

namespace {
constexpr const char* kTemplate = "AdsController";
}  // namespace

AdsController* AdsController::Instance() {
    if (AdsController* live = instance_.Get(); live && !live->IsBeingDestroyed()) return live;
    if (engine::World::TryCurrent() == nullptr) {
        engine::Log::Error("AdsController.Instance: there is no world to hold the controller");
        return nullptr;
    }
    AdsController* found = engine::SceneObject::FindFirst<AdsController>();
    if (found == nullptr) found = velmora::UtilityExtensions::InstantiateAsResource<AdsController>(kTemplate);
    if (found == nullptr) {
        engine::Log::Error(std::string("AdsController.Instance: the resource template \"") + kTemplate +
                           "\" gave no controller; using a plain one");
        found = &engine::SceneObject::Create(kTemplate).AddComponent<AdsController>();
    }
    instance_ = found;
    return found;
}

AdsController* AdsController::Live() {
    AdsController* live = instance_.Get();
    return live && !live->IsBeingDestroyed() ? live : nullptr;
}

void AdsController::OnCreate() {
    // A second controller, for example one placed in a scene that is loaded again, gives way to
    // the live one. Its whole object is destroyed, not just this component.
    if (AdsController* live = instance_.Get(); live && !live->IsBeingDestroyed()) {
        engine::Destroy(Owner());
        return;
    }
    instance_ = this;
    // Without this a scene load would take the controller with it, along with the adverts it has
    // loaded.
    Owner().KeepAcrossLoads();
}

void AdsController::OnFirstFrame() {
    // A controller that gave way to the live one at creation does nothing more.
    if (IsBeingDestroyed() || instance_.Get() != this) return;
    rewardBasedVideo_ = &engine::RewardBasedVideo::Instance();
    rewardBasedVideo_->onRewarded += RewardHandler();
    RequestBanner();
    RequestInterstitial();
    RequestRewardBasedVideo();
    if (!engine::VideoService::IsInitialized()) engine::VideoService::Initialize(videoId_);
    engine::InterstitialService::Start(partnerId_, 0);
    engine::InterstitialService::Fetch();
}

void AdsController::OnDestroy() {
    // The banner leaves the screen when its handle goes with this controller.
    if (rewardBasedVideo_ != nullptr) rewardBasedVideo_->onRewarded -= RewardHandler();
}

engine::RewardBasedVideo::RewardEvent::Handler AdsController::RewardHandler() {
    return engine::RewardBasedVideo::RewardEvent::Handler::Bind<&AdsController::RewaredVideoResult>(this);
}

void AdsController::ShowBanner() { RequestBanner(); }

void AdsController::ShowBanner2() { RequestBanner2(); }

void AdsController::HideBanner() {
    // With no banner there is nothing to do, so hiding twice is harmless.
    if (!bannerView_) return;
    bannerView_->Destroy();
    bannerView_.reset();
}

bool AdsController::HeldForTheBall(void (AdsController::*operation)()) {
    if (!ballInFlight_) return false;
    waiting_.push_back(operation);
    return true;
}

void AdsController::SetBallInFlight(bool inFlight) {
    ballInFlight_ = inFlight;
    if (inFlight) return;
    const engine::ObjectId self = InstanceId();
    std::vector<void (AdsController::*)()> waiting;
    waiting.swap(waiting_);
    for (auto operation : waiting) {
        // An advert's callbacks may have destroyed this controller, or a new ball begun.
        if (!engine::Object::IsAlive(self)) return;
        if (ballInFlight_) waiting_.push_back(operation);
        else (this->*operation)();
    }
}

void AdsController::ShowInterstitial() {
    if (HeldForTheBall(&AdsController::ShowInterstitial)) return;
    if (interstitial_ && interstitial_->IsLoaded()) interstitial_->Show();
    RequestInterstitial();
}

void AdsController::LevelPauseCompletePanel() {
    if (HeldForTheBall(&AdsController::LevelPauseCompletePanel)) return;
    if (interstitial_ && interstitial_->IsLoaded()) {
        interstitial_->Show();
        RequestInterstitial();
    } else if (engine::VideoService::IsReady()) {
        engine::VideoService::Show();
        RequestInterstitial();
    }
}

void AdsController::Levelfaild() {
    if (HeldForTheBall(&AdsController::Levelfaild)) return;
    if (engine::VideoService::IsReady()) {
        engine::VideoService::Show();
        return;
    }
    if (interstitial_ && interstitial_->IsLoaded()) interstitial_->Show();
    RequestInterstitial();
}

void AdsController::VideoAds() {
    if (HeldForTheBall(&AdsController::VideoAds)) return;
    if (engine::VideoService::IsReady()) engine::VideoService::Show();
}

void AdsController::ShowPartner() {
    if (HeldForTheBall(&AdsController::ShowPartner)) return;
    if (engine::InterstitialService::IsAvailable()) engine::InterstitialService::Show();
    else engine::InterstitialService::Fetch();
}

void AdsController::ShowRewaredVideo() {
    if (HeldForTheBall(&AdsController::ShowRewaredVideo)) return;
    if (isRewaredVideo()) {
        rewardBasedVideo_->Show();
        RequestRewardBasedVideo();
    } else {
        RequestInterstitial();
    }
}

bool AdsController::isRewaredVideo() const { return rewardBasedVideo_ != nullptr && rewardBasedVideo_->IsLoaded(); }

void AdsController::RewaredVideoResult(engine::RewardBasedVideo&, const engine::AdvertReward&) { RaiseReward(); }

void AdsController::RaiseReward() {
    // Read while the controller surely exists; the check after the event needs the id even if the
    // object is gone.
    const engine::ObjectId self = InstanceId();
    rewardFunction.Raise();
    // A subscriber may have destroyed this controller outright.
    if (engine::Object::IsAlive(self)) engine::InvokeAll(rewardFunctionCalls);
}

engine::AdvertRequest AdsController::request() { return engine::AdvertRequest{}; }

void AdsController::RequestBanner() { RequestBannerAt(engine::BannerPosition::TopLeft); }

void AdsController::RequestBanner2() { RequestBannerAt(engine::BannerPosition::Top); }

void AdsController::RequestBannerAt(engine::BannerPosition position) {
    if (bannerView_) bannerView_->Destroy();
    bannerView_ = std::make_unique<engine::Banner>(bannerId_, engine::BannerSize::Standard(), position);
    bannerView_->Load(request());
}

void AdsController::RequestInterstitial() {
    if (interstitial_) interstitial_->Destroy();
    interstitial_ = std::make_unique<engine::Interstitial>(interstitialId_);
    interstitial_->Load(request());
}

void AdsController::RequestRewardBasedVideo() {
    if (rewardBasedVideo_ == nullptr) rewardBasedVideo_ = &engine::RewardBasedVideo::Instance();
    rewardBasedVideo_->Load(request(), rewardedVideoId_);
}

void RegisterAdsTypes() {
    using engine::Access;
    engine::ReflectEnum<engine::VideoOutcome>("VideoOutcome")
        .Value("Finished", engine::VideoOutcome::Finished)
        .Value("Skipped", engine::VideoOutcome::Skipped)
        .Value("Failed", engine::VideoOutcome::Failed);
    engine::ReflectComponent<AdsController>("AdsController")
        .Base<engine::Script>()
        .StaticField("_instance", &AdsController::instance_, Access::NonPublic)
        .Field("rewardFunction", &AdsController::rewardFunctionCalls)
        .Field("BannerID", &AdsController::bannerId_, Access::NonPublic)
        .Field("InterstitialID", &AdsController::interstitialId_, Access::NonPublic)
        .Field("RewardedVideoID", &AdsController::rewardedVideoId_, Access::NonPublic)
        .Field("VideoID", &AdsController::videoId_, Access::NonPublic)
        .Field("PartnerID", &AdsController::partnerId_, Access::NonPublic)
        .StaticMethod("Instance", [] { return engine::Ref<AdsController>(AdsController::Instance()); })
        .Method("ShowBanner", &AdsController::ShowBanner)
        .Method("ShowBanner2", &AdsController::ShowBanner2)
        .Method("HideBanner", &AdsController::HideBanner)
        .Method("ShowInterstitial", &AdsController::ShowInterstitial)
        .Method("LevelPauseCompletePanel", &AdsController::LevelPauseCompletePanel)
        .Method("Levelfaild", &AdsController::Levelfaild)
        .Method("VideoAds", &AdsController::VideoAds)
        .Method("ShowPartner", &AdsController::ShowPartner)
        .Method("ShowRewaredVideo", &AdsController::ShowRewaredVideo)
        .Method("isRewaredVideo", &AdsController::isRewaredVideo)
        .Method("RequestBanner", &AdsController::RequestBanner, Access::NonPublic)
        .Method("RequestBanner2", &AdsController::RequestBanner2, Access::NonPublic)
        .Method("RequestInterstitial", &AdsController::RequestInterstitial, Access::NonPublic)
        .Method("RequestRewardBasedVideo", &AdsController::RequestRewardBasedVideo, Access::NonPublic);
    RegisterInitializeAdsTypes();
    RegisterWatchVideoTypes();
}

}  // namespace cricket
