#pragma once
// Message text from pieces, for the object serialiser's errors.

#include <string>
#include <string_view>
#include <type_traits>

namespace velmora::detail {

// Text as it is, integers in decimal. Failures are built out of the hot paths' way (in
// functions of their own), so that those keep small frames.
template<class Part>
void AppendPart(std::string& text, const Part& part) {
    if constexpr (std::is_integral_v<Part>) {
        text += std::to_string(part);
    } else {
        text += std::string_view(part);
    }
}

template<class... Parts>
std::string Concat(const Parts&... parts) {
    std::string text;
    (AppendPart(text, parts), ...);
    return text;
}

}  // namespace velmora::detail
