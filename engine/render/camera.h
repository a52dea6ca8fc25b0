#pragma once
// A camera's projection settings. The drawing itself is the render subsystem's; this
// component only holds what the helpers and the layout code read.

#include "engine/core/component.h"

namespace engine {

class Camera : public Behaviour {
public:
    Camera() { SkipFrameHooks(); }

    // Orthographic (true) or perspective (false) projection.
    bool orthographic = false;
    // Half the height of the orthographic view, in world units.
    float orthographicSize = 5.0f;
    // Vertical field of view of the perspective projection, in degrees.
    float fieldOfView = 60.0f;
};

}  // namespace engine
