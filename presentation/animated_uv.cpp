/*
 * Moves the offset and scale of a material's main texture over time and puts the starting values
 * back when disabled. The first frame finds the material, records its start and fixes the random
 * part of the speed. Each update then reads the current values from the material, changes them and
 * writes them back, so the material itself holds the progress.
 */
#include "presentation/animated_uv.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"

namespace velmora {

namespace {

constexpr const char* kMainTex = "_MainTex";

// `x` brought into [−1, 1) by whole turns of 2.
float WrapOffset(float x) {
    if (!std::isfinite(x)) return x;
    // An x of 1.3 gives floor(1.15) = 1 and becomes -0.7; values already in range are unchanged.
    x -= 2.0f * std::floor((x + 1.0f) * 0.5f);
    if (x >= 1.0f) x -= 2.0f;  // rounding right at the upper edge
    return x;
}

}  // namespace

engine::Material* TakeMaterial(const engine::Component& owner, engine::Ref<engine::Material>& material,
                               const char* who) {
    if (engine::Material* m = material.Get()) return m;
    if (engine::Renderer* r = owner.GetComponent<engine::Renderer>()) {
        // Storing the instance makes later calls return at the first line.
        material = &r->OwnMaterial();
        return material.Get();
    }
    engine::Log::Error(std::string(who) + " on '" + owner.Owner().Name() +
                       "' has no material and no renderer to take one from");
    return nullptr;
}

void AnimatedUV::OnFirstFrame() {
    prepared_ = true;
    if (engine::Material* m = TakeMaterial(*this, material, "AnimatedUV")) {
        initialTile_ = m->GetTextureScale(kMainTex);
        initialOffset_ = m->GetTextureOffset(kMainTex);
    }
    // Drawn once and added to the set speed: a speed of 1 with a spread of 0.5 ends up between 1
    // and 1.5.
    speed += engine::Vector2(engine::Random::Range(0.0f, randomSpread.x), engine::Random::Range(0.0f, randomSpread.y));
}

void AnimatedUV::OnUpdate() {
    engine::Material* m = material.Get();
    if (!m) return;
    const float delta = engine::Time::DeltaTime();
    engine::Vector2 offset = m->GetTextureOffset(kMainTex);
    engine::Vector2 scale = m->GetTextureScale(kMainTex);
    if (timePerFrame != 0.0f) {
        // The timer starts at 0, so the first update with time passing already steps. With 0.1 s
        // per step, a frame of 0.35 s leaves it at -0.25, and the steps owed follow one per frame.
        timer_ -= delta;
        if (timer_ < 0.0f) {  // at most one step per frame
            offset += speed;
            scale += tileSpeed;
            timer_ += timePerFrame;
        }
    } else {
        offset += speed * delta;
        scale += tileSpeed * delta;
    }
    offset = engine::Vector2(WrapOffset(offset.x), WrapOffset(offset.y));
    // A zero speed writes nothing, so an offset set by other code stays as it is; the same holds
    // for the scale.
    if (speed != engine::Vector2()) m->SetTextureOffset(kMainTex, offset);
    if (tileSpeed != engine::Vector2()) m->SetTextureScale(kMainTex, scale);
}

void AnimatedUV::OnDisable() {
    // Without prepared_, disabling before the first frame would overwrite the material with start
    // values that were not yet recorded.
    if (engine::Material* m = material.Get(); m && prepared_) {
        m->SetTextureScale(kMainTex, initialTile_);
        m->SetTextureOffset(kMainTex, initialOffset_);
    }
}

void RegisterAnimatedUVTypes() {
    using U = AnimatedUV;
    using engine::Access;
    engine::ReflectComponent<U>("AnimatedUV")
        .Base<engine::Script>()
        .Field("material", &U::material)
        .Field("speed", &U::speed)
        .Field("tileSpeed", &U::tileSpeed)
        .Field("randomSpread", &U::randomSpread)
        .Field("timePerFrame", &U::timePerFrame)
        .Field("initialTile", &U::initialTile_, Access::NonPublic)
        .Field("initialOffset", &U::initialOffset_, Access::NonPublic)
        .Field("timer", &U::timer_, Access::NonPublic);
}

}  // namespace velmora
