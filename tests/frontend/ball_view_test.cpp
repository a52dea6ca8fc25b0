// How the shipped match shows the ball, at 1280x720 (support/shipped_match.h): every
// delivery in clear view from the bowler's hand to the bat, large enough to follow, with
// the striker large and no panel in the way; a struck ball followed by the camera, with
// its shadow and its streak, and the camera back in its framing before the next ball.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/ball_camera.h"
#include "game/ball_trail.h"
#include "game/hit_data.h"
#include "support/shipped_match.h"

namespace cricket {
namespace {

class BallView : public testing::ShippedMatch {
protected:
    void SetUp() override {
        ShippedMatch::SetUp();
        ASSERT_EQ(engine::Screen::Width(), 1280);
        ASSERT_EQ(engine::Screen::Height(), 720);
        StartQuickMatch();
        ball = &game->ball->Owner();
        camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
    }

    // Where `renderer` is drawn on the screen by the main camera.
    Box ScreenBox(const engine::SpriteRenderer& renderer) const {
        engine::Vector3 corners[4];
        renderer.DrawnCorners(*camera, corners);
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const engine::Vector3& c : corners) {
            const engine::Vector3 p = camera->WorldToScreenPoint(c);
            box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
            box.bottom = std::min(box.bottom, p.y), box.top = std::max(box.top, p.y);
        }
        return box;
    }
    Box BallBox() const { return ScreenBox(*ball->GetComponent<engine::SpriteRenderer>()); }

    // The shown interface widgets whose rectangle overlaps `box`, by name.
    static std::vector<std::string> WidgetsOver(const Box& box) {
        std::vector<std::string> over;
        auto check = [&](const engine::DrawnWidget& w, bool drawsSomething) {
            if (!w.Enabled() || !drawsSomething || w.DrawnColor().a < 0.05f) return;
            const Box b = BoxOf(w.Owner());
            if (b.left < box.right && box.left < b.right && b.bottom < box.top && box.bottom < b.top)
                over.push_back(w.Owner().Name());
        };
        for (engine::Image* image : engine::SceneObject::FindAll<engine::Image>()) check(*image, true);
        for (engine::Text* text : engine::SceneObject::FindAll<engine::Text>()) check(*text, !text->text.empty());
        return over;
    }

    engine::SceneObject* ball = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(BallView, EveryDeliveryIsInClearViewFromTheBowlersHandToTheBat) {
    const float batZ = HitData::single->GetTransform().Position().z;
    auto* batter = game->batter->Owner().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(batter, nullptr);
    // The figure fills rows 9 to 138 of its 144-pixel frame.
    const Box striker = ScreenBox(*batter);
    EXPECT_GE((striker.top - striker.bottom) * 129.0f / 144.0f, 720.0f / 5.0f) << "the striker is a fifth of the height";

    const std::vector<Pitch> all = game->pitchData->pitches;
    for (const Pitch& delivery : all) {
        SCOPED_TRACE(delivery.name);
        // Only this delivery is bowled next, by the match itself, with its panels up.
        game->pitchData->pitches = {delivery};
        NextRelease();
        float sizeAtBat = 0.0f;
        int frames = 0;
        std::vector<std::string> covered;
        while (ball->ActiveSelf() && SinceRelease() < 2.5 && !game->bowlIsOver) {
            const Box box = BallBox();
            ASSERT_TRUE(box.Inside(1280, 720)) << "the ball leaves the picture " << SinceRelease() << " s after release";
            for (const std::string& name : WidgetsOver(box))
                covered.push_back(name + " at " + std::to_string(SinceRelease()) + " s");
            const float z = ball->GetTransform().Position().z;
            StepFrames(1);
            if (z < batZ && ball->GetTransform().Position().z >= batZ) sizeAtBat = box.right - box.left;
            EXPECT_FALSE(camera->GetComponent<BallCamera>()->Following()) << "no swing, nothing to follow";
            ++frames;
        }
        EXPECT_GT(frames, 20);
        EXPECT_GE(sizeAtBat, 12.0f) << "the ball's size on screen as it reaches the bat";
        EXPECT_TRUE(covered.empty()) << "covered by " << (covered.empty() ? "" : covered.front());
        EXPECT_EQ(ball->GetTransform().Find("Ball Trail")->Owner().GetComponent<BallTrail>()->PointCount(), 0u)
            << "no streak behind a delivery";
        game->pitchData->pitches = all;
        ASSERT_TRUE(PlayUntil([&] { return game->bowlIsOver; }));
    }
}

TEST_F(BallView, TheCameraFollowsAStruckBallAndIsBackInItsFramingBeforeTheNextBall) {
    const engine::Quaternion restRotation = camera->GetTransform().Rotation();
    const float restView = camera->fieldOfView;
    auto* follow = camera->GetComponent<BallCamera>();
    auto* trail = ball->GetTransform().Find("Ball Trail")->Owner().GetComponent<BallTrail>();
    ASSERT_NE(follow, nullptr);
    ASSERT_NE(trail, nullptr);
    bool hit = false;
    for (int tries = 0; tries < 6 && !hit; ++tries) hit = HitASix();
    ASSERT_TRUE(hit) << "a six to follow";

    // Once the camera has turned onto it, the ball stays near the middle of the picture,
    // large enough to see, with no panel over it, until it is dead.
    int followed = 0;
    float widest = 0.0f;
    StepFrames(12);
    while (ball->ActiveSelf() && !game->bowlIsOver) {
        ASSERT_TRUE(follow->Following());
        const Box box = BallBox();
        const float x = (box.left + box.right) / 2, y = (box.bottom + box.top) / 2;
        EXPECT_NEAR(x, 640.0f, 160.0f);
        EXPECT_NEAR(y, 360.0f, 120.0f);
        EXPECT_GE(box.right - box.left, 12.0f);
        const auto over = WidgetsOver(box);
        EXPECT_TRUE(over.empty()) << over.front() << " covers the struck ball";
        EXPECT_GE(trail->PointCount(), 2u) << "a streak behind the struck ball";
        ++followed;
        widest = std::max(widest, camera->fieldOfView);
        StepFrames(1);
    }
    EXPECT_GT(followed, 30);
    EXPECT_GT(widest, restView + 3.0f) << "the view widened";

    NextRelease();
    EXPECT_FALSE(follow->Following());
    EXPECT_FLOAT_EQ(camera->fieldOfView, restView);
    EXPECT_GT(engine::Quaternion::Dot(camera->GetTransform().Rotation(), restRotation), 0.99999f);
}

}  // namespace
}  // namespace cricket
