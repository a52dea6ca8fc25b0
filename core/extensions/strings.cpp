#include "core/extensions/strings.h"

namespace velmora::UtilityExtensions {

std::string Without(std::string_view s, std::string_view remThis) {
    std::string out(s);
    if (auto at = out.find(remThis); at != std::string::npos) out.erase(at, remThis.size());
    return out;
}

}  // namespace velmora::UtilityExtensions
