#pragma once
// Whether a text, an image or a sprite of a scene is seen by the player, and if not, why:
// its object active in the whole hierarchy, the component enabled, its rectangle inside the
// screen, its colour not fully transparent, and its pixels in the frame (the picture with it
// against the same picture with it switched off). ShippedMatch::Seen fills one in.

#include <ostream>
#include <string>

namespace engine::testing {

struct Sight {
    std::string what;  // the object's name
    bool activeInHierarchy = false;
    bool enabled = false;
    bool onScreen = false;
    bool opaque = false;  // its drawn colour's alpha is above zero
    int drawnPixels = 0;  // pixels of its rectangle that it changes in the frame
    int strayPixels = 0;  // pixels outside its rectangle that it changes

    bool Visible() const { return activeInHierarchy && enabled && onScreen && opaque && drawnPixels > 0; }
    explicit operator bool() const { return Visible(); }
    // "'Runs' is not active in the hierarchy, not on the screen" or "'Runs' is seen (812 pixels)".
    std::string Why() const {
        std::string not_;
        auto add = [&](bool ok, const char* what) {
            if (!ok) not_ += std::string(not_.empty() ? "" : ", ") + what;
        };
        add(activeInHierarchy, "not active in the hierarchy");
        add(enabled, "not enabled");
        add(onScreen, "not on the screen");
        add(opaque, "fully transparent");
        add(drawnPixels > 0, "not drawn");
        if (not_.empty()) return "'" + what + "' is seen (" + std::to_string(drawnPixels) + " pixels)";
        return "'" + what + "' is " + not_;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Sight& sight) { return out << sight.Why(); }

}  // namespace engine::testing
