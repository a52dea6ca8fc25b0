#pragma once
// A text widget: a line or block of text laid out in its rectangle transform.

#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine {

class Text : public Behaviour {
public:
    Text() { SkipFrameHooks(); }

    std::string text;
    Color color{0.2f, 0.2f, 0.2f, 1.0f};
    int fontSize = 14;  // pixels
};

void RegisterWidgetTypes();

}  // namespace engine
