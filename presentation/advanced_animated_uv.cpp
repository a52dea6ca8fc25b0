/*
 * Plays a grid of texture frames by moving a material's texture offset. OnFirstFrame fetches the
 * material and sets the starting cell; OnUpdate moves along the columns, wraps into the next row
 * and, past the last row, raises the end event and applies atEnd. A speed of (0, 0) means stopped,
 * and the offset is then no longer written.
 */
#include "presentation/advanced_animated_uv.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "presentation/animated_uv.h"

namespace velmora {

void AdvancedAnimatedUV::OnFirstFrame() {
    TakeMaterial(*this, material, "AdvancedAnimatedUV");
    speed_ = engine::Vector2(frameZero.width, frameZero.height);
    // The top row lies at the high end of the vertical offset: at height 0.25 it starts at 0.75.
    offset_ = startAtTopRow ? engine::Vector2(0.0f, 1.0f - frameZero.height) : engine::Vector2(0.0f, 0.0f);
}

void AdvancedAnimatedUV::OnUpdate() {
    engine::Material* m = material.Get();
    if (!m) return;
    const float delta = engine::Time::DeltaTime();
    if (timePerFrame != 0.0f) {
        timer_ -= delta;
        if (timer_ < 0.0f) {  // at most one frame per frame
            offset_.x += speed_.x;
            // Adding the period instead of resetting keeps the remainder: with 0.1 per frame,
            // -0.02 becomes 0.08.
            timer_ += timePerFrame;
        }
    } else {
        offset_.x += delta * speed_.x;
    }

    // At width 0.25 the last column starts at 0.75; a step to 1.0 passes it and leaves 0.25.
    if (offset_.x > 1.0f - speed_.x) {
        // Not 1: after a discrete step the next row resumes at its second column.
        offset_.x -= 1.0f - speed_.x;
        const float h = frameZero.height;
        bool ended = false;
        if (startAtTopRow) {
            offset_.y -= speed_.y;
            ended = offset_.y < 0.0f;
        } else {
            offset_.y += speed_.y;
            ended = offset_.y > 1.0f - speed_.y;
        }
        if (ended) {
            onReachedEnd_.Raise();
            if (atEnd == Action::Loop) offset_.y = startAtTopRow ? 1.0f - h : 0.0f;
            // The zero speed also skips the write below, so the material keeps the last frame
            // shown.
            if (atEnd == Action::Stop) speed_ = engine::Vector2();
        }
    }

    if (speed_ != engine::Vector2()) m->SetTextureOffset(targetTextureProperty, offset_);
}

void RegisterAdvancedAnimatedUVTypes() {
    using U = AdvancedAnimatedUV;
    using engine::Access;
    engine::ReflectEnum<U::Action>("AdvancedAnimatedUV.Action")
        .Value("Loop", U::Action::Loop)
        .Value("Stop", U::Action::Stop)
        .Value("Die", U::Action::Die);
    engine::ReflectComponent<U>("AdvancedAnimatedUV")
        .Base<engine::Script>()
        .Field("material", &U::material)
        .Field("targetTextureProperty", &U::targetTextureProperty)
        .Field("frameZero", &U::frameZero)
        .Field("timePerFrame", &U::timePerFrame)
        .Field("atEnd", &U::atEnd)
        .Field("startAtTopRow", &U::startAtTopRow)
        .Field("speed", &U::speed_, Access::NonPublic)
        .Field("offset", &U::offset_, Access::NonPublic)
        .Field("timer", &U::timer_, Access::NonPublic);
}

}  // namespace velmora
