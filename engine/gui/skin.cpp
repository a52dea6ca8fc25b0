/*
 * Builds the default look of the GUI's controls and finds styles by name. The constructor fills
 * the built-in styles and then gives the button its state looks. Both FindStyle overloads share
 * one search, and GetStyle turns its result into a copy, logging an error and using a bare style
 * when nothing matches.
 */
#include "engine/gui/skin.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "engine/base/log.h"

namespace engine::gui {
namespace {

// The four-iterator form of std::equal also compares lengths, so "box" does not match "boxes". The
// casts matter because tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

Style Make(const char* name, Color background, Insets padding) {
    Style s(name);
    s.backgroundColor = background;
    s.padding = padding;
    return s;
}

}  // namespace

Skin::Skin()
    : box(Make("box", {0.16f, 0.18f, 0.22f, 0.85f}, {6, 6, 4, 4})),
      button(Make("button", {0.26f, 0.45f, 0.72f, 1.0f}, {6, 6, 3, 3})),
      label(Make("label", {0, 0, 0, 0}, {2, 2, 2, 2})),
      textField(Make("textfield", {0.12f, 0.14f, 0.18f, 1.0f}, {4, 4, 3, 3})),
      textArea(Make("textarea", {0.12f, 0.14f, 0.18f, 1.0f}, {4, 4, 3, 3})),
      window(Make("window", {0.08f, 0.09f, 0.11f, 0.94f}, {8, 8, 8, 8})),
      scrollView(Make("scrollview", {0, 0, 0, 0}, {0, 0, 0, 0})) {
    // The button's looks: lighter under the pointer, lighter still pressed; a button that
    // is switched on is a warmer blue.
    const Color text = button.textColor;
    // A state replaces both colours, so the text colour is repeated in each; left out, its alpha
    // of 0 would make the text invisible.
    button.hover = {text, {0.33f, 0.53f, 0.80f, 1.0f}};
    button.active = {text, {0.42f, 0.62f, 0.88f, 1.0f}};
    button.onNormal = {text, {0.20f, 0.32f, 0.52f, 1.0f}};
    button.onHover = {text, {0.26f, 0.40f, 0.62f, 1.0f}};
    button.onActive = {text, {0.42f, 0.62f, 0.88f, 1.0f}};
    button.alignment = TextAnchor::MiddleCenter;
    button.margin = {4, 4, 4, 4};
    box.alignment = TextAnchor::MiddleCenter;
}

// Counting starts at 1, so 0 is never a skin's id at the start of a program. The atomic keeps ids
// distinct when skins are made on several threads.
uint64_t Skin::Identity::Next() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Built-in styles come first, so they hide a custom style of the same name; among custom
// duplicates the first wins. A pointer into customStyles lasts only until that vector reallocates.
const Style* Skin::FindStyle(std::string_view styleName) const {
    for (const Style* s : {&box, &button, &label, &textField, &textArea, &window, &scrollView})
        if (SameName(s->name, styleName)) return s;
    for (const Style& s : customStyles)
        if (SameName(s.name, styleName)) return &s;
    return nullptr;
}

Style* Skin::FindStyle(std::string_view styleName) {
    // The cast to const picks the other overload; without it this function would call itself
    // forever.
    return const_cast<Style*>(static_cast<const Skin&>(*this).FindStyle(styleName));
}

Style Skin::GetStyle(std::string_view styleName) const {
    if (const Style* s = FindStyle(styleName)) return *s;
    Log::Error("GUI: the skin '" + name + "' has no style named '" + std::string(styleName) + "'");
    return Style(std::string(styleName));
}

}  // namespace engine::gui
