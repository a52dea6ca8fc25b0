#pragma once
// Sizes and places its object as a frame around another renderer.

#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace velmora {

// While `target` is set, each frame: centres the object on the target's world box, plus
// `positionOffset` (in the target's axes when `offsetLocalToTarget`). When the box's size
// differs from the last one seen (none at first: (0, 0, 0)), sets the local scale so that
// the object spans size + `frameSize` in world units: divided by the parent's world scale
// per axis (an axis whose parent scale is 0 gets 1), or without a parent the world size
// turned into the object's own axes. Only a change of size rescales.
class FramingRenderer : public engine::Script {
public:
    engine::Ref<engine::Renderer> target;
    engine::Vector3 positionOffset{0.0f, 0.0f, 0.0f};
    bool offsetLocalToTarget = true;
    // Margin added to the target's size, in world units.
    engine::Vector3 frameSize{0.0f, 0.0f, 0.0f};

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    friend void RegisterLayoutComponentTypes();
    engine::Ref<engine::Transform> tx_;
    engine::Ref<engine::Transform> tartx_;  // kept for scene files; not used
    engine::Vector3 lastSize_{0.0f, 0.0f, 0.0f};
};

}  // namespace velmora
