/*
 * Spells out the parts pushed so far as a path such as "base (object 3).items[2]".
 */
#include "core/detail/location.h"

#include <algorithm>

namespace velmora::detail {

std::string Location::Text() const {
    std::string text = base_;
    if (object_ != SIZE_MAX) text += " (object " + std::to_string(object_) + ")";
    // count_ can exceed kMaxParts, because parts beyond the array are only counted.
    for (std::size_t i = 0; i < std::min(count_, kMaxParts); ++i) {
        const Part& part = parts_[i];
        if (part.name != nullptr) {
            text += '.';
            text += *part.name;
        } else {
            text += '[' + std::to_string(part.index) + ']';
        }
    }
    return text;
}

}  // namespace velmora::detail
