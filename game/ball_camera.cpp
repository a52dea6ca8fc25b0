/*
 * Blends the camera between the framing recorded on the first frame and a view of the struck ball.
 * Each frame OnAfterFrame decides whether to follow, moves two weights between 0 and 1, and sets
 * rotation and field of view from them. Both are computed from the recorded framing, not from last
 * frame's result, so the camera returns to it exactly.
 */
#include "game/ball_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/math_util.h"
#include "game/game_manager.h"

namespace cricket {

namespace {

// Starts and stops gently: 0.25 gives about 0.16, 0.5 gives 0.5, and both ends stay put.
float Eased(float t) { return t * t * (3.0f - 2.0f * t); }

// Zero or negative `seconds` completes the change in one frame.
float Step(float value, bool rising, float seconds, float dt) {
    const float delta = seconds > 0.0f ? dt / seconds : 1.0f;
    return engine::math::Clamp01(value + (rising ? delta : -delta));
}

}  // namespace

void BallCamera::OnFirstFrame() {
    camera_ = Owner().GetComponent<engine::Camera>();
    restRotation_ = GetTransform().Rotation();
    // The follow view starts equal to the framing's, so widening has no effect until a ball is
    // followed.
    if (engine::Camera* c = camera_.Get()) restFieldOfView_ = followView_ = c->fieldOfView;
    if (engine::SceneObject* b = ball.Get()) ballSprite_ = b->GetComponent<engine::SpriteRenderer>();
}

float BallCamera::FollowFieldOfView(float distance) const {
    const engine::SpriteRenderer* r = ballSprite_.Get();
    const engine::Sprite* s = r ? r->sprite.Get() : nullptr;
    if (!s || distance <= 0.0f || ballScreenShare <= 0.0f) return followFieldOfView;
    const float across = s->WorldSize().x * r->GetTransform().WorldScale().x;
    // A ball 0.2 wide at distance 20 with a share of 0.02 gives 2·atan(0.25), about 28 degrees; at
    // distance 40 about 14. The upper limit below is never less than the framing's view, which
    // keeps the clamp range in order.
    const float widest = 2.0f * std::atan(across / (2.0f * distance * ballScreenShare)) * engine::math::kRad2Deg;
    return engine::math::Clamp(widest, restFieldOfView_, std::max(restFieldOfView_, followFieldOfView));
}

void BallCamera::OnAfterFrame() {
    const GameManager* game = GameManager::single.Get();
    engine::SceneObject* b = ball.Get();
    following_ = b && b->ActiveInHierarchy() && game && game->StruckBallInPlay();
    if (following_) {
        // Updated only while following, so the way back starts from where the ball was last seen,
        // even if it is hidden or moved.
        lastBall_ = b->GetTransform().Position();
        followView_ = FollowFieldOfView((lastBall_ - GetTransform().Position()).Magnitude());
    }
    const float dt = engine::Time::DeltaTime();
    turn_ = Step(turn_, following_, following_ ? turnSeconds : returnSeconds, dt);
    widen_ = Step(widen_, following_, following_ ? widenSeconds : returnSeconds, dt);

    engine::Transform& t = GetTransform();
    const engine::Vector3 toBall = lastBall_ - t.Position();
    // A ball at the camera's own position gives no direction to look in.
    if (turn_ <= 0.0f || toBall.Magnitude() < 1e-3f) {
        t.Rotation(restRotation_);
    } else {
        const engine::Quaternion look = engine::Quaternion::LookRotation(toBall);
        t.Rotation(engine::Quaternion::Slerp(restRotation_, look, Eased(turn_)));
    }
    if (engine::Camera* c = camera_.Get())
        c->fieldOfView = engine::math::LerpUnclamped(restFieldOfView_, followView_, Eased(widen_));
}

void RegisterBallCameraTypes() {
    engine::ReflectComponent<BallCamera>("BallCamera")
        .Base<engine::Script>()
        .Field("ball", &BallCamera::ball)
        .Field("followFieldOfView", &BallCamera::followFieldOfView)
        .Field("ballScreenShare", &BallCamera::ballScreenShare)
        .Field("turnSeconds", &BallCamera::turnSeconds)
        .Field("widenSeconds", &BallCamera::widenSeconds)
        .Field("returnSeconds", &BallCamera::returnSeconds);
}

}  // namespace cricket
