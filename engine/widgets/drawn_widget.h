#pragma once
// The base of the interface widgets that show something in their rectangle transform
// (text, images): a colour, and whether presses may land on them.

#include "engine/core/component.h"
#include "engine/core/rectangle_transform.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

class DrawnWidget : public SwitchableComponent {
public:
    DrawnWidget() { SkipFrameHooks(); }

    Color color = Color::White();
    bool takesPresses = true;  // presses on its rectangle land on it
    // Multiplies `color` when drawn; set by the controls that own the drawn widget (a
    // button's state colours), so the designer's colour is kept.
    Color tint = Color::White();
    Color DrawnColor() const { return color * tint; }

    // The rectangle transform of its object (nullptr on a plain transform).
    RectangleTransform* Rect() const;
    // Whether the screen point (pixels, origin bottom-left) lies inside the rectangle.
    bool ContainsScreenPoint(Vector2 point) const;
};

}  // namespace engine
