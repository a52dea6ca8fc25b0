#include "game/ball_force.h"

#include "core/extensions/components.h"
#include "core/extensions/maths.h"
#include "core/velmora.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/rigidbody.h"
#include "game/game_manager.h"

namespace cricket {

namespace UE = velmora::UtilityExtensions;

void BallForce::Execute(engine::GameObject& ball) {
    ball.GetTransform().Position(ballOrigin);
    ExecuteForceOnly(ball);
    velmora::Velmora::StartFloatingCoroutine(EndBowlSoon());
}

void BallForce::ExecuteForceOnly(engine::GameObject& ball) {
    UE::GetOrAddComponent<engine::Rigidbody>(ball.GetTransform()).Velocity(ballVelocity);
    UE::GetOrAddComponent<engine::ConstantForce>(ball.GetTransform()).force = ballForce;
}

engine::Routine BallForce::EndBowlSoon() {
    co_await engine::Seconds(3.0f);
    GameManager::EndBowl();
}

void Pitch::Execute(engine::GameObject& ball) {
    BallForce::Execute(ball);
    pitchStartTime = static_cast<float>(engine::World::Current().GameTime());
}

HitData::HitType Pitch::AttemptHit(StrikeType strike) const {
    const float t = static_cast<float>(engine::World::Current().GameTime()) - pitchStartTime;
    for (const StrikeTime& window : strikeTimes) {
        if (window.onInputType != strike && window.onInputType != StrikeType::Either) continue;
        if (UE::BetweenInclusive(t, window.time.min, window.time.max)) return window.hitType;
    }
    return HitData::HitType::NONE;
}

void Hit::ExecuteForceOnly(engine::GameObject& ball) {
    if (HitData* table = HitData::single.Get())
        ball.GetTransform().Position(table->GetTransform().Position());
    else
        engine::Log::Error("Hit '" + name + "': there is no shot table (HitData) to start the struck ball from");
    BallForce::ExecuteForceOnly(ball);
}

}  // namespace cricket
