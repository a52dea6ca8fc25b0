#pragma once
// A text widget: a line or block of text laid out in its rectangle transform.

#include <string>

#include "engine/render/text_mesh.h"
#include "engine/widgets/graphic.h"

namespace engine {

class Text : public Graphic {
public:
    Text() { color = Color(0.2f, 0.2f, 0.2f, 1.0f); }

    std::string text;
    int fontSize = 14;  // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    // Where the text sits in its rectangle.
    TextAnchor alignment = TextAnchor::UpperLeft;
};

void RegisterWidgetTypes();

}  // namespace engine
