#pragma once
// Stand-ins for the three outside advert services the game talks to:
//   - the advert SDK: banner views, interstitials and one shared rewarded video;
//   - the video advert service (a default placement shown with an outcome callback);
//   - the interstitial service (started with a publisher identifier, fetch and show).
// Every load, show, end and close is logged as a line starting "Ads: " (information, or
// a warning when it fails) and appended to AdvertServices::History(). Whether loads
// succeed, whether a video is ready and how a show ends are AdvertServices::Settings(),
// so that code and tests can walk every branch of their callers. Nothing touches the
// network; everything happens on the calling thread.
//
// Without a presenter (unit tests) a full-screen show ends at once, during Show. With
// one (the AdvertOverlay of engine/adverts/advert_overlay.h) it is handed over and
// ends when the presenter says: an interstitial when it is closed, a video when it
// reaches its end (the reward, the Finished outcome) and when it is closed.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/delegate.h"

namespace engine {

// A plain advert request, without targeting.
struct AdvertRequest {};

// Where a banner sits on the screen.
enum class BannerPosition : int32_t { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5 };

// "top", "bottom", "top-left", ... (as the log lines write it).
std::string_view BannerPositionName(BannerPosition position);

// A banner's size in density-independent pixels.
struct BannerSize {
    int32_t width = 320;
    int32_t height = 50;
    // The standard banner, 320 x 50.
    static constexpr BannerSize Standard() { return {320, 50}; }
    friend bool operator==(const BannerSize&, const BannerSize&) = default;
};

// The reward a rewarded video grants.
struct AdvertReward {
    std::string type = "coins";
    double amount = 1.0;
};

// How a video of the video service ended.
enum class VideoOutcome : int32_t { Finished = 0, Skipped = 1, Failed = 2 };

// What the stand-ins report; the defaults are the happy path.
struct AdvertSettings {
    bool bannersLoad = true;                  // a banner load succeeds (and the banner shows)
    bool interstitialsLoad = true;            // an interstitial load succeeds
    bool rewardedVideosLoad = true;           // a rewarded-video load succeeds
    bool rewardedVideoEarnsReward = true;     // a rewarded video played to its end raises its reward event
    bool videoReadyWhenInitialized = true;    // the video service is ready once initialised
    // How a shown video ends. With a presenter: Finished leaves it to the viewer, Skipped
    // closes it as soon as it can be closed, Failed shows nothing.
    VideoOutcome videoOutcome = VideoOutcome::Finished;
    bool fetchFindsInterstitial = true;       // a fetch of the interstitial service fills it
    // The chance, 0..1, that a load (or fetch, or the video service's next video) that the
    // switches above let through is filled, as a real network often has nothing to give.
    // Drawn from the services' own seeded generator (AdvertServices::Seed), never from the
    // game's, so the game's random sequence stays the same whatever the fill.
    double fillRate = 1.0;
    // A real network's frequency cap: after a full-screen advert starts, every full-screen
    // advert reads as not ready for this many seconds of real time. 0: no cap.
    double fullScreenEverySeconds = 0.0;

    // Reads a readiness list: "all", "none", or a comma list of `banner`,
    // `interstitial`, `rewarded`, `video` and `partner` (those listed load or are ready,
    // the others fail), each optionally with `video-skipped` or `video-failed` (how a
    // shown video ends; Finished without), `fill=RATE` (0..1) and `every=SECONDS` (the
    // cap, 0 or more). On a bad list answers the defaults and sets `error` to a message
    // naming the word and the list.
    static AdvertSettings Parse(std::string_view list, std::string& error);
    friend bool operator==(const AdvertSettings&, const AdvertSettings&) = default;
};

// AdvertSettings::Parse, as a free function.
AdvertSettings ParseAdvertReadiness(std::string_view list, std::string& error);

// The kinds of full-screen advert.
enum class FullScreenKind : int32_t {
    Interstitial = 0,         // the advert SDK's interstitial
    ServiceInterstitial = 1,  // the interstitial service's
    RewardedVideo = 2,        // the advert SDK's rewarded video
    Video = 3,                // the video service's
};

// One full-screen show handed to a presenter.
struct FullScreenAdvert {
    FullScreenKind kind = FullScreenKind::Interstitial;
    std::string unitId;           // what the card names (unit id, game id or publisher id)
    bool earnsReward = false;     // a rewarded video that grants its reward at its end
    bool viewerSkips = false;     // a video the stand-in viewer closes as soon as it can
    std::function<void()> onVideoEnd;              // a video reached its end (once)
    std::function<void(bool reachedEnd)> onClose;  // it left the screen (once); for a
                                                   // video, whether it had reached its end
    bool IsVideo() const { return kind == FullScreenKind::RewardedVideo || kind == FullScreenKind::Video; }
};

// Puts full-screen adverts on the screen and tells when they end.
class AdvertPresenter {
public:
    virtual ~AdvertPresenter() = default;
    // Takes a show; it calls the advert's onVideoEnd and onClose later, never inside Present.
    virtual void Present(FullScreenAdvert advert) = 0;
    // Drops every show without calling back (AdvertServices::Reset).
    virtual void Drop() = 0;
};

// The stand-ins' shared state, for tests and demos.
class AdvertServices {
public:
    // The live settings; changes apply to the next query, load or show.
    static AdvertSettings& Settings();
    // Default settings, no banners, the rewarded video unloaded and without subscribers, the
    // video and interstitial services not started, an empty history.
    static void Reset();
    // The loads, shows, starts and fetches since the last Reset, in order, failed ones
    // included: the text of its log line without "Ads: " (e.g. "banner shown at
    // top-left", "interstitial shown", "interstitial failed to load"). A long run keeps
    // the newest: at least the last kHistoryKept.
    static const std::vector<std::string>& History();
    static constexpr size_t kHistoryKept = 1000;
    // The banners on screen now, oldest first.
    struct VisibleBanner {
        std::string unitId;
        BannerPosition position = BannerPosition::Top;
        BannerSize size;
    };
    static std::vector<VisibleBanner> VisibleBanners();
    // Takes banner `index` of VisibleBanners() off the screen until its next load (its
    // close cross was pressed); logged. IndexOutOfRange when there is no such banner.
    static void DismissBanner(size_t index);

