/*
 * Drives the advert controller, the watch-video button and the match's advert requests against
 * simulated advert services, and compares the text history those services record. Settings()
 * decides what the services answer, StartAds() gives a controller that has been through its first
 * frame, and Since() returns the history recorded after that start or after a later Mark(). Load
 * results are fixed when a request is made, while video readiness is read when asked for, so the
 * place of a settings change before or after StartAds() matters. The services are reached through
 * static calls, so tests that run several cases reset them and destroy the controller between
 * cases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/stored_call.h"
#include "engine/core/world.h"
#include "engine/adverts/advert_services.h"
#include "engine/reflect/registry.h"
#include "engine/widgets/button.h"
#include "frontend/ads_controller.h"
#include "frontend/frontend_context.h"
#include "frontend/frontend_types.h"
#include "frontend/initialize_ads.h"
#include "frontend/watch_video.h"
#include "game/game_types.h"
#include "support/advert_fixture.h"
#include "support/frontend_kit.h"

namespace cricket {
namespace {

using engine::AdvertServices;
using engine::SceneObject;
using engine::LogLevel;
using engine::VideoOutcome;
using Lines = std::vector<std::string>;

// Counts the rewards a scene wired to it.
class RewardCounter : public engine::Script {
public:
    int count = 0;
    void Give() { ++count; }
};

// A scene-style call of `counter.Give()`.
engine::StoredCall CallTo(RewardCounter& counter) {
    // The operation is stored as text and looked up when called, so it must match the name given
    // in RegisterTypes. The counter has to be alive whenever the call runs.
    engine::StoredCall call;
    call.target = &counter;
    call.method = "Give";
    return call;
}

class Ads : public testing::AdvertTest {
protected:
    void RegisterTypes() override {
        RegisterGameTypes();
        RegisterFrontendTypes();
        // The type name is also what the shop scene's JSON uses to create this component, and
        // "Give" is what its reward wiring calls.
        engine::ReflectComponent<RewardCounter>("RewardCounter")
            .Base<engine::Script>()
            .Field("count", &RewardCounter::count)
            .Method("Give", &RewardCounter::Give);
    }
    engine::AdvertSettings& Settings() { return AdvertServices::Settings(); }
};

// --- Instance and the one controller -------------------------------------------------

TEST_F(Ads, WithNoControllerAnywhereInstanceCopiesTheTemplateAndKeepsIt) {
    // A controller left in the world would be returned as it is, and the template path below would
    // not be tested.
    ASSERT_EQ(SceneObject::FindFirst<AdsController>(), nullptr);
    AdsController* ads = AdsController::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->Owner().Name(), "AdsController");
    EXPECT_FALSE(ads->Owner().IsTemplate());
    // Living in the kept scene is what lets the controller outlast scene loads.
    EXPECT_EQ(ads->Owner().Scene(), engine::kKeptScene);
    ASSERT_EQ(world().Templates().size(), 1u);
    EXPECT_EQ(world().Templates()[0].first, "resources/AdsController.json");
    // A second call has to return the same object instead of making another copy from the
    // template.
    EXPECT_EQ(AdsController::Instance(), ads);
    StepFrames(2);
    EXPECT_EQ(SceneObject::FindAll<AdsController>().size(), 1u);
    EXPECT_FALSE(log.Contains("rror"));
}

TEST_F(Ads, InstanceTakesTheControllerAlreadyInTheScene) {
    auto& own = SceneObject::Create("Scene ads").AddComponent<AdsController>();
    EXPECT_EQ(AdsController::Instance(), &own);
    // An empty template list shows that the search of the scene comes before any loading.
    EXPECT_TRUE(world().Templates().empty());
}

TEST_F(Ads, InstanceWithoutTheTemplateLogsAndStillAnswersAController) {
    // With the file gone the template cannot be loaded, which forces the fallback: a plain
    // controller, kept like a copied one and returned again by later calls.
    std::filesystem::remove(TempDir() / "resources" / "AdsController.json");
    AdsController* ads = AdsController::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(log.Contains("Error instantiating AdsController"));
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "AdsController.Instance: the resource template \"AdsController\" gave no controller; using a plain one"));
    EXPECT_EQ(ads->Owner().Scene(), engine::kKeptScene);
    EXPECT_EQ(AdsController::Instance(), ads);
}

TEST_F(Ads, InitializeAdsMakesTheControllerAtCreation) {
    SceneObject::Create("Init").AddComponent<InitializeAds>();
    // No frame has been stepped yet, so finding a controller here proves that adding InitializeAds
    // creates it immediately.
    AdsController* ads = SceneObject::FindFirst<AdsController>();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(AdsController::Instance(), ads);
    // A second one finds the same controller.
    SceneObject::Create("Init again").AddComponent<InitializeAds>();
    StepFrames(1);
    EXPECT_EQ(SceneObject::FindAll<AdsController>().size(), 1u);
}

TEST_F(Ads, ASecondControllerDestroysItsOwnObjectAndDoesNothingElse) {
    AdsController& first = StartAds();
    auto& second = SceneObject::Create("Duplicate");
    second.AddComponent<AdsController>();
    // The duplicate's object is gone by the end of this frame. Afterwards the reference serves
    // only for its address, which IsAlive looks up.
    StepFrames(1);
    EXPECT_FALSE(engine::IsAlive(&second));
    EXPECT_EQ(AdsController::Instance(), &first);
    EXPECT_TRUE(Since().empty());  // the duplicate requested nothing
}

TEST_F(Ads, TheControllerSurvivesSceneLoadsAndALaterSceneCopyGivesWay) {
    // The list order gives the scene indices: Menu is 0 and Match is 1. Match brings its own
    // controller, which has to yield to the one kept from Menu.
    world().SetBuildList({
        {"Menu", WriteFile("menu.json", R"({"objects": [{"name": "Init", "components": [{"type": "InitializeAds"}]}]})")},
        {"Match", WriteFile("match.json", R"({"objects": [
            {"name": "Scene ads", "components": [{"type": "AdsController"}]},
            {"name": "Init", "components": [{"type": "InitializeAds"}]}]})")},
    });
    ASSERT_TRUE(world().LoadSceneNow(0));
    AdsController* ads = AdsController::Instance();
    ASSERT_NE(ads, nullptr);
    // The id is taken while the controller is known to be alive, so its survival can be checked
    // after the load without relying on the pointer.
    const engine::ObjectId id = ads->InstanceId();
    StepFrames(1);
    // The first frame's requests are left behind here, so the empty Since() below speaks for the
    // scene load alone.
    Mark();

    world().RequestSceneLoad(1);
    StepFrames(2);
    ASSERT_EQ(world().CurrentSceneIndex(), 1);
    EXPECT_TRUE(engine::Object::IsAlive(id));
    EXPECT_EQ(AdsController::Instance(), ads);
    EXPECT_EQ(SceneObject::FindAll<AdsController>().size(), 1u);
    EXPECT_EQ(SceneObject::Find("Scene ads"), nullptr);
    EXPECT_TRUE(Since().empty());
    // Still working after the load.
    ads->ShowInterstitial();
    EXPECT_EQ(Since(), (Lines{"interstitial shown", "interstitial loaded"}));
}

TEST_F(Ads, AControllerThatInstanceFoundBeforeItsCreationGivesWayAsWell) {
    // The scene's InitializeAds runs first and finds the scene's controller, which then
    // sees a live controller (itself) at its creation.
    world().SetBuildList({{"Menu", WriteFile("menu.json", R"({"objects": [
        {"name": "Init", "components": [{"type": "InitializeAds"}]},
        {"name": "Scene ads", "components": [{"type": "AdsController"}]}]})")}});
    ASSERT_TRUE(world().LoadSceneNow(0));
    StepFrames(1);
    EXPECT_EQ(SceneObject::Find("Scene ads"), nullptr);
    AdsController* ads = AdsController::Instance();
    ASSERT_NE(ads, nullptr);
    // The scene's own controller removed itself, so the replacement had to come from the template,
    // which is why one is loaded now.
    EXPECT_EQ(world().Templates().size(), 1u);
    // The replacement needs a frame of its own before its advert requests appear in the history.
    StepFrames(1);
    EXPECT_EQ(AdvertServices::History().front(), "banner shown at top-left");
}

// --- the first frame -----------------------------------------------------------------

TEST_F(Ads, TheFirstFrameLoadsEveryAdvertAndStartsBothServices) {
    StartAds();
    // The full history is compared, so the order counts as well: the three adverts are requested
    // before the video service and the interstitial service are started.
    EXPECT_EQ(AdvertServices::History(), (Lines{"banner shown at top-left", "interstitial loaded", "rewarded video loaded",
                                                "video service initialised", "interstitial service started (flags 0)",
                                                "service interstitial fetched"}));
    const auto banners = AdvertServices::VisibleBanners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].unitId, "banner-1");
    EXPECT_EQ(banners[0].position, engine::BannerPosition::TopLeft);
    EXPECT_EQ(banners[0].size, engine::BannerSize::Standard());
    EXPECT_EQ(AdsController::Instance()->CurrentInterstitial()->UnitId(), "interstitial-1");
    EXPECT_EQ(engine::RewardBasedVideo::Instance().UnitId(), "rewarded-1");
    EXPECT_EQ(engine::VideoService::GameId(), "video-game-1");
    EXPECT_EQ(engine::InterstitialService::PublisherId(), "partner-1");
}

TEST_F(Ads, AVideoServiceAlreadyInitialisedIsNotInitialisedAgain) {
    // This has to come before StartAds(), because the controller checks for an initialised service
    // in its first frame. The single history line counted below is then this call's.
    engine::VideoService::Initialize("earlier-game");
    StartAds();
    EXPECT_EQ(engine::VideoService::GameId(), "earlier-game");
    const Lines& h = AdvertServices::History();
    EXPECT_EQ(std::count(h.begin(), h.end(), "video service initialised"), 1);
}

TEST_F(Ads, OperationsBeforeTheFirstFrameDoNotCrash) {
    // Instance() creates the controller but no frame follows, so there is no banner, interstitial
    // or rewarded video yet and each operation has to cope with that.
    AdsController* ads = AdsController::Instance();
    EXPECT_FALSE(ads->isRewaredVideo());
    ads->HideBanner();
    ads->ShowRewaredVideo();  // not loaded yet: asks for an interstitial
    ads->ShowPartner();       // the service is not started yet
    // Hiding a missing banner leaves no line. The other two operations leave one each: a request
    // in place of the video, and a fetch that the stopped service turns down.
    EXPECT_EQ(AdvertServices::History(),
              (Lines{"interstitial loaded", "interstitial service not started; nothing fetched"}));
}

// --- banners -------------------------------------------------------------------------

TEST_F(Ads, HideThenShowBannerLeavesExactlyOneNewTopLeftBanner) {
    AdsController& ads = StartAds();
    ads.HideBanner();
    EXPECT_TRUE(AdvertServices::VisibleBanners().empty());
    // The pointer is cleared along with the banner, so nothing is left pointing at a destroyed
    // one.
    EXPECT_EQ(ads.CurrentBanner(), nullptr);
    ads.ShowBanner();
    EXPECT_EQ(Since(), (Lines{"banner destroyed at top-left", "banner shown at top-left"}));
    const auto banners = AdvertServices::VisibleBanners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].position, engine::BannerPosition::TopLeft);
    ASSERT_NE(ads.CurrentBanner(), nullptr);
    EXPECT_TRUE(ads.CurrentBanner()->IsLoaded());
}

TEST_F(Ads, EachBannerRequestReplacesTheBannerOnScreen) {
    AdsController& ads = StartAds();
    ads.ShowBanner2();
    ASSERT_EQ(AdvertServices::VisibleBanners().size(), 1u);
    EXPECT_EQ(AdvertServices::VisibleBanners()[0].position, engine::BannerPosition::Top);
    ads.ShowBanner();
    ads.ShowBanner();
    ASSERT_EQ(AdvertServices::VisibleBanners().size(), 1u);
    EXPECT_EQ(AdvertServices::VisibleBanners()[0].position, engine::BannerPosition::TopLeft);
    // Three requests give three destroy-and-show pairs. The old banner goes before the new one
    // appears, so two are never on screen together, even when the position stays the same.
    EXPECT_EQ(Since(), (Lines{"banner destroyed at top-left", "banner shown at top", "banner destroyed at top",
                              "banner shown at top-left", "banner destroyed at top-left", "banner shown at top-left"}));
    ads.HideBanner();
    ads.HideBanner();  // nothing left to hide
    EXPECT_TRUE(AdvertServices::VisibleBanners().empty());
}

TEST_F(Ads, ABannerThatFailsToLoadShowsNothing) {
    // The switch is set before StartAds() because the first banner is requested in the
    // controller's first frame.
    Settings().bannersLoad = false;
    AdsController& ads = StartAds();
    EXPECT_EQ(AdvertServices::History().front(), "banner failed to load at top-left");
    EXPECT_TRUE(AdvertServices::VisibleBanners().empty());
    Settings().bannersLoad = true;
    // A new request is enough to recover from the failed one; no HideBanner() is needed in
    // between.
    ads.ShowBanner();
    EXPECT_EQ(AdvertServices::VisibleBanners().size(), 1u);
}

// --- interstitials and videos --------------------------------------------------------

struct Branch {
    const char* name;
    bool interstitialLoaded;
    bool videoReady;
    Lines expected;
};

class AdsBranches : public Ads {
protected:
    // A started controller whose interstitial is loaded or not and whose video service
    // is ready or not; later interstitial requests succeed.
    AdsController& StartedWith(const Branch& b) {
        // This governs the interstitial requested in the first frame. It is switched back on after
        // the start, so an "interstitial loaded" in a row's expected lines is the follow-up
        // request made by the operation under test.
        Settings().interstitialsLoad = b.interstitialLoaded;
        AdsController& ads = StartAds();
        Settings().interstitialsLoad = true;
        Settings().videoReadyWhenInitialized = b.videoReady;
        // These confirm that the row's starting state was really reached. They are EXPECT checks
        // because the ASSERT forms need a function that returns void.
        EXPECT_EQ(ads.CurrentInterstitial()->IsLoaded(), b.interstitialLoaded);
        EXPECT_EQ(engine::VideoService::IsReady(), b.videoReady);
        return ads;
    }
};

TEST_F(AdsBranches, ShowInterstitialShowsWhatIsLoadedAndAlwaysRequestsAFreshOne) {
    // The second row has a video ready and still expects none, so ShowInterstitial does not fall
    // back to videos.
    const std::vector<Branch> cases{
        {"loaded", true, false, {"interstitial shown", "interstitial loaded"}},
        {"not loaded", false, true, {"interstitial loaded"}},
    };
    for (const Branch& b : cases) {
        SCOPED_TRACE(b.name);
        // The history and other service state outlive a case, so each one begins by clearing them.
        AdvertServices::Reset();
        AdsController& ads = StartedWith(b);
        ads.ShowInterstitial();
        EXPECT_EQ(Since(), b.expected);
        EXPECT_TRUE(ads.CurrentInterstitial()->IsLoaded());
        // A live controller would make the next case's new one destroy itself, so this one has to
        // be gone first; the frame step completes the destruction.
        engine::Destroy(ads.Owner());
        StepFrames(1);
    }
}

TEST_F(AdsBranches, LevelPauseCompletePanelPrefersTheInterstitialThenAVideoElseDoesNothing) {
    // All four combinations are covered. With both available the interstitial wins, and a shown
    // video is followed by a fresh interstitial request, which Levelfaild does not make.
    const std::vector<Branch> cases{
        {"interstitial and video", true, true, {"interstitial shown", "interstitial loaded"}},
        {"interstitial only", true, false, {"interstitial shown", "interstitial loaded"}},
        {"video only", false, true, {"video shown", "interstitial loaded"}},
        {"nothing", false, false, {}},
    };
    for (const Branch& b : cases) {
        SCOPED_TRACE(b.name);
        AdvertServices::Reset();
        AdsController& ads = StartedWith(b);
        // Remembering the current interstitial lets the last row show that it was not replaced.
        const engine::Interstitial* before = ads.CurrentInterstitial();
        ads.LevelPauseCompletePanel();
        EXPECT_EQ(Since(), b.expected);
        // Nothing loaded: nothing shown and nothing requested.
        if (b.expected.empty()) {
            EXPECT_EQ(ads.CurrentInterstitial(), before);
        }
        engine::Destroy(ads.Owner());
        StepFrames(1);
    }
}

TEST_F(AdsBranches, LevelfaildPrefersAVideoAndThenStops) {
    // The preference is the reverse of the pause panel's. With nothing available an interstitial
    // is still requested for later, where the panel does nothing at all.
    const std::vector<Branch> cases{
        {"video and interstitial", true, true, {"video shown"}},
        {"video only", false, true, {"video shown"}},
        {"interstitial only", true, false, {"interstitial shown", "interstitial loaded"}},
        {"nothing", false, false, {"interstitial loaded"}},
    };
    for (const Branch& b : cases) {
        SCOPED_TRACE(b.name);
        AdvertServices::Reset();
        AdsController& ads = StartedWith(b);
        const engine::Interstitial* before = ads.CurrentInterstitial();
        ads.Levelfaild();
        EXPECT_EQ(Since(), b.expected);
        // A shown video requests no new interstitial.
        if (b.videoReady) {
            EXPECT_EQ(ads.CurrentInterstitial(), before);
        }
        engine::Destroy(ads.Owner());
        StepFrames(1);
    }
}

TEST_F(Ads, VideoAdsShowsAVideoOnlyWhenOneIsReady) {
    AdsController& ads = StartAds();
    ads.VideoAds();
    EXPECT_EQ(Since(), (Lines{"video shown"}));
    Mark();
    // Readiness is read at the moment of asking, so this takes effect without starting the
    // controller again.
    Settings().videoReadyWhenInitialized = false;
    ads.VideoAds();
    EXPECT_TRUE(Since().empty());
}

TEST_F(Ads, ShowPartnerShowsTheFetchedInterstitialElseFetchesOne) {
    AdsController& ads = StartAds();
    // The first frame has already fetched one, which the first ShowPartner() uses up.
    ASSERT_TRUE(engine::InterstitialService::IsAvailable());
    ads.ShowPartner();
    EXPECT_FALSE(engine::InterstitialService::IsAvailable());
    ads.ShowPartner();
    EXPECT_TRUE(engine::InterstitialService::IsAvailable());
    // Four calls in all: show, fetch, show, then a fetch that fails. A call that has to fetch does
    // not also show the result, so an advert appears on the next call at the earliest.
    Settings().fetchFindsInterstitial = false;
    ads.ShowPartner();
    ads.ShowPartner();
    EXPECT_EQ(Since(), (Lines{"service interstitial shown", "service interstitial fetched", "service interstitial shown",
                              "interstitial service found nothing to fetch"}));
}

// --- the rewarded video --------------------------------------------------------------

TEST_F(Ads, ShowRewaredVideoRaisesTheRewardOnceAndLoadsTheNextVideo) {
    AdsController& ads = StartAds();
    auto& counter = SceneObject::Create("Counter").AddComponent<RewardCounter>();
    int raised = 0;
    // The reward has two kinds of listener, delegates added in code and calls wired by a scene.
    // Both must be raised once per earned reward.
    ads.rewardFunction += [&] { ++raised; };
    ads.rewardFunctionCalls.push_back(CallTo(counter));
    ASSERT_TRUE(ads.isRewaredVideo());
    ads.ShowRewaredVideo();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(counter.count, 1);
    // No frame is stepped after the call, so showing, rewarding and loading the next video all
    // finish inside it.
    EXPECT_EQ(Since(), (Lines{"rewarded video shown", "rewarded video earned its reward", "rewarded video loaded"}));
    EXPECT_TRUE(ads.isRewaredVideo());
}

TEST_F(Ads, AVideoThatEarnsNoRewardRaisesNothing) {
    AdsController& ads = StartAds();
    int raised = 0;
    ads.rewardFunction += [&] { ++raised; };
    // Set after the start because the reward is decided when the video is shown. The next video is
    // loaded whether or not a reward was earned.
    Settings().rewardedVideoEarnsReward = false;
    ads.ShowRewaredVideo();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Since(), (Lines{"rewarded video shown", "rewarded video loaded"}));
}

TEST_F(Ads, ShowRewaredVideoWithoutALoadedVideoRequestsAnInterstitialInstead) {
    // This has to be off before StartAds(), or the first frame would already have loaded a
    // rewarded video.
    Settings().rewardedVideosLoad = false;
    AdsController& ads = StartAds();
    int raised = 0;
    ads.rewardFunction += [&] { ++raised; };
    EXPECT_FALSE(ads.isRewaredVideo());
    ads.ShowRewaredVideo();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Since(), (Lines{"interstitial loaded"}));
}

TEST_F(Ads, ADestroyedControllerNoLongerHearsTheReward) {
    AdsController& ads = StartAds();
    engine::Destroy(ads.Owner());
    StepFrames(1);
    // The rewarded video is shared and outlives the controller, so a handler left behind would be
    // called on a destroyed object.
    EXPECT_EQ(engine::RewardBasedVideo::Instance().onRewarded.Count(), 0u);
    engine::RewardBasedVideo::Instance().Show();  // still loaded: no one to reward, nothing breaks
    EXPECT_TRUE(log.Has("Ads: rewarded video earned its reward"));
}

// --- the watch-video button ----------------------------------------------------------

class WatchVideoButton : public Ads {
protected:
    // Puts a button and a WatchVideo on one object, with a running controller and nothing ready to
    // show. Both components are wired before the first frame, when an empty button field would be
    // reported.
    void SetUp() override {
        Ads::SetUp();
        ads = &StartAds();
        auto& object = SceneObject::Create("Watch", true);
        button = &object.AddComponent<engine::Button>();
        watch = &object.AddComponent<WatchVideo>();
        watch->WatchVideoButton = button;
        watch->RewadFunction += [this] { ++rewards; };
        // Nothing is ready unless a test says so.
        Settings().videoReadyWhenInitialized = false;
        Settings().rewardedVideosLoad = false;
        // The start has already loaded a rewarded video. Loading again while loads fail replaces
        // it with one that is not ready.
        engine::RewardBasedVideo::Instance().Load({}, "rewarded-1");
        // This frame must follow the settings above: once WatchVideo has seen a video as ready it
        // keeps that until a click, which would spoil the tests that expect nothing ready.
        StepFrames(1);
        Mark();
        log.Clear();
    }

    // The world owns these objects; SetUp() only keeps pointers to them.
    AdsController* ads = nullptr;
    engine::Button* button = nullptr;
    WatchVideo* watch = nullptr;
    int rewards = 0;
};

TEST_F(WatchVideoButton, AClickWithNothingReadyDoesNothing) {
    EXPECT_FALSE(watch->IsReady());
    button->Click();
    // The frame between the clicks lets readiness be looked at again, so the second click checks
    // that the first left nothing pending.
    StepFrames(1);
    button->Click();
    EXPECT_TRUE(Since().empty());
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(WatchVideoButton, AReadyVideoIsShownAndItsOutcomeDecides) {
    struct Case {
        VideoOutcome outcome;
        int rewards;
        LogLevel level;
        const char* line;  // nullptr: nothing logged but the service's lines
    };
    const std::vector<Case> cases{
        {VideoOutcome::Finished, 1, LogLevel::Info, nullptr},
        {VideoOutcome::Skipped, 0, LogLevel::Info, "The ad was skipped before reaching the end."},
        {VideoOutcome::Failed, 0, LogLevel::Error, "The ad failed to be shown."},
    };
    // Rewarded videos stay off, so each case goes through the video service, which is why
    // IsPrimary() is expected to be false.
    Settings().videoReadyWhenInitialized = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        Settings().videoOutcome = c.outcome;
        rewards = 0;
        log.Clear();
        // The previous case's click cleared the readiness, and it takes a frame for WatchVideo to
        // see the next video.
        StepFrames(1);
        ASSERT_TRUE(watch->IsReady());
        EXPECT_FALSE(watch->IsPrimary());
        Mark();
        button->Click();
        EXPECT_EQ(Since().front(), "video shown");
        EXPECT_EQ(rewards, c.rewards);
        // Readiness is dropped during the click, whatever the outcome, so another click before the
        // next frame cannot show a second video.
        EXPECT_FALSE(watch->IsReady());
        if (c.line) {
            EXPECT_TRUE(log.Has(c.level, c.line));
        }
        // Each outcome has its own message, so the messages of the other outcomes must be absent;
        // a finished video logs neither.
        EXPECT_FALSE(log.Has("The ad was skipped before reaching the end.") && c.outcome != VideoOutcome::Skipped);
        EXPECT_FALSE(log.Has("The ad failed to be shown.") && c.outcome != VideoOutcome::Failed);
    }
}

TEST_F(WatchVideoButton, AVideoWatchedToItsEndRaisesTheRewardOnceWithItsSceneCalls) {
    Settings().videoReadyWhenInitialized = true;
    auto& counter = SceneObject::Create("Counter").AddComponent<RewardCounter>();
    watch->RewadFunctionCalls.push_back(CallTo(counter));
    StepFrames(1);
    button->Click();
    button->Click();  // before the next frame nothing is ready
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(Since(), (Lines{"video shown"}));
}

TEST_F(WatchVideoButton, ThePrimaryPathTakesOverTheControllersRewardAndShowsTheRewardedVideo) {
    Settings().rewardedVideosLoad = true;
    // Loads succeed again now, while the video service stays unready, so the rewarded video is the
    // only one WatchVideo can choose.
    engine::RewardBasedVideo::Instance().Load({}, "rewarded-1");
    int earlier = 0;
    // Both kinds of listener are put on the controller first, to show that the click discards them
    // and puts the button's own reward in their place.
    ads->rewardFunction += [&] { ++earlier; };
    auto& counter = SceneObject::Create("Counter").AddComponent<RewardCounter>();
    ads->rewardFunctionCalls.push_back(CallTo(counter));
    StepFrames(1);
    ASSERT_TRUE(watch->IsReady());
    ASSERT_TRUE(watch->IsPrimary());
    Mark();
    button->Click();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(earlier, 0);        // replaced, not added to
    EXPECT_EQ(counter.count, 0);  // the controller's own calls went with it
    // The next rewarded video is already loaded at this point, yet the button reads as not ready
    // until a later frame looks again.
    EXPECT_FALSE(watch->IsReady());
    EXPECT_FALSE(watch->IsPrimary());
    EXPECT_EQ(Since(), (Lines{"rewarded video shown", "rewarded video earned its reward", "rewarded video loaded"}));
}

TEST_F(WatchVideoButton, TheVideoServiceWinsWhenBothAreReady) {
    Settings().rewardedVideosLoad = true;
    engine::RewardBasedVideo::Instance().Load({}, "rewarded-1");
    Settings().videoReadyWhenInitialized = true;
    StepFrames(1);
    EXPECT_FALSE(watch->IsPrimary());
    Mark();
    button->Click();
    EXPECT_EQ(Since(), (Lines{"video shown"}));
    // The rewarded video was not touched, so it is still loaded and can be used by a later click.
    EXPECT_TRUE(ads->isRewaredVideo());
}

TEST_F(WatchVideoButton, ReadinessOnceSeenStaysUntilAClick) {
    Settings().videoReadyWhenInitialized = true;
    StepFrames(1);
    Settings().videoReadyWhenInitialized = false;
    // Three frames with the service unready do not take back the readiness seen earlier; a click
    // is what ends it.
    StepFrames(3);
    EXPECT_TRUE(watch->IsReady());
    Mark();
    button->Click();  // the service has no video now: it answers Failed
    EXPECT_EQ(Since(), (Lines{"video not ready; nothing shown"}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "The ad failed to be shown."));
    EXPECT_EQ(rewards, 0);
}

TEST_F(Ads, WatchVideoWithoutAButtonWarnsAndAClickByNameIsHarmless) {
    StartAds();
    auto& watch = SceneObject::Create("Unwired").AddComponent<WatchVideo>();
    StepFrames(1);
    // The empty field is reported in the component's first frame.
    EXPECT_TRUE(log.Has(LogLevel::Warning, "WatchVideo on Unwired: WatchVideoButton is empty; clicks cannot reach it"));
    // Sending the operation's name goes round the missing button. The frame above has already seen
    // a ready video, so this one is shown.
    watch.Owner().Send("ShowWatchVideo");
    EXPECT_EQ(Since(), (Lines{"video shown"}));
}

TEST_F(Ads, AWatchVideoSceneWiresItsButtonAndReward) {
    Settings().videoReadyWhenInitialized = true;
    // Nothing in this scene creates a controller directly. The refs are resolved by id: "counter"
    // names a component, while "watch" names the object whose Button fills the field. The reward
    // calls sit under the scene name RewadFunction, though code adds them through
    // RewadFunctionCalls.
    world().SetBuildList({{"Shop", WriteFile("shop.json", R"({"objects": [
        {"name": "Counter", "components": [{"type": "RewardCounter", "id": "counter"}]},
        {"name": "Watch", "id": "watch", "rect": {}, "components": [
            {"type": "Button"},
            {"type": "WatchVideo", "fields": {
                "WatchVideoButton": {"ref": "watch"},
                "RewadFunction": [{"target": {"ref": "counter"}, "method": "Give"}]}}]}]})")}});
    ASSERT_TRUE(world().LoadSceneNow(0));
    StepFrames(2);
    SceneObject::Find("Watch")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(SceneObject::Find("Counter")->GetComponent<RewardCounter>()->count, 1);
    // The scene holds no controller of its own, so this one exists because WatchVideo needed it.
    EXPECT_EQ(SceneObject::FindAll<AdsController>().size(), 1u);
}

// --- registration --------------------------------------------------------------------

TEST_F(Ads, TheRegistryKnowsTheFieldsAndOperationsByTheirNames) {
    const engine::Type* type = engine::Registry::Find("AdsController");
    ASSERT_NE(type, nullptr);
    // Scenes refer to operations by these strings, odd spellings included, so renaming one breaks
    // the scenes that call it.
    for (const char* op : {"ShowBanner", "ShowBanner2", "HideBanner", "ShowInterstitial", "LevelPauseCompletePanel",
                           "Levelfaild", "VideoAds", "ShowPartner", "ShowRewaredVideo", "isRewaredVideo", "Instance"}) {
        EXPECT_FALSE(type->FindMethods(op).empty()) << op;
    }
    AdsController& ads = StartAds();
    const std::vector<std::pair<const char*, const char*>> ids{{"BannerID", "banner-1"},
                                                               {"InterstitialID", "interstitial-1"},
                                                               {"RewardedVideoID", "rewarded-1"},
                                                               {"VideoID", "video-game-1"},
                                                               {"PartnerID", "partner-1"}};
    for (const auto& [name, value] : ids) {
        const engine::Field* field = type->FindField(name);
        ASSERT_NE(field, nullptr) << name;
        // Field::Get reads through the registry, so this checks that each name is bound to the
        // right member and not merely that it exists.
        EXPECT_EQ(field->Get(&ads, *type).As<std::string>(), value) << name;
    }
    EXPECT_NE(type->FindField("rewardFunction"), nullptr);
    EXPECT_NE(type->FindField("_instance"), nullptr);
    for (const char* name : {"WatchVideoButton", "RewadFunction", "isPrimary", "isReady"})
        EXPECT_NE(engine::Registry::Find("WatchVideo")->FindField(name), nullptr) << name;
    EXPECT_NE(engine::Registry::Find("InitializeAds"), nullptr);

    // By name, as the scenes call them.
    ads.Owner().Send("Levelfaild", {}, engine::SendOptions::RequireReceiver);
    // A call by name takes the same branch as a direct one: a video is ready, so it is shown and
    // no interstitial is requested.
    EXPECT_EQ(Since(), (Lines{"video shown"}));
}

// --- a network's pacing and the ball in play -------------------------------------------

// A network with nothing to give sends every operation down its not-ready branch.
TEST_F(Ads, WithNoFillEveryOperationTakesItsNotReadyBranch) {
    // Set before StartAds() so that the first frame's loads come back empty as well and no
    // operation finds anything left over.
    Settings().fillRate = 0.0;
    AdsController& ads = StartAds();
    const struct {
        void (AdsController::*operation)();
        Lines expected;
    } cases[] = {
        {&AdsController::LevelPauseCompletePanel, {}},
        {&AdsController::VideoAds, {}},
        {&AdsController::Levelfaild, {"interstitial failed to load"}},
        {&AdsController::ShowInterstitial, {"interstitial failed to load"}},
        {&AdsController::ShowPartner, {"interstitial service found nothing to fetch"}},
        {&AdsController::ShowRewaredVideo, {"interstitial failed to load"}},
    };
    for (const auto& c : cases) {
        // One controller serves all six rows, so the mark separates their lines. The rows do not
        // disturb each other because no request succeeds.
        Mark();
        (ads.*c.operation)();
        EXPECT_EQ(Since(), c.expected);
    }
}

// Within the cap the interstitial reads as not loaded, and the controller falls through.
TEST_F(Ads, WithinTheFrequencyCapTheNextInterstitialWaits) {
    double now = 0.0;
    // The lambda reads the local variable by reference, so assigning to it moves the services'
    // time forward without waiting.
    AdvertServices::SetClock([&now] { return now; });
    Settings().fullScreenEverySeconds = 60.0;
    // With a video ready the pause panel would show that instead, and the cap on the interstitial
    // would go unseen.
    Settings().videoReadyWhenInitialized = false;
    AdsController& ads = StartAds();
    ads.ShowInterstitial();
    EXPECT_EQ(Since(), (Lines{"interstitial shown", "interstitial loaded"}));
    Mark();
    // Only 30 of the 60 seconds have passed since the interstitial at 0, so the loaded replacement
    // counts as unavailable and nothing is shown or requested.
    now = 30.0;
    ads.LevelPauseCompletePanel();
    EXPECT_EQ(Since(), Lines{});
    // At exactly 60 seconds the advert is allowed again, so the limit itself is no longer within
    // the cap.
    now = 60.0;
    ads.LevelPauseCompletePanel();
    EXPECT_EQ(Since(), (Lines{"interstitial shown", "interstitial loaded"}));
    // The services outlive this test and the clock refers to a local variable, so it has to be
    // removed before the function returns.
    AdvertServices::SetClock(nullptr);
}

// What the match asks while a ball is in play waits for the ball to be dead; banners do not.
TEST_F(Ads, NoFullScreenAdvertStartsWhileABallIsInPlay) {
    StartAds();
    FrontendContext context;
    // From here on full-screen requests are held back and banner requests pass straight through,
    // so the two banner lines appear although they were asked for last.
    context.BallInFlight(true);
    context.RequestAdvert(MatchAdvert::Levelfaild);
    context.RequestAdvert(MatchAdvert::VideoAds);
    context.RequestAdvert(MatchAdvert::LevelPauseCompletePanel);
    context.RequestAdvert(MatchAdvert::HideBanner);
    context.RequestAdvert(MatchAdvert::ShowBanner);
    EXPECT_EQ(Since(), (Lines{"banner destroyed at top-left", "banner shown at top-left"}));
    Mark();
    context.BallInFlight(false);
    // The held requests run in the order they were made: Levelfaild and VideoAds each show a
    // video, then the pause panel shows the interstitial and requests another.
    EXPECT_EQ(Since(), (Lines{"video shown", "video shown", "interstitial shown", "interstitial loaded"}));
    Mark();
    context.BallInFlight(false);  // nothing is left waiting
    EXPECT_EQ(Since(), Lines{});
}

}  // namespace
}  // namespace cricket
