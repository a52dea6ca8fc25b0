#include "engine/core/message_name.h"

#include <functional>
#include <unordered_map>

namespace engine {
namespace {

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The interned texts; map nodes keep their keys in place, so the texts stay put.
std::unordered_map<std::string, uint32_t, TextHash, std::equal_to<>>& Names() {
    static auto* names = new std::unordered_map<std::string, uint32_t, TextHash, std::equal_to<>>();
    return *names;
}

}  // namespace

MessageName::MessageName(std::string_view text) {
    auto& names = Names();
    auto it = names.find(text);
    if (it == names.end()) it = names.emplace(std::string(text), static_cast<uint32_t>(names.size())).first;
    id_ = it->second;
    text_ = &it->first;
}

uint32_t MessageName::Count() { return static_cast<uint32_t>(Names().size()); }

}  // namespace engine
