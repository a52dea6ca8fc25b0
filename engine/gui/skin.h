#pragma once
// A set of named control styles: the built-in ones every control uses by default and the
// skin's custom styles, looked up by name.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/style.h"

namespace engine::gui {

class Skin {
public:
    // A skin with the engine's default look.
    Skin();

    std::string name = "Default";
    Style box;
    Style button;
    Style label;
    Style textField;
    Style textArea;
    Style window;
    Style scrollView;
    std::vector<Style> customStyles;

    // The style of that name, built-in ("box", "button", "label", "textfield", "textarea",
    // "window", "scrollview") or custom, ignoring case; nullptr when there is none.
    const Style* FindStyle(std::string_view styleName) const;
    Style* FindStyle(std::string_view styleName);
    // A copy of the style of that name; a missing name is reported on the log and answers
    // an empty style of that name (drawn like a label).
    Style GetStyle(std::string_view styleName) const;

    // An identity of this skin object, never reused in the process (a copy gets its own),
    // for keeping state per skin.
    uint64_t Id() const { return id_.value; }

private:
    struct Identity {
        Identity() : value(Next()) {}
        Identity(const Identity&) : value(Next()) {}
        Identity& operator=(const Identity&) { return *this; }
        static uint64_t Next();
        uint64_t value;
    };
    Identity id_;
};

}  // namespace engine::gui
