// The advert overlay: full-screen adverts that cover the screen and take the pointer,
// their crosses and clocks, videos and their outcomes, banners' crosses, headless
// closing and the drawn placeholders.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/rectangle_transform.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/adverts/advert_overlay.h"
#include "engine/os/screen.h"
#include "engine/render/graphics.h"
#include "tests/engine/adverts/advert_overlay_fixture.h"

namespace engine::testing {
namespace {

// Timing decides each stage here: the cross needs a full second on the screen, and each Tap steps
// two frames, so the clock is slightly past zero before the long wait begins. No wait may reach
// two seconds, because a headless interstitial closes itself then.
TEST_F(AdvertOverlayTest, AnInterstitialCoversTheScreenAndTakesThePointerUntilItsCrossIsPressed) {
    ShowInterstitial();
    EXPECT_TRUE(overlay->ShowsFullScreen());
    EXPECT_EQ(overlay->FullScreenShown(), FullScreenKind::Interstitial);
    EXPECT_EQ(AdvertServices::History().back(), "interstitial shown");

    Tap({640, 360});  // on the card: taken, nothing else happens
    EXPECT_FALSE(pressSeen);
    EXPECT_FALSE(releaseSeen);
    Tap(kCrossCentre);  // before a second has passed the cross does nothing
    EXPECT_FALSE(pressSeen);
    EXPECT_TRUE(overlay->ShowsFullScreen());
    EXPECT_FALSE(overlay->CloseButton().has_value());

    // The frames stepped by the two taps already count, so one more second takes the clock past
    // the point where the cross becomes pressable.
    StepSeconds(1.0f);
    ASSERT_TRUE(overlay->CloseButton().has_value());
    EXPECT_TRUE(overlay->CloseButton()->Contains(kCrossCentre));
    Tap(overlay->CloseButton()->Center());
    EXPECT_FALSE(overlay->ShowsFullScreen());
    // The press that closed it, and its release in the next frame, stay with the overlay.
    EXPECT_FALSE(pressSeen);
    EXPECT_FALSE(releaseSeen);
    // The exact list also proves that the two earlier taps, on the card and on the cross before
    // its time, left no history line.
    EXPECT_EQ(HistoryWith("interstitial"), (Lines{"interstitial loaded", "interstitial shown", "interstitial closed"}));
    EXPECT_TRUE(log.Has(LogLevel::Info, "Ads: interstitial closed"));

    // Tap overwrites both flags, so the values checked below belong to this tap alone.
    Tap({640, 360});  // the pointer reaches the game again
    EXPECT_TRUE(pressSeen);
    EXPECT_TRUE(releaseSeen);
}

TEST_F(AdvertOverlayTest, HeadlessAnInterstitialClosesItselfAfterTwoSecondsAndAVideoAtItsEnd) {
    ShowInterstitial();
    // The two waits bracket the limit: 1.9 s is still short of two seconds, 1.9 + 0.15 = 2.05 s is
    // past it. The video below is bracketed the same way around five seconds, with 4.9 and 5.05.
    StepSeconds(1.9f);
    EXPECT_TRUE(overlay->ShowsFullScreen());
    StepSeconds(0.15f);
    EXPECT_FALSE(overlay->ShowsFullScreen());

    VideoService::Initialize("game");
    // Empty means that no answer has come yet, which a plain outcome value could not express. The
    // callback writes to it by reference, so it must outlive the video.
    std::optional<VideoOutcome> result;
    VideoService::Show([&](VideoOutcome r) { result = r; });
    StepSeconds(4.9f);
    EXPECT_TRUE(overlay->ShowsFullScreen());
    EXPECT_FALSE(result.has_value());
    StepSeconds(0.15f);
    EXPECT_FALSE(overlay->ShowsFullScreen());
    EXPECT_EQ(result, VideoOutcome::Finished);
}

TEST_F(AdvertOverlayTest, TheClockIsRealTimeWhateverTheTimeScale) {
    world().TimeScale(0.0f);
    ShowInterstitial();
    StepSeconds(1.0f);
    EXPECT_TRUE(overlay->CloseButton().has_value());
    EXPECT_NEAR(overlay->ShownSeconds(), 1.0, 0.02);
}

TEST_F(AdvertOverlayTest, ARewardedVideoRaisesItsRewardOnceAtItsEndAndNotWhenClosedEarly) {
    RewardBasedVideo& video = RewardBasedVideo::Instance();
    int rewards = 0;
    // The handler stays attached for both shows below, so the count accumulates: the second,
    // closed early, must leave it at 1 and not bring it to 2.
    video.onRewarded += [&](RewardBasedVideo&, const AdvertReward&) { ++rewards; };

    video.Load({}, "unit-r");
    video.Show();
    EXPECT_EQ(rewards, 0);  // not at Show
    StepSeconds(4.9f);
    EXPECT_EQ(rewards, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(rewards, 1);
    StepSeconds(3.0f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(HistoryWith("rewarded video").back(), "rewarded video closed");

    video.Load({}, "unit-r");
    video.Show();
    // Two seconds is late enough for the cross to exist, as dereferencing an empty optional is
    // undefined, and early enough to be well before the end.
    StepSeconds(2.0f);
    Tap(overlay->CloseButton()->Center());
    EXPECT_FALSE(overlay->ShowsFullScreen());
    // Runs past the moment the closed video would have ended, so a reward still pending from it
    // would show up in the count.
    StepSeconds(5.0f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(HistoryWith("rewarded video").back(), "rewarded video closed before its end; no reward");
}

TEST_F(AdvertOverlayTest, TheVideoServiceAnswersHowTheVideoEnded) {
    struct Case {
        const char* name;
        VideoOutcome setting;
        double pressAt;  // seconds after the show the cross is pressed; < 0 never
        bool shows;
        VideoOutcome expected;
        double answeredBy;  // seconds after the show
    };
    const Case cases[] = {
        {"watched to its end", VideoOutcome::Finished, -1, true, VideoOutcome::Finished, 5.1},
        {"closed early", VideoOutcome::Finished, 2.0, true, VideoOutcome::Skipped, 2.1},
        {"skipped by the stand-in viewer", VideoOutcome::Skipped, -1, true, VideoOutcome::Skipped, 1.1},
        {"failing", VideoOutcome::Failed, -1, false, VideoOutcome::Failed, 0.0},
    };
    VideoService::Initialize("game");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdvertServices::Settings().videoOutcome = c.setting;
        // A list rather than a single value, so that a second answer to the same show fails the
        // comparison below.
        std::vector<VideoOutcome> answers;
        VideoService::Show([&](VideoOutcome r) { answers.push_back(r); });
        EXPECT_EQ(overlay->ShowsFullScreen(), c.shows);
        if (c.pressAt >= 0) {
            StepSeconds(static_cast<float>(c.pressAt));
            ASSERT_TRUE(answers.empty());
            Tap(overlay->CloseButton()->Center());
        }
        // Checks that the answer comes neither early nor late. For 5.1 the clock runs to 4.9 with
        // no answer, then 0.3 further to 5.2, where exactly one is expected. The failing case
        // gives -0.2 and skips the wait; a pressed case skips it too, its clock having already run
        // to pressAt.
        const double before = c.answeredBy - 0.2;
        if (c.pressAt < 0 && before > 0) {
            StepSeconds(static_cast<float>(before));
            EXPECT_TRUE(answers.empty());
        }
        StepSeconds(0.3f);
        EXPECT_EQ(answers, std::vector<VideoOutcome>{c.expected});
        // The next case relies on this: a video still on the screen would make the following show
        // wait behind it.
        EXPECT_FALSE(overlay->ShowsFullScreen());
    }
}

TEST_F(AdvertOverlayTest, AShowWhileOneIsOnTheScreenWaitsBehindIt) {
    ShowInterstitial();
    InterstitialService::Start("pub", 0);
    InterstitialService::Fetch();
    InterstitialService::Show();
    EXPECT_EQ(overlay->WaitingCount(), 1u);
    EXPECT_EQ(AdvertServices::History().back(), "service interstitial waits behind the interstitial on the screen");

    StepSeconds(1.0f);
    // Closing the first brings up the waiting one within the same tap, with no further call to
    // Show.
    Tap(overlay->CloseButton()->Center());
    EXPECT_EQ(overlay->FullScreenShown(), FullScreenKind::ServiceInterstitial);
    EXPECT_EQ(overlay->WaitingCount(), 0u);
    EXPECT_FALSE(overlay->CloseButton().has_value());  // its own clock starts anew
    StepSeconds(2.1f);
    EXPECT_FALSE(overlay->ShowsFullScreen());
    EXPECT_EQ(HistoryWith("closed"), (Lines{"interstitial closed", "service interstitial closed"}));
}

TEST_F(AdvertOverlayTest, ResetDropsWhatIsOnTheScreen) {
    ShowInterstitial();
    // The second show gives Reset something waiting to drop as well as something on the screen.
    ShowInterstitial();
    AdvertServices::Reset();
    EXPECT_FALSE(overlay->ShowsFullScreen());
    EXPECT_EQ(overlay->WaitingCount(), 0u);
}

TEST_F(AdvertOverlayTest, ABannersCrossDismissesItUntilItsNextLoad) {
    Banner top("unit-b", BannerSize::Standard(), BannerPosition::Top);
    top.Load({});
    Banner corner("unit-c", BannerSize::Standard(), BannerPosition::BottomRight);
    corner.Load({});
    // The rectangles come in the order of loading, and y grows upwards: the top banner ends at
    // 720, the corner one starts at 0.
    const std::vector<Rect> rects = overlay->BannerRects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].Center().x, 640.0f);
    EXPECT_EQ(rects[0].yMax(), 720.0f);
    EXPECT_EQ(rects[1].xMax(), 1280.0f);
    EXPECT_EQ(rects[1].y, 0.0f);

    Tap(rects[0].Center());  // the banner itself lets the press through
    EXPECT_TRUE(pressSeen);
    EXPECT_EQ(AdvertServices::VisibleBanners().size(), 2u);

    Tap(overlay->BannerCloseButton(0)->Center());
    EXPECT_FALSE(pressSeen);
    EXPECT_FALSE(releaseSeen);
    // Stops the test on a wrong size, since the next line reads the first element. The remaining
    // banner has moved from index 1 to 0.
    ASSERT_EQ(AdvertServices::VisibleBanners().size(), 1u);
    EXPECT_EQ(AdvertServices::VisibleBanners()[0].unitId, "unit-c");
    EXPECT_EQ(AdvertServices::History().back(), "banner closed at top");
    // Dismissal only hides the banner; it remains loaded, and loading it again brings it back.
    EXPECT_TRUE(top.IsLoaded());

    top.Load({});
    EXPECT_EQ(AdvertServices::VisibleBanners().size(), 2u);
}

TEST_F(AdvertOverlayTest, BannersScaleWithTheScreenHeightAndStackAtOnePosition) {
    Screen::SetSize(800, 360);
    Banner a("a", BannerSize::Standard(), BannerPosition::TopLeft);
    Banner b("b", BannerSize::Standard(), BannerPosition::TopLeft);
    a.Load({});
    b.Load({});
    const std::vector<Rect> rects = overlay->BannerRects();
    ASSERT_EQ(rects.size(), 2u);
    // Stacking runs downwards from the top edge: 360 - 25 = 335 for the first banner, 335 - 25 =
    // 310 for the second.
    EXPECT_EQ(rects[0], (Rect{0, 335, 160, 25}));
    EXPECT_EQ(rects[1], (Rect{0, 310, 160, 25}));
    // An index past the last banner gives an empty result here, whereas DismissBanner throws.
    EXPECT_FALSE(overlay->BannerCloseButton(2).has_value());
}

TEST_F(AdvertOverlayTest, ADismissedBannerOutsideTheListIsRefused) {
    EXPECT_THROW(AdvertServices::DismissBanner(0), IndexOutOfRange);
}

// The placeholders drawn into a headless picture.
class AdvertOverlayDrawingTest : public AdvertOverlayTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, as it prepares the world that the graphics are added
        // to.
        AdvertOverlayTest::SetUp();
        graphics = &world().AddSubsystem<Graphics>(BackendKind::Headless, GraphicsOptions{640, 360, "test"});
    }
    Graphics* graphics = nullptr;
};

