// The stand-ins paced like a real network: a fill rate and a cap on full-screen adverts.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "engine/adverts/advert_services.h"

namespace engine {
namespace {

class AdvertPacing : public ::testing::Test {
protected:
    void SetUp() override {
        AdvertServices::Reset();
        // The lambda captures the fixture, so it must not be called once the test object is gone.
        AdvertServices::SetClock([this] { return now; });
    }
    void TearDown() override { AdvertServices::Reset(); }
    AdvertSettings& Settings() { return AdvertServices::Settings(); }
    // How many of `tries` interstitial loads fill.
    int FilledLoads(int tries) {
        int filled = 0;
        for (int i = 0; i < tries; ++i) {
            // A new interstitial for each try, loaded once and not shown, so every try is its own
            // draw and none of them starts the full-screen cap.
            Interstitial interstitial("i");
            interstitial.Load({});
            filled += interstitial.IsLoaded() ? 1 : 0;
        }
        return filled;
    }
    double now = 0.0;
    LogCapture log;
};

TEST_F(AdvertPacing, TheFillRateDecidesHowManyLoadsFill) {
    struct Case {
        double fill;
        int low, high;  // of 1000 loads
    };
    // The bands sit around the expected count: 0.25 of 1000 is 250 with a standard deviation near
    // 14, so 180 to 320 allows five deviations each way. Rates of 0 and 1 must match exactly.
    const Case cases[] = {{0.0, 0, 0}, {0.25, 180, 320}, {0.9, 860, 940}, {1.0, 1000, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        Settings().fillRate = c.fill;
        const int filled = FilledLoads(1000);
        EXPECT_GE(filled, c.low);
        EXPECT_LE(filled, c.high);
    }
}

TEST_F(AdvertPacing, NoFillLeavesEveryServiceWithNothingReady) {
    Settings().fillRate = 0.0;
    Banner banner("b", BannerSize::Standard(), BannerPosition::Top);
    banner.Load({});
    RewardBasedVideo::Instance().Load({}, "r");
    VideoService::Initialize("g");
    // Fetch does nothing before Start, so without this call IsAvailable would be false for the
    // wrong reason.
    InterstitialService::Start("p", 0);
    InterstitialService::Fetch();
    now = 1000.0;  // long past any retry
    EXPECT_FALSE(banner.IsLoaded());
    EXPECT_FALSE(RewardBasedVideo::Instance().IsLoaded());
    EXPECT_FALSE(VideoService::IsReady());
    EXPECT_FALSE(InterstitialService::IsAvailable());
    EXPECT_EQ(FilledLoads(50), 0);
}

// The same seed gives the same fills; the game's own generator is not drawn from.
TEST_F(AdvertPacing, TheFillsRepeatWithTheSeed) {
    Settings().fillRate = 0.5;
    std::string runs[2];
    for (std::string& run : runs) {
        // Seeding inside the loop restarts the draws; seeded once, the second run would carry on
        // where the first stopped.
        AdvertServices::Seed(42);
        for (int i = 0; i < 64; ++i) run += FilledLoads(1) ? '1' : '0';
    }
    EXPECT_EQ(runs[0], runs[1]);
    // Both characters must occur, or two runs of nothing but fills would also compare equal.
    EXPECT_NE(runs[0].find('0'), std::string::npos);
    EXPECT_NE(runs[0].find('1'), std::string::npos);
}

// A new run's clock starts at 0 again: an earlier run's advert no longer holds it back.
TEST_F(AdvertPacing, ReseedingStartsThePacingAfresh) {
    Settings().fullScreenEverySeconds = 60.0;
    now = 120.0;
    Interstitial first("i");
    first.Load({});
    first.Show();
    AdvertServices::Seed(7);
    // The first show was at 120 s. Had that time been kept, 1 - 120 = -119 s would seem to have
    // passed, less than the 60 s cap, and the second advert would be held back.
    now = 1.0;
    Interstitial second("i");
    second.Load({});
    EXPECT_TRUE(second.IsLoaded());
}

// Every full-screen kind, shown once, holds every kind back until the cap has passed.
TEST_F(AdvertPacing, AFullScreenAdvertWithinTheCapIsNotReady) {
    struct Case {
        double every;
        double later;  // seconds after the first show
        bool ready;
    };
    // The cap's end is inclusive: 59.5 s later is held back, 60.0 s is ready. A cap of 0 holds
    // nothing back, even at the same moment.
    const Case cases[] = {
        {0.0, 0.0, true}, {60.0, 0.0, false}, {60.0, 59.5, false}, {60.0, 60.0, true}, {60.0, 300.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.every) + " s cap, " + std::to_string(c.later) + " s later");
        AdvertServices::Reset();
        AdvertServices::SetClock([this] { return now; });
        Settings().fullScreenEverySeconds = c.every;
        now = 10.0;
        VideoService::Initialize("g");
        InterstitialService::Start("p", 0);
        InterstitialService::Fetch();
        RewardBasedVideo::Instance().Load({}, "r");
        Interstitial first("i");
        first.Load({});
        first.Show();
        // Loaded after the show, while the other kinds were loaded before it. Only its readiness
        // waits for the cap: it is ready at 60 s without a second load.
        Interstitial second("i");
        second.Load({});
        now += c.later;
        EXPECT_EQ(second.IsLoaded(), c.ready);
        EXPECT_EQ(RewardBasedVideo::Instance().IsLoaded(), c.ready);
        EXPECT_EQ(VideoService::IsReady(), c.ready);
        EXPECT_EQ(InterstitialService::IsAvailable(), c.ready);
        second.Show();
        EXPECT_EQ(AdvertServices::History().back(),
                  c.ready ? "interstitial shown" : "interstitial held back by the frequency cap; nothing shown");
    }
}

TEST_F(AdvertPacing, TheReadinessListTakesTheFillAndTheCap) {
    struct Case {
        const char* list;
        double fill, every;
        const char* error;  // empty: accepted
    };
    // A refused list gives back the defaults, fill 1 and cap 0: `fill=1.5` is not clamped, and
    // `nan` and `inf` are refused although common number readers accept them.
    const Case cases[] = {
        {"all", 1.0, 0.0, ""},
        {"all,fill=0.8,every=60", 0.8, 60.0, ""},
        {"interstitial, every=0.5", 1.0, 0.5, ""},
        {"all,fill=1.5", 1.0, 0.0, "has a fill rate \"fill=1.5\" that is not a number from 0 to 1"},
        {"all,fill=", 1.0, 0.0, "has a fill rate \"fill=\""},
        {"all,fill=nan", 1.0, 0.0, "has a fill rate \"fill=nan\""},
        {"all,every=-1", 1.0, 0.0, "has a cap \"every=-1\" that is not a number of seconds, 0 or more"},
        {"all,every=inf", 1.0, 0.0, "has a cap \"every=inf\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        std::string error;
        const AdvertSettings settings = AdvertSettings::Parse(c.list, error);
        // Finding an empty string always succeeds, so for the accepted rows it is the next check
        // that demands no error.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(error.empty(), std::string(c.error).empty()) << error;
        EXPECT_EQ(settings.fillRate, c.fill);
        EXPECT_EQ(settings.fullScreenEverySeconds, c.every);
    }
    // "all" is the always-ready default, without pacing.
    std::string error;
    EXPECT_EQ(AdvertSettings::Parse("all", error), AdvertSettings{});
}

}  // namespace
}  // namespace engine
