#pragma once
// Objects in the preference store and objects as text.
//
// The text form of an object is the binary object serialiser's bytes (core/binary_serializer.h)
// in standard Base64. Preference storage walks the public fields of the object's runtime type
// (instance fields, inherited ones included, and the type's own static fields) and writes one
// entry per field under "prefix.field", nested objects marked
// SerializeIndividualFieldsToPlayerPrefsAttribute under "prefix.field.inner", and so on:
//
//     empty reference or optional        -> string entry ""
//     field marked Scramble..., serialisable type -> string entry, the text form
//     Int32 -> int entry;  bool -> int entry 1/0;  Single -> float entry;  string -> string entry
//     field marked SerializeIndividualFields...  -> the nested object's own entries
//     other serialisable type                    -> string entry, the text form
//     anything else -> no entry, warning "<field> not serialized"
//
// A type marked ScrambleWhenSerializingToPlayerPrefsAttribute is stored whole as one text
// entry under the prefix itself. Const fields are left out.

#include <string>
#include <string_view>
#include <type_traits>

#include "core/binary_serializer.h"
#include "core/serialization_attributes.h"
#include "engine/base/errors.h"
#include "engine/reflect/registry.h"

namespace velmora::UtilityExtensions {

namespace detail {
// InvalidOperation "<type> is not serializable" unless IsSerializable(type).
void RequireSerializable(const engine::Type& type);
// The text form of `value` (an object of `declared`), without the type check.
std::string ToText(const engine::Type& declared, const void* value);
// Reads the text form into `out`; false (out untouched) when it holds another type.
bool FromText(std::string_view text, const engine::Type& expected, void* out);
// The walks behind SerializeToPlayerPrefs and DeserializeFromPlayerPrefs.
void StoreInPreferences(const engine::Type& declared, const void* value, std::string_view prefix);
void RestoreFromPreferences(const engine::Type& declared, void* value, std::string_view prefix);
}  // namespace detail

// The text form of `serialize`. InvalidOperation "<T> is not serializable" for an
// unserialisable T; SerializationError for an unserialisable object inside the graph.
template<class T>
std::string SerializeToString(const T& serialize) {
    detail::RequireSerializable(engine::TypeOf<T>());
    return detail::ToText(engine::TypeOf<T>(), &serialize);
}

// The object held by the text form `str`; T's default (empty) when it holds another
// serialisable type. InvalidOperation for an unserialisable T; Base64Error or
// SerializationError for bad text (a root of an unknown or unserialisable type included).
template<class T>
T DeserializeToObject(std::string_view str) {
    static_assert(std::is_default_constructible_v<T>, "DeserializeToObject needs a default-constructible type");
    detail::RequireSerializable(engine::TypeOf<T>());
    T result{};
    if (!detail::FromText(str, engine::TypeOf<T>(), &result)) return T{};
    return result;
}

// Stores `o` in the preference store under `prefix` (see the top of this file). NullReference
// for an empty shared pointer; errors of the store and of the serialiser reach the caller.
template<class T>
void SerializeToPlayerPrefs(const T& o, std::string_view prefix) {
    detail::StoreInPreferences(engine::TypeOf<T>(), &o, prefix);
}

// Restores `o` from the entries under `prefix` and returns it: a new object when the type is
// stored whole (`o` itself while that entry is missing), else `o` with the fields that have
// entries updated (for a shared pointer, the object it points to). A missing entry leaves its
// field as it is. NullReference for an empty shared pointer. A damaged text entry (Base64Error,
// SerializationError) reaches the caller; the stored entries stay as they are.
template<class T>
T DeserializeFromPlayerPrefs(T o, std::string_view prefix) {
    detail::RestoreFromPreferences(engine::TypeOf<T>(), &o, prefix);
    return o;
}

}  // namespace velmora::UtilityExtensions
