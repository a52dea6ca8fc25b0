#pragma once
// The look of one kind of immediate-mode control: a plain value, copied freely
// (`GUIStyle mine = GUI::skin->GetStyle("box"); mine.fontSize = 20;`).

#include <string>

#include "engine/math/color.h"

namespace engine {

// Space inside a control's edges, pixels.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

struct GUIStyle {
    std::string name;
    Color textColor{0.9f, 0.9f, 0.9f, 1.0f};
    Color backgroundColor{0.0f, 0.0f, 0.0f, 0.0f};  // alpha 0: no background drawn
    int fontSize = 0;                              // pixels; 0 keeps the GUI font's size
    RectOffset padding;                            // between the edges and the text
    float fixedWidth = 0.0f;                       // pixels; 0 sizes the control by its content
    float fixedHeight = 0.0f;
    bool stretchWidth = false;                     // takes the width left in its row or area
    bool stretchHeight = false;                    // takes the height left in its area

    GUIStyle() = default;
    explicit GUIStyle(std::string styleName) : name(std::move(styleName)) {}
    friend bool operator==(const GUIStyle&, const GUIStyle&) = default;
};

}  // namespace engine
