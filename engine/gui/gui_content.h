#pragma once
// What a control shows: a text, an optional image drawn before it and a tooltip shown
// while the pointer rests on the control.

#include <string>

namespace engine {

class Texture;

struct GUIContent {
    std::string text;
    const Texture* image = nullptr;  // not owned; drawn to the left of the text, fitted to the control's height
    std::string tooltip;

    GUIContent() = default;
    GUIContent(std::string t) : text(std::move(t)) {}  // NOLINT: a text converts to its content
    GUIContent(const char* t) : text(t) {}             // NOLINT
    GUIContent(std::string t, std::string tip) : text(std::move(t)), tooltip(std::move(tip)) {}
    GUIContent(const Texture* i, std::string tip) : image(i), tooltip(std::move(tip)) {}

    // No text, image or tooltip.
    static const GUIContent& None() {
        static const GUIContent none;
        return none;
    }
};

}  // namespace engine
