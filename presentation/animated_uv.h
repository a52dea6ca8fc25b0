#pragma once
// Scrolls and scales a material's main texture ("_MainTex"), continuously or in steps.
// The material is the one set on the component or, when none is, the own renderer's
// per-object instance (so other objects sharing the material are not affected). All
// times are scaled game seconds.

#include "engine/core/ref_traits.h"
#include "engine/core/script.h"
#include "engine/math/vector2.h"
#include "engine/render/material.h"

namespace velmora {

// `material` when set, else the per-object instance of the renderer on `owner`'s scene
// object (stored into `material`). nullptr, with an error naming `who` and the object,
// when there is neither.
engine::Material* TakeMaterial(const engine::Component& owner, engine::Ref<engine::Material>& material,
                               const char* who);

class AnimatedUV : public engine::Script {
public:
    engine::Ref<engine::Material> material;  // taken from the own renderer before the first frame, if unset
    engine::Vector2 speed;         // offset change per second (per step when stepping)
    engine::Vector2 tileSpeed;     // scale change per second (per step when stepping)
    engine::Vector2 randomSpread;  // upper bounds of a random amount added to speed before the first frame
    float timePerFrame = 0.0f;     // 0 = continuous; otherwise seconds per step

protected:
    // Before the first frame, so that fields set right after adding the component count.
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    friend void RegisterAnimatedUVTypes();

    engine::Vector2 initialTile_;    // main texture scale before the first frame
    engine::Vector2 initialOffset_;  // main texture offset before the first frame
    float timer_ = 0.0f;             // seconds to the next step
    bool prepared_ = false;          // the first frame's set-up has run: there is a start to restore
};

void RegisterAnimatedUVTypes();

}  // namespace velmora
