/*
 * Simulates an advert SDK: loads succeed or fail by settings and a fill-rate draw, and each
 * outcome goes to the log and a bounded history. Everything shared sits in one static state behind
 * State(), while banner and interstitial objects keep their own loaded flags. Shows of the
 * full-screen kinds pass one common frequency cap, stamp its start time, then hand an advert with
 * callbacks to the presenter; without a presenter they finish inside the call. An advert must be
 * made ready first: loaded for banners, interstitials and rewarded videos, initialised for the
 * video service, started and then fetched for the interstitial service.
 */
#include "engine/adverts/advert_services.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {

struct ServiceState {
    AdvertSettings settings;
    std::vector<std::string> history;
    // Banners on screen, by serial, oldest first.
    struct Shown {
        // Ties the entry to its Banner object by number rather than by index, because indexes
        // shift when an earlier banner is removed.
        uint64_t serial;
        AdvertServices::VisibleBanner banner;
    };
    std::vector<Shown> banners;
    // Only ever counts up, and Reset leaves it alone, so a Banner from before a Reset can never
    // hide one made after it.
    uint64_t nextSerial = 1;
    bool videoInitialized = false;
    std::string videoGameId;
    bool partnerStarted = false;
    std::string partnerId;
    // Set by a successful Fetch and cleared by Show, so one fetch pays for one show.
    bool partnerAvailable = false;
    // Held but not owned: nothing here deletes it. Null means that shows complete at once, with no
    // screen to wait for.
    AdvertPresenter* presenter = nullptr;
    // The services' own generator (splitmix64), apart from the game's so that a fill rate
    // leaves the game's random sequence, and so every log and recording, as it was.
    uint64_t randomState = 0;
    // When empty, Now() falls back to the world's real time.
    std::function<double()> clock;
    // When the last full-screen advert started, on the clock; none yet when negative.
    double lastFullScreen = -1.0;
    // Whether the video service has a video to give, and when that was last drawn.
    bool videoFilled = false;
    // Reset does not touch this; Initialize stamps it again before IsReady can read it, since
    // IsReady first asks for initialisation.
    double videoDrawnAt = 0.0;
};

// Built on the first call, so other code's static initialisers can use the services without
// depending on the order in which source files are initialised.
ServiceState& State() {
    static ServiceState state;
    return state;
}

// An unfilled video of the video service is asked for again this long after the last try.
constexpr double kVideoRetrySeconds = 30.0;

void Record(const std::string& what, LogLevel level = LogLevel::Info) { AdvertServices::Record(what, level); }

// With neither a clock nor a world the time is 0.0 throughout. A cap started then does not run
// out: with 30 seconds set, 0 < 0 + 30 holds until a time source appears.
double Now() {
    const ServiceState& s = State();
    if (s.clock) return s.clock();
    const World* world = World::TryCurrent();
    return world ? world->RealTime() : 0.0;
}

// Whether a load the switches let through is filled: a draw against the fill rate. A rate
// of 1 (or more) draws nothing, so the always-ready settings use no random numbers.
bool Filled() {
    const double rate = State().settings.fillRate;
    if (rate >= 1.0) return true;
    uint64_t z = (State().randomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits times 2^-53 give a value in [0, 1) that a double holds exactly. The strict
    // comparison means a rate of 0 never fills, and at a rate of 0.25 a draw of exactly 0.25 is
    // unfilled.
    return static_cast<double>(z >> 11) * 0x1.0p-53 < rate;
}

// A full-screen advert starts now: the frequency cap counts from here.
void StartFullScreen() { State().lastFullScreen = Now(); }

// Stores the draw instead of returning it, so repeated readiness queries agree with each other;
// the time stamp starts the retry wait for an unfilled one.
void DrawVideo() {
    State().videoFilled = Filled();
    State().videoDrawnAt = Now();
}
// Returns void so that callers, themselves void, can log and leave in one "return Fail(...)"
// statement.
void Fail(const std::string& what) { AdvertServices::Record(what, LogLevel::Warning); }

bool BannerShown(uint64_t serial) {
    const auto& banners = State().banners;
    return std::any_of(banners.begin(), banners.end(), [&](const auto& s) { return s.serial == serial; });
}

// Trims spaces and tabs from both ends.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // Still a view into the caller's characters, so it is valid only as long as they are.
    return text;
}

