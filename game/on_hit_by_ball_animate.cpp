/*
 * Answers a physics contact by playing the named animation on the object's own sprite animator,
 * whatever it was that touched it. Both a missing animator and a failed animation end as an error
 * on the log.
 */
#include "game/on_hit_by_ball_animate.h"

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "presentation/animated_sprite.h"

namespace cricket {

void OnHitByBallAnimate::OnContactBegin(const engine::Collision&) {
    auto* animator = GetComponent<velmora::AnimatedSprite>();
    if (!animator) {
        engine::Log::Error("OnHitByBallAnimate on '" + Owner().Name() + "': there is no sprite animator to play '" +
                           animation + "'");
        return;
    }
    // Caught here so that a bad animation name does not throw out of the contact callback.
    try {
        animator->PlayAnimation(animation);
    } catch (const engine::Error& e) {
        engine::Log::Error("OnHitByBallAnimate on '" + Owner().Name() + "': " + e.what());
    }
}

void RegisterOnHitByBallAnimateType() {
    engine::ReflectComponent<OnHitByBallAnimate>("OnHitByBallAnimate")
        .Base<engine::Script>()
        .Field("animation", &OnHitByBallAnimate::animation);
}

}  // namespace cricket
