#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/adverts/advert_services.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

class AdvertStandIns : public ::testing::Test {
protected:
    void SetUp() override { AdvertServices::Reset(); }
    void TearDown() override { AdvertServices::Reset(); }
    LogCapture log;
};

TEST_F(AdvertStandIns, LoadsAndShowsAreLoggedAndRecordedInOrder) {
    Banner banner("b", BannerSize::Standard(), BannerPosition::Top);
    // Loading is what puts a banner on the screen, so this call alone records "banner shown at
    // top"; an interstitial needs a load and then a show.
    banner.Load({});
    Interstitial interstitial("i");
    interstitial.Load({});
    interstitial.Show();
    interstitial.Show();  // used up
    EXPECT_EQ(AdvertServices::History(), (Lines{"banner shown at top", "interstitial loaded", "interstitial shown",
                                                "interstitial not loaded; nothing shown"}));
    // The level tells the two kinds of line apart: Debug for something that happened, Warning for
    // a show with nothing loaded.
    EXPECT_TRUE(log.Has(LogLevel::Debug, "Ads: banner shown at top"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Ads: interstitial not loaded; nothing shown"));
}

TEST_F(AdvertStandIns, ABannerLeavesTheScreenWhenDestroyedOrDeleted) {
    {
        // No Destroy call for this one: the end of the inner scope runs its destructor, and the
        // check after the scope expects that to clear the screen.
        Banner kept("a", BannerSize::Standard(), BannerPosition::TopLeft);
        kept.Load({});
        kept.Load({});  // a reload stays one banner
        Banner gone("b", BannerSize{728, 90}, BannerPosition::Bottom);
        gone.Load({});
        ASSERT_EQ(AdvertServices::VisibleBanners().size(), 2u);
        gone.Destroy();
        // Destroy is final. This load must not bring the banner back, so the count falls from 2 to
        // 1 and stays there.
        gone.Load({});
        ASSERT_EQ(AdvertServices::VisibleBanners().size(), 1u);
        EXPECT_EQ(AdvertServices::VisibleBanners()[0].unitId, "a");
    }
    EXPECT_TRUE(AdvertServices::VisibleBanners().empty());
}

TEST_F(AdvertStandIns, EmptyIdentifiersAreRefusedWithAnError) {
    Banner banner("", BannerSize::Standard(), BannerPosition::TopLeft);
    banner.Load({});
    Interstitial interstitial("");
    interstitial.Load({});
    RewardBasedVideo::Instance().Load({}, "");
    VideoService::Initialize("");
    InterstitialService::Start("", 0);
    EXPECT_FALSE(banner.IsLoaded());
    EXPECT_FALSE(interstitial.IsLoaded());
    EXPECT_FALSE(RewardBasedVideo::Instance().IsLoaded());
    EXPECT_FALSE(VideoService::IsInitialized());
    EXPECT_FALSE(InterstitialService::IsStarted());
    // The whole log is compared, so each refused call writes exactly one line, in call order. The
    // banner is named by its position, as it has no id to be named by.
    EXPECT_EQ(log.Texts(), (Lines{"Ads: the banner at top-left has no unit id", "Ads: the interstitial has no unit id",
                                  "Ads: the rewarded video has no unit id",
                                  "Ads: the video service needs a game id to initialise",
                                  "Ads: the interstitial service needs a publisher id to start"}));
    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Error);
}

TEST_F(AdvertStandIns, TheRewardedVideoRaisesItsRewardOnlyWhenTheSettingsSaySo) {
    RewardBasedVideo& video = RewardBasedVideo::Instance();
    int rewards = 0;
    video.onRewarded += [&](RewardBasedVideo& sender, const AdvertReward&) {
        EXPECT_EQ(&sender, &video);
        ++rewards;
    };
    video.Load({}, "r");
    video.Show();
    video.Show();  // used up
    // From here a show earns nothing. Of the three shows the first raises the reward, the second
    // finds the video used up and the third runs without one, so the count stays at 1.
    AdvertServices::Settings().rewardedVideoEarnsReward = false;
    video.Load({}, "r");
    video.Show();
    EXPECT_EQ(rewards, 1);
    // Reset also drops the handlers. The one added above refers to a local counter, and on a
    // shared instance it would outlive this test. The instance itself stays, since `video` is
    // still used below.
    AdvertServices::Reset();
    EXPECT_EQ(video.onRewarded.Count(), 0u);
    EXPECT_FALSE(video.IsLoaded());
}

TEST_F(AdvertStandIns, TheVideoServiceAnswersEveryShowWithAnOutcome) {
    std::vector<VideoOutcome> outcomes;
    // Nothing steps a frame or waits in this test, so the outcomes must arrive during the Show
    // calls.
    const VideoService::ResultCallback record = [&](VideoOutcome r) { outcomes.push_back(r); };
    VideoService::Show(record);  // not initialised
    VideoService::Initialize("g");
    EXPECT_TRUE(VideoService::IsReady());
    VideoService::Show(record);
    AdvertServices::Settings().videoOutcome = VideoOutcome::Skipped;
    // Unlike an interstitial, a shown video is not used up: this show works with no further call
    // to prepare it.
    VideoService::Show(record);
    // Readiness follows the current setting, so turning it off takes effect although the service
    // was initialised before.
    AdvertServices::Settings().videoReadyWhenInitialized = false;
    EXPECT_FALSE(VideoService::IsReady());
    VideoService::Show(record);
    EXPECT_EQ(outcomes, (std::vector<VideoOutcome>{VideoOutcome::Failed, VideoOutcome::Finished, VideoOutcome::Skipped,
                                                 VideoOutcome::Failed}));
    // A skipped video still counts as shown and leaves two lines, "video shown" and "video
    // skipped".
    EXPECT_EQ(AdvertServices::History(),
              (Lines{"video service not initialised; nothing shown", "video service initialised", "video shown",
                     "video shown", "video skipped", "video not ready; nothing shown"}));
}

TEST_F(AdvertStandIns, TheInterstitialServiceHoldsOneFetchedAdvert) {
    InterstitialService::Fetch();  // not started
    InterstitialService::Start("p", 0);
    EXPECT_FALSE(InterstitialService::IsAvailable());
    InterstitialService::Fetch();
    // A second fetch is recorded but does not add a second advert: one show leaves nothing
    // available.
    InterstitialService::Fetch();
    InterstitialService::Show();
    EXPECT_FALSE(InterstitialService::IsAvailable());
    InterstitialService::Show();
    EXPECT_EQ(AdvertServices::History(),
              (Lines{"interstitial service not started; nothing fetched", "interstitial service started (flags 0)",
                     "service interstitial fetched", "service interstitial fetched", "service interstitial shown",
                     "no service interstitial available; nothing shown"}));
}

// Settings with exactly these loads and readiness; the video outcome as given.
AdvertSettings Ready(bool banner, bool interstitial, bool rewarded, bool video, bool partner,
                     VideoOutcome outcome = VideoOutcome::Finished) {
    // The fields not set here, such as the fill rate and the cap, keep their defaults. The flags
    // come in the order of the list words: banner, interstitial, rewarded, video, partner.
    AdvertSettings s;
    s.bannersLoad = banner;
    s.interstitialsLoad = interstitial;
    s.rewardedVideosLoad = rewarded;
    s.videoReadyWhenInitialized = video;
    s.fetchFindsInterstitial = partner;
    s.videoOutcome = outcome;
    return s;
}

TEST(AdvertReadiness, ListsSayWhatLoadsAndHowAVideoEnds) {
    struct Case {
        const char* list;
        AdvertSettings expected;
    };
    // Words add up from left to right: "none" does not shut out a later "banner". Spaces around a
    // word are dropped, and the same outcome word may be repeated.
    const Case cases[] = {
        {"all", AdvertSettings{}},
        {"none", Ready(false, false, false, false, false)},
        {"banner", Ready(true, false, false, false, false)},
        {"interstitial,rewarded", Ready(false, true, true, false, false)},
        {" video , partner ", Ready(false, false, false, true, true)},
        {"all,video-skipped", Ready(true, true, true, true, true, VideoOutcome::Skipped)},
        {"video,video-failed,video-failed", Ready(false, false, false, true, false, VideoOutcome::Failed)},
        {"none,banner", Ready(true, false, false, false, false)},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ParseAdvertReadiness(c.list, error), c.expected) << c.list;
        EXPECT_EQ(error, "") << c.list;
    }
}

TEST(AdvertReadiness, ABadListIsAnErrorNamingTheWordAndTheList) {
    struct Case {
        const char* list;
        const char* says;
    };
    // Words match exactly, capitals included. A list of blanks is empty as a whole, while a
    // trailing comma leaves an empty entry.
    const Case cases[] = {
        {"banners", "unknown word \"banners\""},
        {"banner,Video", "unknown word \"Video\""},
        {"", "is empty"},
        {"  ", "is empty"},
        {"banner,,video", "has an empty entry"},
        {"banner,", "has an empty entry"},
        {"video-skipped,video-failed", "names both video-skipped and video-failed"},
    };
    for (const Case& c : cases) {
        std::string error;
        // An error gives back the defaults, not the part read so far: "banner,Video" does not
        // leave only banners switched on.
        EXPECT_EQ(AdvertSettings::Parse(c.list, error), AdvertSettings{}) << c.list;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find("\"" + std::string(c.list) + "\""), std::string::npos) << error;
        EXPECT_NE(error.find("banner, interstitial, rewarded, video, partner"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
