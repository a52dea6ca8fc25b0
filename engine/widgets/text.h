#pragma once
// A text widget: a line or block of text laid out in its rectangle transform.

#include <string>

#include "engine/widgets/graphic.h"

namespace engine {

class Text : public Graphic {
public:
    enum class Alignment : int32_t { Left = 0, Center = 1, Right = 2 };

    Text() { color = Color(0.2f, 0.2f, 0.2f, 1.0f); }

    std::string text;
    int fontSize = 14;  // canvas units
    bool bold = false;
    Alignment alignment = Alignment::Left;
};

void RegisterWidgetTypes();

}  // namespace engine
