/*
 * Follows the enabled state of the Animator on the same object and turns its changes into motion.
 * OnUpdate calls Begin when the Animator comes on and End when it goes off, and in between places
 * the figure at its rest position plus the offset for the elapsed time. OnDisable ends a motion
 * the same way when the component itself stops. The rest position is saved in Begin before any
 * offset is applied, and each later position is computed from it, so offsets never add up.
 */
#include "game/animator_motion.h"

#include <cmath>

#include "core/serialization_attributes.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "presentation/animated_sprite.h"

namespace cricket {

engine::Vector3 AnimatorMotion::OffsetAt(float seconds) const {
    if (keys.empty()) return {};
    const float length = keys.back().time;
    // With keys at 0, 1 and 2 seconds, 2.5 wraps to 0.5, halfway between the first two. Exactly 2
    // wraps to 0, so the last key is approached but the loop restarts on the first. Negative times
    // count as 0, and a zero length holds the first key.
    float t = length > 0.0f ? std::fmod(std::max(seconds, 0.0f), length) : 0.0f;
    if (t <= keys.front().time) return keys.front().offset;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
            return a.offset + (b.offset - a.offset) * f;
        }
    }
    return keys.back().offset;
}

void AnimatorMotion::OnUpdate() {
    // Looked up each frame; a missing Animator counts as off.
    const engine::Animator* animator = GetComponent<engine::Animator>();
    const bool on = animator && animator->Enabled();
    if (on && !moving_) Begin();
    if (!on && moving_) End();
    if (!moving_) return;
    elapsed_ += engine::Time::DeltaTime();
    GetTransform().LocalPosition(rest_ + OffsetAt(elapsed_));
}

void AnimatorMotion::OnDisable() {
    // Also when the scene goes: the sprite animator may be gone before this component.
    if (!moving_) return;
    moving_ = false;
    GetTransform().LocalPosition(rest_);
    // Play logs an error when there is no sprite animator; testing first keeps a scene that is
    // being taken down quiet.
    if (GetComponent<velmora::AnimatedSprite>()) Play(restAnimation, restSpeed);
}

void AnimatorMotion::Begin() {
    moving_ = true;
    elapsed_ = 0.0f;
    rest_ = GetTransform().LocalPosition();
    Play(animation, animationSpeed);
}

void AnimatorMotion::End() {
    moving_ = false;
    GetTransform().LocalPosition(rest_);
    Play(restAnimation, restSpeed);
}

void AnimatorMotion::Play(const std::string& name, float speed) {
    // An empty name leaves the sprite playing what it already plays.
    if (name.empty()) return;
    velmora::AnimatedSprite* sprite = GetComponent<velmora::AnimatedSprite>();
    if (!sprite) {
        engine::Log::Error("AnimatorMotion on '" + Owner().Name() + "': no sprite animator to play '" + name + "'");
        return;
    }
    // A failure to play is logged and goes no further, so the figure still moves through its keys.
    try {
        sprite->PlayAnimation(name, 0.0f, speed);
    } catch (const engine::Error& e) {
        engine::Log::Error("AnimatorMotion on '" + Owner().Name() + "': " + e.what());
    }
}

void RegisterAnimatorMotionTypes() {
    engine::Reflect<AnimatorMotion::Key>("AnimatorMotion.Key")
        .TypeAnnotate(velmora::SerializableAttribute{})
        .Field("time", &AnimatorMotion::Key::time)
        .Field("offset", &AnimatorMotion::Key::offset);
    engine::ReflectComponent<AnimatorMotion>("AnimatorMotion")
        .Base<engine::Script>()
        .Field("animation", &AnimatorMotion::animation)
        .Field("animationSpeed", &AnimatorMotion::animationSpeed)
        .Field("restAnimation", &AnimatorMotion::restAnimation)
        .Field("restSpeed", &AnimatorMotion::restSpeed)
        .Field("keys", &AnimatorMotion::keys);
}

}  // namespace cricket
