// The ball and the figures on contact: a real physics step against tagged colliders.

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/ball.h"
#include "game/game_types.h"
#include "game/on_hit_by_ball_animate.h"
#include "presentation/animated_sprite.h"
#include "presentation/sprite_sheet.h"
#include "support/engine_fixture.h"

namespace cricket {
namespace {

using engine::SceneObject;

// Each test runs the same flight: Wall puts a tagged box across the path at z = 2, FlyingBall
// sends the ball along +z, and Fly steps the world until the two have met. The tests then look at
// what the contact left behind: log lines, the ball's active state or the current animation.
class BallContact : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override { RegisterGameTypes(); }

    SceneObject& Wall(const std::string& name, const std::string& tag) {
        SceneObject& object = SceneObject::Create(name);
        object.Tag(tag);
        object.GetTransform().Position({0, 0, 2});
        object.AddComponent<engine::BoxCollider>().size = {4, 4, 0.5f};
        return object;
    }
    // Gravity is off so that the ball flies straight along z and cannot drop under the wall before
    // it gets there.
    SceneObject& FlyingBall() {
        SceneObject& object = SceneObject::Create("Ball");
        object.AddComponent<engine::SphereCollider>().radius = 0.1f;
        auto& rb = object.AddComponent<engine::RigidBody>();
        rb.useGravity = false;
        rb.Velocity({0, 0, 10});
        object.AddComponent<Ball>();
        return object;
    }
    // At 10 units a second, 30 steps cover 300 times kFixedDeltaTime units. That distance must
    // stay longer than the gap to the wall, so a faster time step, a slower ball or a more distant
    // wall needs more frames here.
    void Fly() { StepFrames(30, engine::Time::kFixedDeltaTime); }
};

TEST_F(BallContact, TheBallLogsWhatItHitsAndHidesOnHideBall) {
    struct Case {
        const char* tag;
        bool hidden;
    } cases[] = {{"HideBall", true}, {"Fielder", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // Each case needs a world without the last case's wall and ball. The framework has already
        // called SetUp before the body and calls TearDown after it, so this order keeps the calls
        // paired.
        TearDown();
        SetUp();
        Wall("Boundary", c.tag);
        SceneObject& ball = FlyingBall();
        Fly();
        // The object is named Boundary in both cases, so the tag alone decides whether the ball is
        // hidden.
        EXPECT_TRUE(log.Has(engine::LogLevel::Debug, std::string("hit ") + c.tag + " Boundary"));
        EXPECT_EQ(ball.ActiveSelf(), !c.hidden);
    }
}

TEST_F(BallContact, AFigureHitByTheBallPlaysItsAnimation) {
    SceneObject& fielder = Wall("Fielder", "Fielder");
    // The strip is 16 by 8, which gives two 8 by 8 sprites side by side; frameLast = 1 below is
    // the index of the second.
    auto& texture = world().CreateAsset<engine::Texture>("strip", 16, 8);
    auto& sheet = SceneObject::Create("Sheet").AddComponent<velmora::SpriteSheet>();
    sheet.sprites = {&engine::Sprite::Create(texture, engine::Rect(0, 0, 8, 8)),
                     &engine::Sprite::Create(texture, engine::Rect(8, 0, 8, 8))};
    velmora::SpriteAnimation fall;
    fall.name = "Fall";
    fall.frameLast = 1;
    sheet.animations = {fall};
    fielder.AddComponent<engine::SpriteRenderer>();
    auto& animator = fielder.AddComponent<velmora::AnimatedSprite>();
    animator.sheet = &sheet;
    fielder.AddComponent<OnHitByBallAnimate>().animation = "Fall";
    FlyingBall();
    Fly();
    EXPECT_EQ(animator.CurrentAnimationName(), "Fall");
}

TEST_F(BallContact, AFigureWithoutAnAnimatorReportsIt) {
    // The wall gets no AnimatedSprite, so the hit has nothing to play. The error has to name both
    // the object and the animation asked for.
    Wall("Umpire", "Untagged").AddComponent<OnHitByBallAnimate>().animation = "Duck";
    FlyingBall();
    Fly();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "OnHitByBallAnimate on 'Umpire': there is no sprite animator to play 'Duck'"));
}

}  // namespace
}  // namespace cricket
