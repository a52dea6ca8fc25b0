#pragma once
// Stretches its own renderer to fill the box between two marker objects.

#include "core/velmora.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace velmora {

// Needs a renderer on its object: without one it logs an error in its first-frame step
// and removes itself. Each frame in which a marker moved, centres the object between the
// markers and multiplies its local scale, axis by axis, by |max − min| ÷ the renderer's
// world box size (an axis on which the box is flat keeps its scale). Both markers start
// as if last seen at the origin. Without a marker it does nothing and warns once (again
// after the markers were set and one was lost).
class ConformToBounds : public VelmoraBehaviour {
public:
    // Two opposite corners of the box to fill.
    engine::Ref<engine::Transform> minBounds;
    engine::Ref<engine::Transform> maxBounds;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    friend void RegisterLayoutComponentTypes();
    engine::Vector3 lastMin_{0.0f, 0.0f, 0.0f};
    engine::Vector3 lastMax_{0.0f, 0.0f, 0.0f};
    engine::Ref<engine::Renderer> r_;
    bool warned_ = false;
};

}  // namespace velmora
