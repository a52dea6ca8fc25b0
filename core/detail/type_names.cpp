#include "core/detail/type_names.h"

#include <array>

#include "core/binary_serializer.h"
#include "engine/reflect/registry.h"

namespace velmora::detail {

namespace {

// The text between `open` and the closing ">" when `name` is "<open>...>", else empty.
std::string_view Inside(std::string_view name, std::string_view open) {
    if (name.size() <= open.size() + 1 || !name.starts_with(open) || !name.ends_with('>')) return {};
    return name.substr(open.size(), name.size() - open.size() - 1);
}

// Where the comma between a dictionary's key and value names is (outside any "<...>"), or npos.
std::size_t TopLevelComma(std::string_view inner) {
    int depth = 0;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == '<') ++depth;
        if (inner[i] == '>') --depth;
        if (inner[i] == ',' && depth == 0) return i;
    }
    return std::string_view::npos;
}

}  // namespace

TypeNameVerdict JudgeTypeName(std::string_view name) {
    if (const engine::Type* type = engine::Registry::Find(name)) {
        if (IsSerializable(*type)) return {};
        return {TypeNameVerdict::kNotSerializable, name};
    }
    // Names are at most SerializationLimits::kMaxTypeName bytes, so this recursion stays shallow.
    if (name.size() > 2 && name.ends_with("[]")) return JudgeTypeName(name.substr(0, name.size() - 2));
    for (std::string_view open : std::array<std::string_view, 2>{"List<", "Nullable<"}) {
        const std::string_view element = Inside(name, open);
        if (!element.empty()) return JudgeTypeName(element);
    }
    const std::string_view entries = Inside(name, "Dictionary<");
    const std::size_t comma = TopLevelComma(entries);
    if (comma != std::string_view::npos && comma > 0 && comma + 1 < entries.size()) {
        const TypeNameVerdict key = JudgeTypeName(entries.substr(0, comma));
        if (key.kind != TypeNameVerdict::kSerializable) return key;
        return JudgeTypeName(entries.substr(comma + 1));
    }
    return {TypeNameVerdict::kUnknown, name};
}

}  // namespace velmora::detail
