// The match scene as shipped: it loads without errors, every delivery reaches the bat
// in its perfect window at a height the bat can meet, and every shot flies where its
// outcome says (sixes into the stands, fours along the ground to the boards).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/extensions/maths.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_file.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/adverts/advert_services.h"
#include "frontend/frontend_types.h"
#include "game/game_manager.h"
#include "game/game_types.h"
#include "support/engine_fixture.h"

namespace cricket {
namespace {

using H = HitData::HitType;

class MatchSceneTest : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override {
        RegisterGameTypes();
        RegisterFrontendTypes();
    }
    void SetUp() override {
        EngineTest::SetUp();
        engine::AdvertServices::Reset();
        engine::SceneFile::AssetRoot(CRICKET_ASSETS_FOR_TESTS);
        ASSERT_TRUE(world().LoadBuildList(std::filesystem::path(CRICKET_ASSETS_FOR_TESTS) / "scenes" / "build.json"));
        ASSERT_TRUE(world().LoadSceneNow(3));
        StepFrames(2);
        game = GameManager::single.Get();
        ASSERT_NE(game, nullptr);
        ball = &game->ball->Owner();
    }

    // Flies the ball for up to `seconds`, physics step by physics step, until it vanishes
    // or `stop` is true for a step; answers the time flown.
    template <class F>
    double Fly(float seconds, F&& stop) {
        double start = world().GameTime();
        while (world().GameTime() - start < seconds) {
            StepFrames(1, engine::Time::kFixedDeltaTime);
            if (!ball->ActiveSelf() || stop(ball->GetTransform().Position(), world().GameTime() - start)) break;
        }
        return world().GameTime() - start;
    }

    GameManager* game = nullptr;
    engine::SceneObject* ball = nullptr;
};

TEST_F(MatchSceneTest, LoadsWithoutErrorsOrWarnings) {
    EXPECT_FALSE(log.Contains("[Error]"));
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
    }
    EXPECT_EQ(game->uiInfo.batterPanels.size(), 11u);
    EXPECT_GE(game->pitchData->pitches.size(), 8u);
    EXPECT_EQ(game->hitdata->hits.size(), 14u);
}

TEST_F(MatchSceneTest, OpeningTheMatchLeavesOneNewBannerAtTheTopLeft) {
    auto banners = engine::AdvertServices::VisibleBanners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].position, engine::BannerPosition::TopLeft);
    auto history = engine::AdvertServices::History();
    auto shown = std::count_if(history.begin(), history.end(),
                               [](const std::string& h) { return h.find("banner shown") != std::string::npos; });
    EXPECT_EQ(shown, 2) << "the controller's own request, then HideBanner and ShowBanner";
}

TEST_F(MatchSceneTest, EveryDeliveryReachesTheBatInItsPerfectWindow) {
    const float batZ = HitData::single->GetTransform().Position().z;
    for (Pitch& pitch : game->pitchData->pitches) {
        ball->SetActive(true);
        pitch.Execute(*ball);
        // The moment the ball passes the bat, between the two steps either side of it.
        engine::Vector3 at, before = ball->GetTransform().Position();
        double t = 0, then = 0;
        Fly(3.0f, [&](engine::Vector3 p, double now) {
            if (p.z < batZ) {
                before = p;
                then = now;
                return false;
            }
            float f = (batZ - before.z) / (p.z - before.z);
            t = then + (now - then) * f;
            at = before + (p - before) * f;
            return true;
        });
        // The windows that answer a six make the delivery's perfect moment.
        float lo = 1e9f, hi = -1e9f;
        for (auto& w : pitch.strikeTimes)
            if (w.hitType <= H::sixLeftFront) {
                lo = std::min({lo, w.time.min, w.time.max});
                hi = std::max({hi, w.time.min, w.time.max});
            }
        std::printf("arrival %s %.3f height %.2f x %.2f\n", pitch.name.c_str(), t, at.y, at.x);
        EXPECT_TRUE(t >= lo && t <= hi) << pitch.name << " arrives at " << t;
        EXPECT_GT(at.y, 0.1f) << pitch.name;
        EXPECT_LT(at.y, 1.7f) << pitch.name;
        EXPECT_LT(std::abs(at.x), 1.0f) << pitch.name;
    }
}

TEST_F(MatchSceneTest, NoWindowOfADeliveryThatHitsTheStumpsOutlastsTheStumpsTime) {
    // Once the stumps are broken a swing meets nothing: one swing never both breaks the
    // stumps and edges ("Wicket hit" and then "Bowled") or scores. A contact in the very
    // frame of the stumps is outside every window too (windows include their ends).
    int stumps = 0, edges = 0;
    for (const Pitch& pitch : game->pitchData->pitches) {
        if (!pitch.hitsWicket) continue;
        ++stumps;
        for (const Pitch::StrikeTime& w : pitch.strikeTimes) {
            const float end = std::max(w.time.min, w.time.max);
            const bool edge = std::string(HitData::NameOf(w.hitType)).find("out") != std::string::npos;
            edges += edge ? 1 : 0;
            EXPECT_LT(end, pitch.hitsWicketAtTime)
                << pitch.name << ": the " << (edge ? "edge" : "shot") << " window " << HitData::NameOf(w.hitType)
                << " ends at " << end << " s, the stumps go at " << pitch.hitsWicketAtTime << " s";
            EXPECT_FALSE(velmora::UtilityExtensions::BetweenInclusive(pitch.hitsWicketAtTime, w.time.min, w.time.max))
                << pitch.name << ": " << HitData::NameOf(w.hitType);
        }
    }
    EXPECT_GE(stumps, 4) << "the deliveries that hit the stumps";
    EXPECT_GE(edges, 6) << "their edge windows";
}

TEST_F(MatchSceneTest, ShotsLandWhereTheirOutcomesSay) {
    struct Flight {
        double seconds;
        engine::Vector3 last;
        float highest;
    };
    auto fly = [&](H type) {
        ball->SetActive(true);
        HitData::HitForType(type)->ExecuteForceOnly(*ball);
        Flight f{0, {}, 0};
        f.seconds = Fly(8.0f, [&](engine::Vector3 p, double) {
            f.last = p;
            f.highest = std::max(f.highest, p.y);
            return false;
        });
        return f;
    };
    const engine::Vector3 centre(0, 0, 10);
    for (H six : {H::sixRightBack, H::sixLeftBack, H::sixRightFront, H::sixLeftFront}) {
        Flight f = fly(six);
        EXPECT_FALSE(ball->ActiveSelf()) << static_cast<int>(six) << " vanishes in the stands";
        EXPECT_GT(f.last.y, 1.5f) << static_cast<int>(six) << " is still in the air at the boundary";
        EXPECT_GT((f.last - centre).Magnitude(), 64.0f);
    }
    for (H four : {H::fourRightWall, H::fourLeftWall}) {
        Flight f = fly(four);
        EXPECT_FALSE(ball->ActiveSelf()) << static_cast<int>(four) << " reaches the boards";
        EXPECT_LT(f.highest, 2.5f) << static_cast<int>(four) << " stays low";
        EXPECT_LT(f.seconds, 6.0);
    }
}

}  // namespace
}  // namespace cricket