TEST_F(AdvertOverlayDrawingTest, ABannerIsABoxOfTheHouseColour) {
    Banner banner("unit-b", BannerSize::Standard(), BannerPosition::BottomLeft);
    banner.Load({});
    StepFrames(1);
    const Rect r = overlay->BannerRects().at(0);
    EXPECT_EQ(r, (Rect{0, 0, 160, 25}));
    // Samples x = 160 - 4 = 156, just inside the right edge of the box; x = 200 below lies 40
    // pixels outside it.
    EXPECT_EQ(graphics->ReadPixel(static_cast<int>(r.xMax()) - 4, 3), AdvertOverlay::kHouseColour);
    EXPECT_NE(graphics->ReadPixel(200, 3), AdvertOverlay::kHouseColour);
}

TEST_F(AdvertOverlayDrawingTest, AnInterstitialDarkensTheSceneAroundItsCard) {
    // A frame without the advert supplies the pixels to compare against, so they must be read
    // before the show.
    StepFrames(1);
    const Color32 scene = graphics->ReadPixel(3, 3);
    const Color32 middleBefore = graphics->ReadPixel(320, 180);
    ShowInterstitial();
    StepFrames(1);
    const Color32 corner = graphics->ReadPixel(3, 3);
    // The corner must keep less than a third of its summed brightness: a scene sum of 300 demands
    // less than 100. A black scene could never pass, as nothing is below zero.
    EXPECT_LT(corner.r + corner.g + corner.b, (scene.r + scene.g + scene.b) / 3);
    EXPECT_NE(graphics->ReadPixel(320, 180), middleBefore);
    EXPECT_TRUE(graphics->ReadPixel(320, 180).b > 150 || graphics->ReadPixel(320, 180).g > 150);  // the picture
}

}  // namespace
}  // namespace engine::testing
