/*
 * Animates float properties of one material. OnCreate chooses the material, and OnUpdate reads
 * both clocks once and hands them to each record, so all records of an update share the same time.
 * Loop and Pong build on the value of the previous step, while Sine depends on real time alone.
 */
#include "presentation/animate_material.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "core/serialization_attributes.h"

namespace velmora {

namespace {

// `x` modulo `m` (m > 0), in [0, m).
float PositiveMod(float x, float m) {
    // std::fmod keeps the sign of `x`: for -0.5 and 2 it gives -0.5, which the next line lifts to
    // 1.5.
    float r = std::fmod(x, m);
    if (r < 0.0f) r += m;
    // A tiny negative remainder plus `m` can round to `m` itself, which is outside the range.
    return r >= m ? 0.0f : r;
}

}  // namespace

void AnimateMaterial::Animation::Update(engine::Material& material, float delta, double realTime) {
    if (type != Type::Float) return;
    if (style == Style::Sine) {
        // The sine is taken in double, as a float would lose precision while the running time
        // grows.
        value_ = center + variation * static_cast<float>(std::sin(static_cast<double>(speed) * realTime));
        material.SetFloat(propertyName, value_);
        return;
    }
    // A negative variation would otherwise swap the band's edges.
    const float half = std::abs(variation);
    const float low = center - half, high = center + half;
    // Written as a negation so that a NaN value also restarts from center.
    if (!(value_ >= low && value_ <= high)) value_ = center;
    value_ += speed * delta;
    // A band of no width would make the modulo below divide by zero and yield NaN.
    if (half == 0.0f) {
        value_ = center;
    } else if (style == Style::Loop) {
        // Sawtooth: [low, high) going up, (low, high] going down.
        if (value_ > high || value_ < low) {
            // In the band -1 to 1, a value of 1.25 is 2.25 above low; modulo 2 that is 0.25,
            // giving -0.75.
            value_ = low + PositiveMod(value_ - low, 2.0f * half);
            if (speed < 0.0f && value_ == low) value_ = high;
        }
    } else if (style == Style::Pong && (value_ > high || value_ < low)) {
        // Folded as a triangle wave of period 4 × variation over the unfolded position, so
        // that any overshoot, however long, lands in the band moving the right way.
        const float d = PositiveMod(value_ - low, 4.0f * half);
        // In the band -1 to 1, 1.5 gives d = 2.5, so the value becomes 0.5 and the direction
        // turns. From 3.5, d is 0.5: two bounces cancel out, and speed keeps its sign.
        if (d <= 2.0f * half) {
            value_ = low + d;
        } else {
            value_ = low + 4.0f * half - d;
            speed = -speed;
        }
    }
    material.SetFloat(propertyName, value_);
}

void AnimateMaterial::OnCreate() {
    if (!getMaterialFromSelf) return;
    if (engine::Renderer* r = Owner().GetComponentInChildren<engine::Renderer>(true))
        targetMaterial = &r->OwnMaterial();
    else
        engine::Log::Error("AnimateMaterial on '" + Owner().Name() +
                           "' takes its material from itself, but there is no renderer on it or below it");
}

void AnimateMaterial::OnUpdate() {
    engine::Material* m = targetMaterial.Get();
    if (!m) return;
    const float delta = engine::Time::DeltaTime();
    const double realTime = engine::Time::RealTimeAsDouble();
    for (Animation& a : animations) a.Update(*m, delta, realTime);
}

void RegisterAnimateMaterialTypes() {
    using M = AnimateMaterial;
    using A = AnimateMaterial::Animation;
    using engine::Access;
    engine::ReflectEnum<M::Type>("AnimateMaterial.Type").Value("Float", M::Type::Float);
    engine::ReflectEnum<M::Style>("AnimateMaterial.Style")
        .Value("Sine", M::Style::Sine)
        .Value("Loop", M::Style::Loop)
        .Value("Pong", M::Style::Pong);
    // The value is private; Animation names this function as a friend so that it can be registered
    // here.
    engine::Reflect<A>("AnimateMaterial.Animation")
        .TypeAnnotate(SerializableAttribute{})
        .Field("propertyName", &A::propertyName)
        .Field("type", &A::type)
        .Field("style", &A::style)
        .Field("variation", &A::variation)
        .Field("center", &A::center)
        .Field("speed", &A::speed)
        .Field("value", &A::value_, Access::NonPublic);
    engine::ReflectComponent<M>("AnimateMaterial")
        .Base<engine::Script>()
        .Field("getMaterialFromSelf", &M::getMaterialFromSelf)
        .Field("animations", &M::animations)
        .Field("targetMaterial", &M::targetMaterial);
}

}  // namespace velmora
