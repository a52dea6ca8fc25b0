/*
 * Puts a ball into flight and decides when that flight is over. Execute places the ball, leaves
 * velocity and force to the virtual ExecuteForceOnly, and starts a delayed routine that ends the
 * ball. Pitch adds a release time for AttemptHit to measure swings against, while Hit replaces the
 * start point. RunSimulate launches through the same Execute, then draws the path, with simming
 * and stopsim letting a new trace take over from a running one.
 */
#include "game/ball_force.h"

#include "core/extensions/components.h"
#include "core/extensions/maths.h"
#include "core/velmora.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/rigid_body.h"
#include "game/game_manager.h"

namespace cricket {

namespace UE = velmora::UtilityExtensions;

void BallForce::Execute(engine::SceneObject& ball) {
    ball.GetTransform().Position(ballOrigin);
    // Comes after the placement because Hit's override moves the ball again, and that later
    // position has to win.
    ExecuteForceOnly(ball);
    velmora::Velmora::StartFloatingCoroutine(EndBowlSoon());
}

void BallForce::ExecuteForceOnly(engine::SceneObject& ball) {
    UE::GetOrAddComponent<engine::RigidBody>(ball.GetTransform()).Velocity(ballVelocity);
    UE::GetOrAddComponent<engine::ConstantForce>(ball.GetTransform()).force = ballForce;
}

engine::Routine BallForce::EndBowlSoon() {
    // The wait outlives the scene: a ball still in flight when the match is over must not
    // end a ball of the next match, so it ends only the ball it was started for.
    const GameManager* const match = GameManager::single.Get();
    const int32_t ball = match ? match->ballsThrown : -1;
    co_await engine::Seconds(3.0f);
    const GameManager* const now = GameManager::single.Get();
    // The old pointer is only compared, since its object may be gone after the wait. If
    // ballsThrown was 7 at the start and is 8 now, the routine quits. With no manager before or
    // after, both pointers are null and EndBowl is still called.
    if (now != match || (now && now->ballsThrown != ball)) co_return;
    GameManager::EndBowl();
}

void BallForce::Simulate() {}

engine::Routine BallForce::RunSimulate(engine::Ref<engine::SceneObject> ball) {
    constexpr float kTraceSeconds = 3.0f;
    const engine::Color kTraceColor{1.0f, 0.85f, 0.2f, 1.0f};
    if (!ball) {
        engine::Log::Error("Flight preview of '" + name + "': there is no ball to launch");
        co_return;
    }
    Execute(*ball);
    engine::Vector3 last = ball->GetTransform().Position();
    while (simming) {
        // Set again on each pass, because another waiting trace may get its turn first and clear
        // the flag.
        stopsim = true;
        co_await engine::NextFrame{};
    }
    stopsim = false;
    simming = true;
    std::vector<velmora::PersistentDebugLine::SegmentHandle> old;
    for (const auto& [t, segment] : lineSegments) old.push_back(segment);
    velmora::PersistentDebugLine::UnregisterLine(old);
    lineSegments.clear();
    float t = 0.0f;
    while (ball) {
        last = ball->GetTransform().Position();
        co_await engine::NextFrame{};
        if (!ball) break;
        auto segment = velmora::PersistentDebugLine::RegisterLine(last, ball->GetTransform().Position(), kTraceColor);
        // A frame of no game time (time scale 0) draws under the same key: the segment it
        // replaces leaves the display too, so that no segment outlives its entry.
        auto [entry, added] = lineSegments.try_emplace(t, segment);
        if (!added) {
            velmora::PersistentDebugLine::UnregisterLine({entry->second});
            entry->second = segment;
        }
        // Tested after the segment is stored, so the trace that takes over finds it in
        // lineSegments and can remove it.
        if (stopsim) break;
        t += engine::Time::DeltaTime();
        if (t >= kTraceSeconds) break;
    }
    simming = false;
    if (ball)
        engine::Destroy(ball.Get());
    else
        engine::Log::Warning("Flight preview of '" + name + "': the ball was destroyed before the trace ended");
}

void Pitch::Execute(engine::SceneObject& ball) {
    BallForce::Execute(ball);
    pitchStartTime = static_cast<float>(engine::World::Current().GameTime());
}

HitData::HitType Pitch::AttemptHit(StrikeType strike) const {
    const float t = static_cast<float>(engine::World::Current().GameTime()) - pitchStartTime;
    // List order settles overlaps. With a release at 12.0 and a Left swing at 12.5, t is 0.5, so a
    // Left window from 0.4 to 0.6 matches. A strike passed as Either matches only windows marked
    // Either.
    for (const StrikeTime& window : strikeTimes) {
        if (window.onInputType != strike && window.onInputType != StrikeType::Either) continue;
        if (UE::BetweenInclusive(t, window.time.min, window.time.max)) return window.hitType;
    }
    return HitData::HitType::NONE;
}

// Without a table the ball is still launched, from wherever it already is.
void Hit::ExecuteForceOnly(engine::SceneObject& ball) {
    if (HitData* table = HitData::single.Get())
        ball.GetTransform().Position(table->GetTransform().Position());
    else
        engine::Log::Error("Hit '" + name + "': there is no shot table (HitData) to start the struck ball from");
    BallForce::ExecuteForceOnly(ball);
}

}  // namespace cricket
