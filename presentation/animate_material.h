#pragma once
// Drives named float properties of one material, each by its own animation record.
//
// Styles, over the band [center − variation, center + variation]:
//   Sine  value = center + variation × sin(speed × t), t the real seconds since start-up
//         (unaffected by game-time scaling).
//   Loop  value moves by speed per game second and wraps to the band's other edge when it
//         passes one (a sawtooth: upwards for speed > 0, downwards for speed < 0).
//   Pong  value moves by speed per game second and bounces off the band's edges, the
//         overshoot reflected back into the band and the sign of speed turned.
// For Loop and Pong, a value outside the band before the step (the default 0 for a
// band elsewhere, or a band changed meanwhile) restarts from center. The property is
// set to the value after these corrections, so it never leaves the band.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_traits.h"
#include "engine/core/script.h"
#include "engine/render/material.h"

namespace velmora {

class AnimateMaterial : public engine::Script {
public:
    enum class Type : int32_t { Float = 0 };
    enum class Style : int32_t { Sine = 0, Loop = 1, Pong = 2 };

    // One animated property (a serialisable record).
    struct Animation {
        std::string propertyName;  // the material's float property
        Type type = Type::Float;   // any other type does nothing
        Style style = Style::Sine;
        float variation = 1.0f;    // half-width of the band
        float center = 0.0f;       // middle of the band
        float speed = 1.0f;        // Sine: radians per second; Loop, Pong: units per second

        // The current value (the last one set).
        float Value() const { return value_; }
        // Advances this animation by `delta` game seconds at real time `realTime` and
        // sets the property on `material`.
        void Update(engine::Material& material, float delta, double realTime);

    private:
        friend void RegisterAnimateMaterialTypes();
        float value_ = 0.0f;
    };

    bool getMaterialFromSelf = true;  // take the first renderer's instance at creation
    std::vector<Animation> animations;
    engine::Ref<engine::Material> targetMaterial;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

void RegisterAnimateMaterialTypes();

}  // namespace velmora
