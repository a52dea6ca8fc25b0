#pragma once
// What a control shows: a text, an optional image drawn before it and a tooltip shown
// while the pointer rests on the control.

#include <string>

namespace engine {
class Texture;
}

namespace engine::gui {

struct Content {
    std::string text;
    const Texture* image = nullptr;  // not owned; drawn to the left of the text, fitted to the control's height
    std::string tooltip;

    Content() = default;
    Content(std::string t) : text(std::move(t)) {}  // NOLINT: a text converts to its content
    Content(const char* t) : text(t) {}             // NOLINT
    Content(std::string t, std::string tip) : text(std::move(t)), tooltip(std::move(tip)) {}
    Content(const Texture* i, std::string tip) : image(i), tooltip(std::move(tip)) {}

    // No text, image or tooltip.
    static const Content& None() {
        static const Content none;
        return none;
    }
};

}  // namespace engine::gui
