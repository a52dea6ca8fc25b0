#pragma once
// Sets an interface rectangle's offsets as fractions of its reference size.

#include "core/velmora.h"
#include "engine/math/vector2.h"

namespace velmora {

// Each frame: the reference size is the parent's rectangle width and height when the
// parent has a rectangle transform, else the screen's in pixels; lower offset =
// reference × `minOffset`, upper offset = reference × `maxOffset`, axis by axis. On a
// plain transform it logs an error at creation and does nothing.
class RelativeOffset : public VelmoraBehaviour {
public:
    engine::Vector2 minOffset{0.0f, 0.0f};
    engine::Vector2 maxOffset{0.0f, 0.0f};

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace velmora
