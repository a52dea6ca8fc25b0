#pragma once
// The match camera: it holds the scene's framing (the striker, the pitch and the whole
// delivery in view) while the ball is bowled, and once the bat sends the ball away it
// turns to keep the ball in the middle of the picture and widens its view, as far as
// the ball stays at least `ballScreenShare` of the picture's height across, so a lofted
// shot is seen all the way; when the ball is dead it comes back to the framing, before
// the next ball is bowled. Only the camera moves: the match, its timing and its physics
// are untouched.

#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace cricket {

class BallCamera : public engine::Script {
public:
    engine::Ref<engine::SceneObject> ball;
    float followFieldOfView = 30.0f;  // degrees, the widest view while a struck ball flies
    float ballScreenShare = 0.02f;    // the least share of the view's height the ball covers
    float turnSeconds = 0.15f;        // to turn onto the struck ball
    float widenSeconds = 0.8f;        // to widen to followFieldOfView
    float returnSeconds = 0.6f;       // back to the framing once the ball is dead

    // True while the camera follows a struck ball.
    bool Following() const { return following_; }

protected:
    void OnFirstFrame() override;
    void OnAfterFrame() override;

private:
    friend void RegisterBallCameraTypes();

    // The widest view, up to followFieldOfView, that shows the ball at its least size.
    float FollowFieldOfView(float distance) const;

    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::SpriteRenderer> ballSprite_;
    engine::Quaternion restRotation_;
    float restFieldOfView_ = 0.0f;
    engine::Vector3 lastBall_;
    float turn_ = 0.0f;   // 0 the framing .. 1 looking at the ball
    float widen_ = 0.0f;  // 0 the framing's view .. 1 the follow view
    float followView_ = 0.0f;
    bool following_ = false;
};

void RegisterBallCameraTypes();

}  // namespace cricket
