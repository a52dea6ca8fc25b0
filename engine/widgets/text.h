#pragma once
// A text widget: a line or block of text laid out in its rectangle transform.

#include <cstdint>
#include <string>

#include "engine/render/text_mesh.h"
#include "engine/widgets/graphic.h"

namespace engine {

// What a text does with lines wider than its rectangle.
enum class HorizontalWrapMode : int32_t {
    Wrap,      // break them at spaces (inside a word only when it alone is too wide)
    Overflow,  // let them run past the rectangle's sides
};

// What a text does with lines below its rectangle.
enum class VerticalWrapMode : int32_t {
    Truncate,  // leave out every line that does not wholly fit the rectangle's height
    Overflow,  // draw them past the rectangle's top or bottom
};

class Text : public Graphic {
public:
    Text() { color = Color(0.2f, 0.2f, 0.2f, 1.0f); }

    std::string text;  // UTF-8; "\n" starts a new line
    int fontSize = 14;  // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    // Where the block of lines sits in its rectangle, and each line in its width.
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
};

void RegisterWidgetTypes();

}  // namespace engine