    // The presenter full-screen shows go to; nullptr (the default): they end at once.
    // The caller keeps it alive while set.
    static void SetPresenter(AdvertPresenter* presenter);
    static AdvertPresenter* Presenter();
    // Starts the pacing afresh for a run (whose clock starts at 0): seeds the services' own
    // generator, the one the fill rate draws from, with `seed` (the run's), forgets the
    // last full-screen advert and redraws the video service's fill at its next query.
    // Reset does not reseed the generator.
    static void Seed(uint64_t seed);
    // The real-time clock, in seconds, the frequency cap reads; null (the default): the
    // world's real time, or 0 without a world. Tests set their own.
    static void SetClock(std::function<double()> clock);
    // Whether the frequency cap holds full-screen adverts back now.
    static bool FullScreenCapped();
    // Logs "Ads: <what>" at `level` and appends it to History().
    static void Record(const std::string& what, LogLevel level = LogLevel::Info);
};

// A banner of the advert SDK. It shows itself once loaded, until destroyed (or
// deleted). Not copyable: the handle is the banner.
class Banner {
public:
    Banner(std::string unitId, BannerSize size, BannerPosition position);
    ~Banner();
    Banner(const Banner&) = delete;
    Banner& operator=(const Banner&) = delete;

    // Loads and shows the banner (a loaded banner reloads in place). An empty unit id,
    // a destroyed banner or a failing load is logged and leaves it hidden.
    void Load(const AdvertRequest& request);
    // Removes the banner from the screen for good.
    void Destroy();
    bool IsLoaded() const { return loaded_; }
    bool IsDestroyed() const { return destroyed_; }
    const std::string& UnitId() const { return unitId_; }
    BannerPosition Position() const { return position_; }
    BannerSize Size() const { return size_; }

private:
    std::string unitId_;
    BannerSize size_;
    BannerPosition position_;
    uint64_t serial_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

// An interstitial of the advert SDK: loaded once, shown once.
class Interstitial {
public:
    explicit Interstitial(std::string unitId);
    Interstitial(const Interstitial&) = delete;
    Interstitial& operator=(const Interstitial&) = delete;

    // Loads the advert; an empty unit id, a destroyed interstitial or a failing load is
    // logged and leaves it unloaded.
    void Load(const AdvertRequest& request);
    // Loaded, and not held back by the frequency cap.
    bool IsLoaded() const;
    // Shows it (it closes at once without a presenter) and uses it up; not loaded:
    // logged, nothing shown.
    void Show();
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }
    const std::string& UnitId() const { return unitId_; }

private:
    std::string unitId_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

// The advert SDK's one rewarded video, shared by the whole program.
class RewardBasedVideo {
public:
    using RewardEvent = Event<RewardBasedVideo&, const AdvertReward&>;

    static RewardBasedVideo& Instance();

    // Raised when the player has earned the reward: during Show without a presenter,
    // when the video reaches its end with one.
    RewardEvent onRewarded;

    // Loads a video for `unitId`; an empty unit id or a failing load is logged and
    // leaves it unloaded.
    void Load(const AdvertRequest& request, const std::string& unitId);
    // Loaded, and not held back by the frequency cap.
    bool IsLoaded() const;
    // Plays the video (at once without a presenter) and uses it up; at its end raises
    // onRewarded when the settings say it earns the reward; not loaded: logged,
    // nothing shown.
    void Show();
    // The unit id of the last load.
    const std::string& UnitId() const { return unitId_; }

private:
    friend class AdvertServices;
    RewardBasedVideo() = default;
    void EarnReward();
    std::string unitId_;
    bool loaded_ = false;
};

// The video advert service (its default placement).
class VideoService {
public:
    using ResultCallback = Delegate<void(VideoOutcome)>;

    static bool IsInitialized();
    // Starts the service for `gameId`; an empty id is refused with an error.
    static void Initialize(const std::string& gameId);
    static const std::string& GameId();
    // Whether a video can be shown now.
    static bool IsReady();
    // Shows the video; the callback hears how it ended: at once as the settings say
    // without a presenter; with one Finished at its end, Skipped when closed before.
    // A Failed outcome setting answers Failed at once and shows nothing. Not ready:
    // logged and answered Failed.
    static void Show();
    static void Show(const ResultCallback& onResult);
};

// The interstitial service.
class InterstitialService {
public:
    // Starts the service; an empty publisher id is refused with an error.
    static void Start(const std::string& publisherId, int32_t flags);
    static bool IsStarted();
    static const std::string& PublisherId();
    // Whether a fetched interstitial waits to be shown.
    static bool IsAvailable();
    // Shows the waiting interstitial (it closes at once without a presenter); none:
    // logged, nothing shown.
    static void Show();
    // Fetches an interstitial (it arrives at once when the settings say so).
    static void Fetch();
};

}  // namespace engine
