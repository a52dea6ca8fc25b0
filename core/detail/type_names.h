#pragma once
// What a type name found in object data stands for, for the reader's checks of a root that is
// not of the type it expects.

#include <string_view>

namespace velmora::detail {

struct TypeNameVerdict {
    enum Kind { kSerializable, kUnknown, kNotSerializable };
    Kind kind = kSerializable;
    std::string_view part;  // the name, or the part of it, that is unknown or not serialisable
};

// Registered and built-in names are looked up as they are. The names the registry gives
// containers without registering them ("E[]", "List<E>", "Nullable<E>", "Dictionary<K,V>")
// are judged by the names inside them, as the containers are serialisable when those are.
TypeNameVerdict JudgeTypeName(std::string_view name);

}  // namespace velmora::detail
