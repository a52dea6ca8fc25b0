#pragma once
// A component that hears presses released over its object's drawn widget: mix it into a
// component type (class Banner : public Script, public PointerUpHandler) and the
// widget system calls OnPointerUp when a press that reached the widgets is released
// over the top-most drawn widget of that object (or of a child object without handlers of
// its own: the release goes to the nearest object upwards that has enabled handlers).

#include "engine/math/vector2.h"

namespace engine {

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;

    // A press was released at `screenPoint` (pixels, origin bottom-left) over this
    // component's object. Called only while the component is active and enabled.
    virtual void OnPointerUp(Vector2 screenPoint) = 0;
};

}  // namespace engine
