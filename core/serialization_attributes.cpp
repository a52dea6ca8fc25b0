/*
 * Keeps a custom-serialised object's values as name and value pairs in one vector, searched from
 * the front, so entries stay in the order they were added. AddValue keeps names unique and values
 * non-empty. Typed reads go through ConvertedValue, which leaves the missing-name error to
 * GetValue.
 */
#include "core/serialization_attributes.h"

#include <optional>

namespace velmora {

void SerializationInfo::AddValue(std::string_view name, engine::Value value) {
    // Both checks come before the insert, so a refused value leaves entries_ unchanged.
    if (Has(name)) throw SerializationError("A value named '" + std::string(name) + "' was already added");
    if (value.IsEmpty()) throw SerializationError("The value named '" + std::string(name) + "' is empty");
    entries_.emplace_back(std::string(name), std::move(value));
}

bool SerializationInfo::Has(std::string_view name) const {
    for (const auto& entry : entries_)
        if (entry.first == name) return true;
    return false;
}

const engine::Value& SerializationInfo::GetValue(std::string_view name) const {
    for (const auto& entry : entries_)
        if (entry.first == name) return entry.second;
    throw SerializationError("Member '" + std::string(name) + "' was not found");
}

engine::Value SerializationInfo::ConvertedValue(std::string_view name, const engine::Type& type) const {
    const engine::Value& value = GetValue(name);
    std::optional<engine::Value> converted = value.ConvertTo(type);
    if (!converted) {
        throw SerializationError("Member '" + std::string(name) + "' of type " + value.Type()->Name() +
                                 " cannot be read as " + type.Name());
    }
    return std::move(*converted);
}

}  // namespace velmora
