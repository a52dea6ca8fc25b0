#pragma once
// The marks the serialisers read through the type registry's annotations, and the
// custom-serialisation interface.
//
//     Reflect<Options>("Options").TypeAnnotate(SerializableAttribute{})
//         .Field("volume", &Options::volume)
//         .Field("cache", &Options::cache).Annotate(NonSerializedAttribute{})
//         .Field("profile", &Options::profile).Annotate(SerializeIndividualFieldsToPlayerPrefsAttribute{});
//     Reflect<SeriV3>("SeriV3").TypeAnnotate(CustomSerializationAttribute::For<SeriV3>());
//
// Type marks are looked up on the exact type: a derived type is serialisable only when it is
// marked itself.

#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/serialization_error.h"
#include "engine/reflect/registry.h"
#include "engine/reflect/value.h"

namespace velmora {

// On a type: objects of exactly this type may be written by the binary object serialiser.
struct SerializableAttribute {};

// On a field: the binary object serialiser skips it (it keeps its default when read back).
struct NonSerializedAttribute {};

// On a type: preference storage writes the whole object as one text entry under the prefix.
// On a field: the field's value is stored as one text entry, even a number or a string.
struct ScrambleWhenSerializingToPlayerPrefsAttribute {};

// On a field holding a nested object: preference storage writes that object field by field
// under the field's own key.
struct SerializeIndividualFieldsToPlayerPrefsAttribute {};

// The named values a custom-serialised object writes and reads back. A value is any type
// the registry finds by name and the serialiser can write: numbers, bool, strings,
// registered enums and serialisable registered classes.
class SerializationInfo {
public:
    // Adds a value under `name`; SerializationError when the name is taken.
    void AddValue(std::string_view name, engine::Value value);
    // True when a value is stored under `name`.
    bool Has(std::string_view name) const;
    // The value under `name`; SerializationError "Member 'name' was not found" when missing.
    const engine::Value& GetValue(std::string_view name) const;
    // The value under `name` converted to T (numbers convert between kinds); SerializationError
    // when missing or not convertible.
    template<class T>
    T GetValue(std::string_view name) const {
        return ConvertedValue(name, engine::TypeOf<T>()).template As<T>();
    }
    // Every value in the order it was added.
    const std::vector<std::pair<std::string, engine::Value>>& Entries() const { return entries_; }

private:
    engine::Value ConvertedValue(std::string_view name, const engine::Type& type) const;
    std::vector<std::pair<std::string, engine::Value>> entries_;
};

// A type that writes its own named values instead of its fields: it is default-constructible,
// GetObjectData adds its values, SetObjectData restores them on a default-constructed object.
template<class T>
concept CustomSerializable = std::default_initializable<T> && requires(const T& c, T& m, SerializationInfo& out,
                                                                          const SerializationInfo& in) {
    c.GetObjectData(out);
    m.SetObjectData(in);
};

// On a type: the type is serialisable and written through its own GetObjectData/SetObjectData.
struct CustomSerializationAttribute {
    void (*write)(const void* object, SerializationInfo& info) = nullptr;
    void (*read)(void* object, const SerializationInfo& info) = nullptr;

    // The annotation for a CustomSerializable type T.
    template<CustomSerializable T>
    static CustomSerializationAttribute For() {
        return {[](const void* o, SerializationInfo& info) { static_cast<const T*>(o)->GetObjectData(info); },
                [](void* o, const SerializationInfo& info) { static_cast<T*>(o)->SetObjectData(info); }};
    }
};

}  // namespace velmora
