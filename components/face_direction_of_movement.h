#pragma once
// Keeps one local axis of its object pointing along the way it moves.

#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace velmora {

// Each frame in which the world position changed, turns the object by the shortest
// rotation that takes its local axis `forward` (in world space) onto the movement (its
// opposite when `backwards`). A still object keeps its rotation. The first frame measures
// the movement from the world origin.
class FaceDirectionOfMovement : public engine::Script {
public:
    // The local axis that should point along the movement.
    engine::Vector3 forward{0.0f, 0.0f, 1.0f};
    // Length in world units of the arrow a scene tool may draw along `forward`; not used at run time.
    float arrowSize = 2.0f;
    bool backwards = false;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    friend void RegisterLayoutComponentTypes();
    engine::Vector3 lastPosition_{0.0f, 0.0f, 0.0f};
    engine::Ref<engine::Transform> tx_;
};

}  // namespace velmora
