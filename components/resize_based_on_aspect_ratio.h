#pragma once
// Scales its object with how much wider (or narrower) the screen is than designed.

#include "engine/core/script.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace velmora {

// Takes the local scale at its first frame as the designed one. Each frame, `current` =
// (screen width ÷ height) ÷ (targetAspect.x ÷ targetAspect.y), and each local scale axis i
// goes from original i towards original i × `current` by effect i (limited to 0–1). A
// `targetAspect` that is not a positive width and height logs an error at the first frame
// and leaves the scale alone.
class ResizeBasedOnAspectRatio : public engine::Script {
public:
    // Width and height of the designed aspect (e.g. 16, 9).
    engine::Vector2 targetAspect{0.0f, 0.0f};
    // Per-axis strength, 0 (no change) to 1 (in full proportion).
    engine::Vector3 effect{1.0f, 1.0f, 1.0f};
    // The last computed ratio of the screen's aspect to the designed one (computed).
    float current = 0.0f;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    friend void RegisterLayoutComponentTypes();
    engine::Vector3 original_{1.0f, 1.0f, 1.0f};
    float target_ = 0.0f;
};

}  // namespace velmora