// The number after "fill=" or "every=", when it is one in [low, high].
std::optional<double> NumberIn(std::string_view text, double low, double high) {
    double value = 0.0;
    // from_chars skips no leading blanks and stops at the first character it cannot use. Comparing
    // its end with the end of the text therefore refuses "0.5x", and an empty text fails through
    // ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The negated test also refuses "nan".
    if (ec != std::errc() || end != text.data() + text.size() || !(value >= low && value <= high)) return std::nullopt;
    return value;
}

// Does nothing when the serial is not listed, which is normal after a cross press, a Reset or a
// load that never succeeded. The remaining banners keep their order, on which the indexes of
// VisibleBanners() and DismissBanner rest.
void HideBanner(uint64_t serial) {
    auto& banners = State().banners;
    banners.erase(std::remove_if(banners.begin(), banners.end(), [&](const auto& s) { return s.serial == serial; }),
                  banners.end());
}

}  // namespace

std::string_view BannerPositionName(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top: return "top";
        case BannerPosition::Bottom: return "bottom";
        case BannerPosition::TopLeft: return "top-left";
        case BannerPosition::TopRight: return "top-right";
        case BannerPosition::BottomLeft: return "bottom-left";
        case BannerPosition::BottomRight: return "bottom-right";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "unknown position";
}

// --- readiness lists ----------------------------------------------------------------

