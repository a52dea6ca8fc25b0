#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/advert_services.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

class AdvertStandIns : public ::testing::Test {
protected:
    // Several tests compare the whole history with an exact list, so one line left by an earlier
    // test in the same process would fail them.
    void SetUp() override { AdvertServices::Reset(); }
    void TearDown() override { AdvertServices::Reset(); }
    // gtest builds a new fixture object for each test, so the capture exists before SetUp() and
    // lasts until after TearDown().
    LogCapture log;
};

TEST_F(AdvertStandIns, LoadsAndShowsAreLoggedAndRecordedInOrder) {
    BannerView banner("b", AdSize::Banner(), AdPosition::Top);
    banner.LoadAd({});
    InterstitialAd interstitial("i");
    interstitial.LoadAd({});
    interstitial.Show();
    interstitial.Show();  // used up
    // The banner shows on loading alone, while the interstitial needs a load and then a show. One
    // load pays for one show, so the second Show() adds the fourth line instead of repeating the
    // third.
    EXPECT_EQ(AdvertServices::History(), (Lines{"banner shown at top", "interstitial loaded", "interstitial shown",
                                                "interstitial not loaded; nothing shown"}));
    EXPECT_TRUE(log.Has(LogLevel::Info, "Ads: banner shown at top"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Ads: interstitial not loaded; nothing shown"));
}

TEST_F(AdvertStandIns, ABannerLeavesTheScreenWhenDestroyedOrDeleted) {
    {
        BannerView kept("a", AdSize::Banner(), AdPosition::TopLeft);
        kept.LoadAd({});
        kept.LoadAd({});  // a reload stays one banner
        BannerView gone("b", AdSize{728, 90}, AdPosition::Bottom);
        gone.LoadAd({});
        ASSERT_EQ(AdvertServices::VisibleBanners().size(), 2u);
        gone.Destroy();
        // Loading after Destroy() must not bring the banner back: the count below stays at 1.
        gone.LoadAd({});
        // An assertion that stops the test, because the next line indexes element 0 and would read
        // past the end of an empty list.
        ASSERT_EQ(AdvertServices::VisibleBanners().size(), 1u);
        EXPECT_EQ(AdvertServices::VisibleBanners()[0].unitId, "a");
    }
    // Nothing called Destroy() on `kept`; its destructor at the end of the block took it off the
    // list.
    EXPECT_TRUE(AdvertServices::VisibleBanners().empty());
}

TEST_F(AdvertStandIns, EmptyIdentifiersAreRefusedWithAnError) {
    BannerView banner("", AdSize::Banner(), AdPosition::TopLeft);
    banner.LoadAd({});
    InterstitialAd interstitial("");
    interstitial.LoadAd({});
    RewardBasedVideoAd::Instance().LoadAd({}, "");
    VideoAdService::Initialize("");
    InterstitialService::Start("", 0);
    EXPECT_FALSE(banner.IsLoaded());
    EXPECT_FALSE(interstitial.IsLoaded());
    EXPECT_FALSE(RewardBasedVideoAd::Instance().IsLoaded());
    EXPECT_FALSE(VideoAdService::IsInitialized());
    EXPECT_FALSE(InterstitialService::IsStarted());
    // The whole list is compared in order, so each of the five calls must log exactly one line,
    // and the IsLoaded(), IsInitialized() and IsStarted() queries must log none.
    EXPECT_EQ(log.Texts(), (Lines{"Ads: the banner at top-left has no unit id", "Ads: the interstitial has no unit id",
                                  "Ads: the rewarded video has no unit id",
                                  "Ads: the video service needs a game id to initialise",
                                  "Ads: the interstitial service needs a publisher id to start"}));
    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Error);
}

TEST_F(AdvertStandIns, TheRewardedVideoRaisesItsRewardOnlyWhenTheSettingsSaySo) {
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    int rewards = 0;
    // The video is a shared instance that outlives this test, while the handler refers to locals.
    // The Reset() further down removes the handler before `rewards` goes out of scope.
    video.onAdRewarded += [&](RewardBasedVideoAd& sender, const AdReward&) {
        EXPECT_EQ(&sender, &video);
        ++rewards;
    };
    video.LoadAd({}, "r");
    video.Show();
    video.Show();  // used up
    AdvertServices::Settings().rewardedVideoEarnsReward = false;
    video.LoadAd({}, "r");
    video.Show();
    // Of the three shows, the first earns the reward, the second has no loaded video left, and the
    // third plays with the reward switched off.
    EXPECT_EQ(rewards, 1);
    AdvertServices::Reset();
    // Reset() empties the same instance instead of replacing it, so the reference taken at the top
    // is still good here.
    EXPECT_EQ(video.onAdRewarded.Count(), 0u);
    EXPECT_FALSE(video.IsLoaded());
}

TEST_F(AdvertStandIns, TheVideoServiceAnswersEveryShowWithAnOutcome) {
    std::vector<ShowResult> outcomes;
    const VideoAdService::ResultCallback record = [&](ShowResult r) { outcomes.push_back(r); };
    VideoAdService::Show(record);  // not initialised
    VideoAdService::Initialize("g");
    EXPECT_TRUE(VideoAdService::IsReady());
    VideoAdService::Show(record);
    AdvertServices::Settings().videoOutcome = ShowResult::Skipped;
    VideoAdService::Show(record);
    // The setting counts even after Initialize(): a service that was ready a moment ago now
    // reports that it is not.
    AdvertServices::Settings().videoReadyWhenInitialized = false;
    EXPECT_FALSE(VideoAdService::IsReady());
    VideoAdService::Show(record);
    EXPECT_EQ(outcomes, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Finished, ShowResult::Skipped,
                                                 ShowResult::Failed}));
    // A skipped video writes two lines, "video shown" and then "video skipped". The four shows
    // therefore give 1 + 1 + 2 + 1 lines, and initialising gives the sixth.
    EXPECT_EQ(AdvertServices::History(),
              (Lines{"video service not initialised; nothing shown", "video service initialised", "video shown",
                     "video shown", "video skipped", "video not ready; nothing shown"}));
}

TEST_F(AdvertStandIns, TheInterstitialServiceHoldsOneFetchedAdvert) {
    InterstitialService::Fetch();  // not started
    InterstitialService::Start("p", 0);
    EXPECT_FALSE(InterstitialService::IsAvailable());
    InterstitialService::Fetch();
    // A second fetch does not queue another advert. Both fetches are logged, yet one Show() leaves
    // nothing available.
    InterstitialService::Fetch();
    InterstitialService::Show();
    EXPECT_FALSE(InterstitialService::IsAvailable());
    InterstitialService::Show();
    EXPECT_EQ(AdvertServices::History(),
              (Lines{"interstitial service not started; nothing fetched", "interstitial service started (flags 0)",
                     "service interstitial fetched", "service interstitial fetched", "service interstitial shown",
                     "no service interstitial available; nothing shown"}));
}

}  // namespace
}  // namespace engine
