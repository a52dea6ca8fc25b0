#pragma once
// A text widget: a line or block of text laid out in its rectangle transform.

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/render/text_mesh.h"
#include "engine/widgets/drawn_widget.h"

namespace engine {

// What a text does with lines wider than its rectangle.
enum class HorizontalOverflow : int32_t {
    Wrap,      // break them at spaces (inside a word only when it alone is too wide)
    Overflow,  // let them run past the rectangle's sides
};

// What a text does with lines below its rectangle.
enum class VerticalOverflow : int32_t {
    Truncate,  // leave out every line that does not wholly fit the rectangle's height
    Overflow,  // draw them past the rectangle's top or bottom
};

class Text : public DrawnWidget {
public:
    Text() { color = Color(0.2f, 0.2f, 0.2f, 1.0f); }

    std::string text;  // UTF-8; "\n" starts a new line
    int fontSize = 14;  // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    // Where the block of lines sits in its rectangle, and each line in its width.
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;

    // The factor every text is drawn at, for the session (1: its own font size). A text
    // enlarged so that it would spill further out of its rectangle than at its own size
    // is drawn less enlarged, down to its own size.
    static float GlobalScale() { return globalScale_; }
    // Sets the factor; one that is not a positive finite number becomes 1.
    static void SetGlobalScale(float scale) { globalScale_ = std::isfinite(scale) && scale > 0.0f ? scale : 1.0f; }

private:
    static inline float globalScale_ = 1.0f;
};

void RegisterWidgetTypes();

}  // namespace engine