AdvertSettings AdvertSettings::Parse(std::string_view list, std::string& error) {
    const std::string quoted = "\"" + std::string(list) + "\"";
    const std::string words =
        "all, none, or a comma list of banner, interstitial, rewarded, video, partner, video-skipped, video-failed, "
        "fill=RATE (0 to 1) and every=SECONDS (0 or more)";
    // Hands back default settings, not the half-read ones, so a bad list has no partial effect.
    // The error text is written only here; a successful parse leaves it as the caller passed it.
    auto refuse = [&](const std::string& why) {
        error = "The advert readiness list " + quoted + " " + why + " (the words are " + words + ")";
        return AdvertSettings{};
    };
    AdvertSettings out;
    // Switches start off and the list turns on what it names: "banner, fill=0.5" loads about half
    // the banners and no interstitials, and "fill=0.5" alone loads nothing.
    out.bannersLoad = out.interstitialsLoad = out.rewardedVideosLoad = false;
    out.videoReadyWhenInitialized = out.fetchFindsInterstitial = false;
    bool outcomeGiven = false;
    std::string_view rest = list;
    // Takes one comma-separated word per round. A trailing comma leaves an empty rest, so
    // "banner," is refused in its second round for an empty entry.
    for (;;) {
        const size_t comma = rest.find(',');
        const std::string_view word = Trim(rest.substr(0, comma));
        if (word.empty()) return refuse(list.find_first_not_of(" \t") == std::string_view::npos ? "is empty"
                                                                                                : "has an empty entry");
        // Words apply from left to right: "none,banner" leaves banners on, "banner,none" leaves
        // everything off. Fill rate, cap and video outcome are not touched by either word.
        if (word == "all" || word == "none") {
            const bool on = word == "all";
            out.bannersLoad = out.interstitialsLoad = out.rewardedVideosLoad = on;
            out.videoReadyWhenInitialized = out.fetchFindsInterstitial = on;
        } else if (word == "banner") {
            out.bannersLoad = true;
        } else if (word == "interstitial") {
            out.interstitialsLoad = true;
        } else if (word == "rewarded") {
            out.rewardedVideosLoad = true;
        } else if (word == "video") {
            out.videoReadyWhenInitialized = true;
        } else if (word == "partner") {
            out.fetchFindsInterstitial = true;
        } else if (word == "video-skipped" || word == "video-failed") {
            const VideoOutcome outcome = word == "video-skipped" ? VideoOutcome::Skipped : VideoOutcome::Failed;
            // outcomeGiven tells a named outcome from the default one. Naming the same outcome
            // twice is accepted; only a contradiction is refused.
            if (outcomeGiven && out.videoOutcome != outcome)
                return refuse("names both video-skipped and video-failed; a video ends one way");
            outcomeGiven = true;
            out.videoOutcome = outcome;
        } else if (word.starts_with("fill=")) {
            // The number must follow the equals sign directly, since only the ends of the whole
            // word were trimmed: "fill= 0.5" is refused. When the word is repeated, the last rate
            // counts.
            const std::optional<double> rate = NumberIn(word.substr(5), 0.0, 1.0);
            if (!rate) return refuse("has a fill rate \"" + std::string(word) + "\" that is not a number from 0 to 1");
            out.fillRate = *rate;
        } else if (word.starts_with("every=")) {
            // The upper bound is infinity, so "inf" passes the range check and needs the separate
            // isinf test below.
            const std::optional<double> seconds = NumberIn(word.substr(6), 0.0, HUGE_VAL);
            if (!seconds || std::isinf(*seconds))
                return refuse("has a cap \"" + std::string(word) + "\" that is not a number of seconds, 0 or more");
            out.fullScreenEverySeconds = *seconds;
        } else {
            return refuse("has an unknown word \"" + std::string(word) + "\"");
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return out;
}

AdvertSettings ParseAdvertReadiness(std::string_view list, std::string& error) {
    return AdvertSettings::Parse(list, error);
}

// --- shared state -------------------------------------------------------------------

AdvertSettings& AdvertServices::Settings() { return State().settings; }

// Returns to default settings and an empty history, but keeps the presenter, the random state and
// the serial counter. Use Seed as well when the random sequence has to start again.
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
    // Goes back to the world's time; a test clock has to be set again after each Reset.
    s.clock = nullptr;
    s.lastFullScreen = -1.0;
    s.videoFilled = false;
    RewardBasedVideo& rewarded = RewardBasedVideo::Instance();
    rewarded.onRewarded.Clear();
    rewarded.unitId_.clear();
    rewarded.loaded_ = false;
    // Comes last so that whatever the presenter does in Drop already meets the cleared state.
    if (s.presenter) s.presenter->Drop();
}

// The history gets the bare text, without the "Ads: " prefix or the level, so compare against
// exactly what was passed in.
void AdvertServices::Record(const std::string& what, LogLevel level) {
    Log::Write(level, "Ads: " + what);
    // The history keeps the newest entries: a long run (the demo) must not grow without end.
    std::vector<std::string>& history = State().history;
    // Trims only at twice the kept size, so the cost of moving entries is spread over many calls.
    // If 100 were kept, the call that finds 200 entries drops the oldest 100 and ends with 101.
    if (history.size() >= 2 * AdvertServices::kHistoryKept)
        history.erase(history.begin(), history.end() - static_cast<std::ptrdiff_t>(AdvertServices::kHistoryKept));
    history.push_back(what);
}

// The presenter must outlive its registration; pass null before destroying it.
void AdvertServices::SetPresenter(AdvertPresenter* presenter) { State().presenter = presenter; }

AdvertPresenter* AdvertServices::Presenter() { return State().presenter; }

void AdvertServices::Seed(uint64_t seed) {
    // A run's clock starts at 0: what an earlier run showed, or drew for the video
    // service, must not carry into this one, so that the same seed paces the same way.
    ServiceState& s = State();
    s.randomState = seed;
    s.lastFullScreen = -1.0;
    s.videoFilled = false;
    // With the clock at 0, IsReady tests 0 >= -30 + 30, which is true.
    s.videoDrawnAt = -kVideoRetrySeconds;  // the next query draws afresh
}

void AdvertServices::SetClock(std::function<double()> clock) { State().clock = std::move(clock); }

// One start time serves all full-screen kinds, so a video also holds back an interstitial. With a
// cap of 60 seconds and a start at 100, shows are refused at 159.9 and allowed from 160. A cap of
// 0 switches the check off.
bool AdvertServices::FullScreenCapped() {
    const ServiceState& s = State();
    return s.settings.fullScreenEverySeconds > 0.0 && s.lastFullScreen >= 0.0 &&
           Now() < s.lastFullScreen + s.settings.fullScreenEverySeconds;
}

// The index is a position in VisibleBanners() and is good only until the list changes: later
// banners move down by one after the erase. The Banner object is not told and keeps its loaded
// flag.
void AdvertServices::DismissBanner(size_t index) {
    auto& banners = State().banners;
    if (index >= banners.size())
        throw IndexOutOfRange("AdvertServices.DismissBanner: banner " + std::to_string(index) +
                              " is not on the screen (there are " + std::to_string(banners.size()) + ")");
    // Has to be read before the erase, after which this index names another banner or none.
    const std::string where(BannerPositionName(banners[index].banner.position));
    banners.erase(banners.begin() + static_cast<std::ptrdiff_t>(index));
    Record("banner closed at " + where);
}

// A live reference: the next Record can move or drop entries, so copy whatever must last.
const std::vector<std::string>& AdvertServices::History() { return State().history; }

// Returns copies, so a caller can dismiss banners while walking the result.
std::vector<AdvertServices::VisibleBanner> AdvertServices::VisibleBanners() {
    std::vector<VisibleBanner> out;
    for (const auto& s : State().banners) out.push_back(s.banner);
    return out;
}

// --- banner views -------------------------------------------------------------------

Banner::Banner(std::string unitId, BannerSize size, BannerPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position), serial_(State().nextSerial++) {}

// Takes the box off the screen even when Destroy was never called.
Banner::~Banner() { HideBanner(serial_); }

void Banner::Load(const AdvertRequest&) {
    const std::string where(BannerPositionName(position_));
    if (destroyed_) return Fail("a destroyed banner cannot load");
    if (unitId_.empty()) {
        Log::Error("Ads: the banner at " + where + " has no unit id");
        return;
    }
    // The switch is tested first, so a kind that is switched off uses up no random number. A
    // failed load also takes down a banner that an earlier load had put up.
    if (!State().settings.bannersLoad || !Filled()) {
        loaded_ = false;
        HideBanner(serial_);
        return Fail("banner failed to load at " + where);
    }
    // A banner closed with its cross comes back with its next load.
    if (!BannerShown(serial_)) State().banners.push_back({serial_, {unitId_, position_, size_}});
    loaded_ = true;
    // Every scene shows its banner again: nothing new to a player.
    Record("banner shown at " + where, LogLevel::Debug);
}

void Banner::Destroy() {
    // A repeated Destroy is silent, which keeps the history to one entry per banner.
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    HideBanner(serial_);
    Record("banner destroyed at " + std::string(BannerPositionName(position_)), LogLevel::Debug);
}

// --- interstitials ------------------------------------------------------------------

Interstitial::Interstitial(std::string unitId) : unitId_(std::move(unitId)) {}

void Interstitial::Load(const AdvertRequest&) {
    if (destroyed_) return Fail("a destroyed interstitial cannot load");
    if (unitId_.empty()) {
        Log::Error("Ads: the interstitial has no unit id");
        return;
    }
    // A failed reload throws away an advert that was loaded and not yet shown.
    if (!State().settings.interstitialsLoad || !Filled()) {
        loaded_ = false;
        return Fail("interstitial failed to load");
    }
    loaded_ = true;
    Record("interstitial loaded");
}

// The cap only masks the loaded flag: the answer turns true again by itself once the cap has run
// out, without a new load.
bool Interstitial::IsLoaded() const { return loaded_ && !AdvertServices::FullScreenCapped(); }

void Interstitial::Show() {
    if (!loaded_ || destroyed_) return Fail("interstitial not loaded; nothing shown");
    // Leaves before loaded_ is cleared, so a show refused by the cap keeps its advert for a later
    // try.
    if (AdvertServices::FullScreenCapped()) return Fail("interstitial held back by the frequency cap; nothing shown");
    loaded_ = false;
    // Counts towards the cap even when no presenter is there to draw the advert.
    StartFullScreen();
    Record("interstitial shown");
    if (AdvertPresenter* presenter = State().presenter) {
        FullScreenAdvert advert;
        advert.kind = FullScreenKind::Interstitial;
        advert.unitId = unitId_;
        // Captures nothing, so the Interstitial may be destroyed while its advert is still on the
        // screen.
        advert.onClose = [](bool) { Record("interstitial closed"); };
        presenter->Present(std::move(advert));
    }
}

// Stops further loads and shows, but does not recall an advert already given to the presenter.
void Interstitial::Destroy() {
    destroyed_ = true;
    loaded_ = false;
}

// --- the rewarded video -------------------------------------------------------------

RewardBasedVideo& RewardBasedVideo::Instance() {
    static RewardBasedVideo instance;
    return instance;
}

void RewardBasedVideo::Load(const AdvertRequest&, const std::string& unitId) {
    if (unitId.empty()) {
        Log::Error("Ads: the rewarded video has no unit id");
        return;
    }
    // Remembered before the outcome is known, so a failed load still changes the unit id. An empty
    // id returned earlier and left both id and loaded flag alone.
    unitId_ = unitId;
    if (!State().settings.rewardedVideosLoad || !Filled()) {
        loaded_ = false;
        return Fail("rewarded video failed to load");
    }
    loaded_ = true;
    Record("rewarded video loaded");
}

bool RewardBasedVideo::IsLoaded() const { return loaded_ && !AdvertServices::FullScreenCapped(); }

void RewardBasedVideo::Show() {
    if (!loaded_) return Fail("rewarded video not loaded; nothing shown");
    if (AdvertServices::FullScreenCapped()) return Fail("rewarded video held back by the frequency cap; nothing shown");
    loaded_ = false;
    StartFullScreen();
    Record("rewarded video shown");
    // Read once at show time and carried along by value; changing the setting while the video
    // plays does not alter its reward.
    const bool earns = State().settings.rewardedVideoEarnsReward;
    AdvertPresenter* presenter = State().presenter;
    if (!presenter) {
        // Without a presenter the reward handlers run before Show returns; with one they run when
        // it reports the end of the video. Handlers must cope with both.
        if (earns) EarnReward();
        return;
    }
    FullScreenAdvert advert;
    advert.kind = FullScreenKind::RewardedVideo;
    advert.unitId = unitId_;
    advert.earnsReward = earns;
    // The reward is given at the end of the video, not at the close; onClose only writes the
    // history entry.
    advert.onVideoEnd = [earns] {
        Record("rewarded video reached its end");
        if (earns) Instance().EarnReward();
    };
    advert.onClose = [](bool reachedEnd) {
        Record(reachedEnd ? "rewarded video closed" : "rewarded video closed before its end; no reward");
    };
    presenter->Present(std::move(advert));
}

void RewardBasedVideo::EarnReward() {
    // Recorded before the handlers run, so entries they add come after this one.
    Record("rewarded video earned its reward");
    onRewarded.Raise(*this, AdvertReward{});
}

// --- the video service --------------------------------------------------------------

bool VideoService::IsInitialized() { return State().videoInitialized; }

void VideoService::Initialize(const std::string& gameId) {
    if (gameId.empty()) {
        Log::Error("Ads: the video service needs a game id to initialise");
        return;
    }
    State().videoInitialized = true;
    State().videoGameId = gameId;
    // Draws at once so that the first IsReady has an answer. Initialising again replaces the game
    // id and draws anew.
    DrawVideo();
    Record("video service initialised");
}

const std::string& VideoService::GameId() { return State().videoGameId; }

// Not a pure query: it may draw a random number. A miss at second 10 is drawn again by the first
// query from second 40 on, while a hit stays until a show uses it. Nothing is drawn while the cap
// holds, because that test returns first.
bool VideoService::IsReady() {
    ServiceState& s = State();
    if (!s.videoInitialized || !s.settings.videoReadyWhenInitialized || AdvertServices::FullScreenCapped()) return false;
    // An unfilled video is asked for again now and then, not on every query.
    if (!s.videoFilled && Now() >= s.videoDrawnAt + kVideoRetrySeconds) DrawVideo();
    return s.videoFilled;
}

void VideoService::Show() { Show(ResultCallback{}); }

void VideoService::Show(const ResultCallback& onResult) {
    if (!IsReady()) {
        Fail(IsInitialized() ? "video not ready; nothing shown" : "video service not initialised; nothing shown");
        // Runs inside Show, so the caller gets its result before the call returns.
        if (onResult) onResult(VideoOutcome::Failed);
        return;
    }
    const VideoOutcome outcome = State().settings.videoOutcome;
    StartFullScreen();
    DrawVideo();  // the next video
    Record("video shown");
    AdvertPresenter* presenter = State().presenter;
    // A failed video never reaches the presenter, yet it has already started the cap and used up
    // its draw. Without a presenter every outcome is reported straight away.
    if (!presenter || outcome == VideoOutcome::Failed) {
        if (outcome == VideoOutcome::Skipped) Record("video skipped");
        if (outcome == VideoOutcome::Failed) Record("video failed");
        if (onResult) onResult(outcome);
        return;
    }
    FullScreenAdvert advert;
    advert.kind = FullScreenKind::Video;
    advert.unitId = GameId();
    advert.viewerSkips = outcome == VideoOutcome::Skipped;
    advert.onVideoEnd = [] { Record("video reached its end"); };
    // Copies the callback, since the caller's reference may be gone by the time the advert closes.
    advert.onClose = [onResult](bool reachedEnd) {
        Record(reachedEnd ? "video finished" : "video skipped");
        // What happened on the screen decides, not the setting: closing early gives Skipped even
        // when the settings say Finished.
        if (onResult) onResult(reachedEnd ? VideoOutcome::Finished : VideoOutcome::Skipped);
    };
    presenter->Present(std::move(advert));
}

// --- the interstitial service -------------------------------------------------------

void InterstitialService::Start(const std::string& publisherId, int32_t flags) {
    if (publisherId.empty()) {
        Log::Error("Ads: the interstitial service needs a publisher id to start");
        return;
    }
    // Starting again swaps the publisher id and leaves an already fetched advert available.
    State().partnerStarted = true;
    State().partnerId = publisherId;
    Record("interstitial service started (flags " + std::to_string(flags) + ")");
}

bool InterstitialService::IsStarted() { return State().partnerStarted; }

const std::string& InterstitialService::PublisherId() { return State().partnerId; }

bool InterstitialService::IsAvailable() {
    return State().partnerStarted && State().partnerAvailable && !AdvertServices::FullScreenCapped();
}

void InterstitialService::Show() {
    if (!IsAvailable()) return Fail("no service interstitial available; nothing shown");
    // Cleared before presenting, so another show needs a new Fetch.
    State().partnerAvailable = false;
    StartFullScreen();
    Record("service interstitial shown");
    if (AdvertPresenter* presenter = State().presenter) {
        FullScreenAdvert advert;
        advert.kind = FullScreenKind::ServiceInterstitial;
        advert.unitId = PublisherId();
        advert.onClose = [](bool) { Record("service interstitial closed"); };
        presenter->Present(std::move(advert));
    }
}

void InterstitialService::Fetch() {
    if (!State().partnerStarted) return Fail("interstitial service not started; nothing fetched");
    // A fetch that finds nothing leaves an earlier fetched advert in place, unlike a failed load
    // of an interstitial. The cap is not consulted, so fetching ahead works while shows are held
    // back.
    if (!State().settings.fetchFindsInterstitial || !Filled()) return Fail("interstitial service found nothing to fetch");
    State().partnerAvailable = true;
    Record("service interstitial fetched");
}

}  // namespace engine
