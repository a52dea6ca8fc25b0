#pragma once
// The root of a tree of interface widgets: lays it out in canvas units that scale
// with the screen, so that a layout made for `referenceResolution` fills any window.
// The scale blends the width and height ratios (in log space) by
// `matchWidthOrHeight`: 0 follows the width, 1 the height.

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace engine {

class Canvas : public SwitchableComponent {
public:
    Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    // Canvases with a higher order draw on top and take presses first.
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // Fits the canvas's rectangle transform to the screen (done before input and
    // drawing each frame; call it after changing the fields to see the effect at once).
    void Refresh();

protected:
    void OnCreate() override;
};

}  // namespace engine
