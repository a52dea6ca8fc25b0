// The stadium scripts' advert requests, with the front end's advertising controller
// alive across the placeholder scenes (support/stadium_fixture.h) as at start-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/adverts/advert_services.h"
#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "frontend/ads_controller.h"
#include "frontend/frontend_types.h"
#include "game/stadium_scripts.h"
#include "support/stadium_fixture.h"

namespace cricket {
namespace {

using engine::SceneObject;
using engine::LogLevel;

class StadiumScripts : public testing::StadiumFixture {
protected:
    void RegisterTypes() override {
        StadiumFixture::RegisterTypes();
        RegisterFrontendTypes();
    }
    // The advert controller outlives the scenes, as at start-up.
    void AddAdverts() override { SceneObject::Create("Ads").AddComponent<AdsController>(); }
};

TEST_F(StadiumScripts, TheAnthemShowsTheBannerAndGoesOnToTheMatchAfter69Seconds) {
    const long bannersBefore = Count(engine::AdvertServices::History(), "banner shown");
    ASSERT_TRUE(world().LoadSceneNow(2));
    StepFrames(1, 0.05f);
    const double firstFrame = world().GameTime();
    EXPECT_EQ(Count(engine::AdvertServices::History(), "banner shown"), bannersBefore + 1);

    while (Scene() == 2 && world().GameTime() < firstFrame + 80) StepFrames(1, 0.05f);
    ASSERT_EQ(Scene(), 3);
    // The load happens at the end of the first frame at or past 69 seconds.
    EXPECT_GE(world().GameTime() - firstFrame, 69.0 - 1e-3);
    EXPECT_LT(world().GameTime() - firstFrame, 69.0 + 0.05);
    EXPECT_FALSE(log.Contains("[Error]"));
}

TEST_F(StadiumScripts, MenuLogsDoneAndTakesTheInterstitialPath) {
    ASSERT_TRUE(world().LoadSceneNow(3));
    SceneObject& button = SceneObject::Create("Back");
    button.AddComponent<scripptttt>();
    StepFrames(1);
    const size_t mark = engine::AdvertServices::History().size();
    button.Send("Menu");
    EXPECT_TRUE(log.Has(LogLevel::Info, "done"));
    const auto& h = engine::AdvertServices::History();
    EXPECT_EQ(std::vector<std::string>(h.begin() + static_cast<std::ptrdiff_t>(mark), h.end()),
              (std::vector<std::string>{"interstitial shown", "interstitial loaded"}));
    StepFrames(1);
    EXPECT_EQ(Scene(), 0);
}

}  // namespace
}  // namespace cricket
