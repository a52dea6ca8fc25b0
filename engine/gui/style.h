#pragma once
// The look of one kind of immediate-mode control: a plain value, copied freely
// (`gui::Style mine = gui::skin->GetStyle("box"); mine.fontSize = 20;`).

#include <string>

#include "engine/gui/content.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/render/text_mesh.h"  // TextAnchor and FontStyle, shared with text meshes

namespace engine::gui {

// Space inside a control's edges, pixels.
struct Insets {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    friend bool operator==(const Insets&, const Insets&) = default;
};

// One look of a style (hovered, pressed, switched on...). A look with both colours fully
// transparent is unset: the style's plain look stands in for it.
struct StyleState {
    Color textColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color backgroundColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool IsSet() const { return textColor.a > 0.0f || backgroundColor.a > 0.0f; }
    friend bool operator==(const StyleState&, const StyleState&) = default;
};

struct Style {
    std::string name;
    // The plain look.
    Color textColor{0.9f, 0.9f, 0.9f, 1.0f};
    Color backgroundColor{0.0f, 0.0f, 0.0f, 0.0f};  // alpha 0: no background drawn
    // The other looks, used by controls drawn with Draw: under the pointer, pressed, and
    // the same three for a control that is switched on (a selected toggle).
    StyleState hover, active, onNormal, onHover, onActive;
    Insets margin;                             // space kept around the control, pixels
    TextAnchor alignment = TextAnchor::UpperLeft;  // of the content inside the padding (layout buttons centre on UpperLeft)
    bool wordWrap = false;                         // labels break their text at the width they get
    FontStyle fontStyle = FontStyle::Normal;
    int fontSize = 0;                              // pixels; 0 keeps the GUI font's size
    Insets padding;                            // between the edges and the text
    float fixedWidth = 0.0f;                       // pixels; 0 sizes the control by its content
    float fixedHeight = 0.0f;
    bool stretchWidth = false;                     // takes the width left in its row or area
    bool stretchHeight = false;                    // takes the height left in its area

    Style() = default;
    explicit Style(std::string styleName) : name(std::move(styleName)) {}

    // The plain look as a state, and replacing it.
    StyleState Normal() const { return {textColor, backgroundColor}; }
    void SetNormal(const StyleState& s) { textColor = s.textColor, backgroundColor = s.backgroundColor; }
    // The look for a control in that condition: the matching state when set, else the plain look.
    StyleState LookFor(bool isHover, bool isActive, bool on) const;

    // The natural size of `content` in this style (text, image and padding), pixels. In a
    // GUI pass it measures with the GUI font; outside one it estimates from the font size.
    Vector2 CalcSize(const Content& content) const;
    // Draws the style at `position` (pixels, relative to the current area, as Label)
    // with `content` in the look for the condition given; shows the tooltip while hovered.
    // For the GUI pass (reported on the log outside it). Takes no part in the layout.
    void Draw(Rect position, const Content& content, bool isHover, bool isActive, bool on = false) const;
    friend bool operator==(const Style&, const Style&) = default;
};

}  // namespace engine::gui
