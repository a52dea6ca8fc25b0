/*
 * Simulates several advertising services in memory: the settings decide whether a load succeeds
 * and how a video ends, and the AdRequest arguments are ignored. The services share one
 * ServiceState, while each ad object keeps its own loaded flag. Interstitials and rewarded videos
 * must load before Show, and Show uses the load up. The video service needs Initialize first, the
 * interstitial service Start and then Fetch. Load and show outcomes go to both the log and the
 * history, but a missing id is only logged as an error.
 */
#include "engine/platform/advert_services.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"

namespace engine {

namespace {

struct ServiceState {
    AdvertSettings settings;
    std::vector<std::string> history;
    // Banners on screen, by serial, oldest first.
    struct Shown {
        uint64_t serial;
        AdvertServices::VisibleBanner banner;
    };
    std::vector<Shown> banners;
    // Starts at 1 and only grows; Reset leaves it alone, so a banner made before a reset does not
    // share its serial with a later one.
    uint64_t nextSerial = 1;
    bool videoInitialized = false;
    std::string videoGameId;
    bool partnerStarted = false;
    std::string partnerId;
    bool partnerAvailable = false;
};

// Built on first use, so code that runs during static initialisation can call it.
ServiceState& State() {
    static ServiceState state;
    return state;
}

// Logs "Ads: <what>" and records it.
void Record(const std::string& what) {
    Log::Info("Ads: " + what);
    State().history.push_back(what);
}

// Logs "Ads: <what>" as a warning and records it.
void Fail(const std::string& what) {
    Log::Warning("Ads: " + what);
    State().history.push_back(what);
}

// Does nothing when the serial is not listed, so it can run for a banner that never loaded or is
// already hidden.
void HideBanner(uint64_t serial) {
    auto& banners = State().banners;
    banners.erase(std::remove_if(banners.begin(), banners.end(), [&](const auto& s) { return s.serial == serial; }),
                  banners.end());
}

}  // namespace

std::string_view AdPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return "top";
        case AdPosition::Bottom: return "bottom";
        case AdPosition::TopLeft: return "top-left";
        case AdPosition::TopRight: return "top-right";
        case AdPosition::BottomLeft: return "bottom-left";
        case AdPosition::BottomRight: return "bottom-right";
    }
    // Reached only by a value outside the enumerators listed above, such as one cast from an
    // integer.
    return "unknown position";
}

// --- shared state -------------------------------------------------------------------

AdvertSettings& AdvertServices::Settings() { return State().settings; }

void AdvertServices::Reset() {
    // Banners still alive keep their serials, which no longer match anything shown; the
    // rewarded video stays the same object, so handles to it stay valid.
    ServiceState& s = State();
    s.settings = AdvertSettings{};
    s.history.clear();
    s.banners.clear();
    s.videoInitialized = false;
    s.videoGameId.clear();
    s.partnerStarted = false;
    s.partnerId.clear();
    s.partnerAvailable = false;
    RewardBasedVideoAd& rewarded = RewardBasedVideoAd::Instance();
    // The instance outlives the reset, so its handlers, unit id and load state have to be cleared
    // one by one.
    rewarded.onAdRewarded.Clear();
    rewarded.unitId_.clear();
    rewarded.loaded_ = false;
}

const std::vector<std::string>& AdvertServices::History() { return State().history; }

std::vector<AdvertServices::VisibleBanner> AdvertServices::VisibleBanners() {
    std::vector<VisibleBanner> out;
    for (const auto& s : State().banners) out.push_back(s.banner);
    return out;
}

// --- banner views -------------------------------------------------------------------

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position), serial_(State().nextSerial++) {}

// The constructor already called State(), so the state is built before a banner is complete and,
// for static banners, destroyed after them.
BannerView::~BannerView() { HideBanner(serial_); }

void BannerView::LoadAd(const AdRequest&) {
    const std::string where(AdPositionName(position_));
    if (destroyed_) return Fail("a destroyed banner cannot load");
    if (unitId_.empty()) {
        Log::Error("Ads: the banner at " + where + " has no unit id");
        return;
    }
    if (!State().settings.bannersLoad) {
        loaded_ = false;
        // A failed reload also takes down the banner that an earlier load had put up.
        HideBanner(serial_);
        return Fail("banner failed to load at " + where);
    }
    // A reload while loaded adds no second entry, and the first keeps its place in the list.
    if (!loaded_) State().banners.push_back({serial_, {unitId_, position_, size_}});
    loaded_ = true;
    Record("banner shown at " + where);
}

void BannerView::Destroy() {
    // A second call returns here, so the history gets one destroy entry per banner.
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    HideBanner(serial_);
    Record("banner destroyed at " + std::string(AdPositionName(position_)));
}

// --- interstitials ------------------------------------------------------------------

InterstitialAd::InterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {}

void InterstitialAd::LoadAd(const AdRequest&) {
    if (destroyed_) return Fail("a destroyed interstitial cannot load");
    if (unitId_.empty()) {
        Log::Error("Ads: the interstitial has no unit id");
        return;
    }
    if (!State().settings.interstitialsLoad) {
        loaded_ = false;
        return Fail("interstitial failed to load");
    }
    loaded_ = true;
    Record("interstitial loaded");
}

void InterstitialAd::Show() {
    if (!loaded_ || destroyed_) return Fail("interstitial not loaded; nothing shown");
    // One load pays for one showing: a second Show fails until LoadAd succeeds again.
    loaded_ = false;
    Record("interstitial shown");
}

void InterstitialAd::Destroy() {
    // Final: LoadAd and Show both check this flag, and nothing here clears it.
    destroyed_ = true;
    loaded_ = false;
}

// --- the rewarded video -------------------------------------------------------------

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd instance;
    return instance;
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& unitId) {
    if (unitId.empty()) {
        Log::Error("Ads: the rewarded video has no unit id");
        return;
    }
    // Stored before the settings are consulted, so a load that fails there replaces the id as
    // well.
    unitId_ = unitId;
    if (!State().settings.rewardedVideosLoad) {
        loaded_ = false;
        return Fail("rewarded video failed to load");
    }
    loaded_ = true;
    Record("rewarded video loaded");
}

void RewardBasedVideoAd::Show() {
    if (!loaded_) return Fail("rewarded video not loaded; nothing shown");
    // Cleared before the handlers run, so a handler that loads the next video does not have its
    // load wiped afterwards.
    loaded_ = false;
    Record("rewarded video shown");
    if (State().settings.rewardedVideoEarnsReward) {
        Record("rewarded video earned its reward");
        onAdRewarded.Raise(*this, AdReward{});
    }
}

// --- the video service --------------------------------------------------------------

bool VideoAdService::IsInitialized() { return State().videoInitialized; }

void VideoAdService::Initialize(const std::string& gameId) {
    // An empty id leaves an earlier initialisation and its game id in place.
    if (gameId.empty()) {
        Log::Error("Ads: the video service needs a game id to initialise");
        return;
    }
    State().videoInitialized = true;
    State().videoGameId = gameId;
    Record("video service initialised");
}

const std::string& VideoAdService::GameId() { return State().videoGameId; }

bool VideoAdService::IsReady() { return State().videoInitialized && State().settings.videoReadyWhenInitialized; }

void VideoAdService::Show() { Show(ResultCallback{}); }

void VideoAdService::Show(const ResultCallback& onResult) {
    if (!IsReady()) {
        Fail(IsInitialized() ? "video not ready; nothing shown" : "video service not initialised; nothing shown");
        // A refused show still answers the callback, so a caller waiting for a result gets one.
        if (onResult) onResult(ShowResult::Failed);
        return;
    }
    // Read once, so the history entries and the callback report the same outcome.
    const ShowResult outcome = State().settings.videoOutcome;
    Record("video shown");
    if (outcome == ShowResult::Skipped) Record("video skipped");
    if (outcome == ShowResult::Failed) Record("video failed");
    if (onResult) onResult(outcome);
}

// --- the interstitial service -------------------------------------------------------

void InterstitialService::Start(const std::string& publisherId, int32_t flags) {
    if (publisherId.empty()) {
        Log::Error("Ads: the interstitial service needs a publisher id to start");
        return;
    }
    State().partnerStarted = true;
    State().partnerId = publisherId;
    Record("interstitial service started (flags " + std::to_string(flags) + ")");
}

bool InterstitialService::IsStarted() { return State().partnerStarted; }

const std::string& InterstitialService::PublisherId() { return State().partnerId; }

bool InterstitialService::IsAvailable() { return State().partnerStarted && State().partnerAvailable; }

void InterstitialService::Show() {
    if (!IsAvailable()) return Fail("no service interstitial available; nothing shown");
    // Showing uses up the fetched interstitial; the next one needs another Fetch.
    State().partnerAvailable = false;
    Record("service interstitial shown");
}

void InterstitialService::Fetch() {
    if (!State().partnerStarted) return Fail("interstitial service not started; nothing fetched");
    // A fetch that finds nothing leaves an interstitial fetched earlier available.
    if (!State().settings.fetchFindsInterstitial) return Fail("interstitial service found nothing to fetch");
    State().partnerAvailable = true;
    Record("service interstitial fetched");
}

}  // namespace engine
