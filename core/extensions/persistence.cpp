/*
 * Saves objects to the preference store and loads them back by walking their fields through the
 * engine's type descriptions, and turns whole objects into Base64 text and back. Store and Restore
 * find the runtime object behind a value, then pass each visited field to StoreField or
 * RestoreField, which call back into them for nested objects with a longer key. Both directions
 * must build the same keys and test the field kinds in the same order, or an entry would be read
 * as a different kind than it was written. Entries and fields are changed one by one, so an
 * exception midway leaves the earlier changes in place.
 */
#include "core/extensions/persistence.h"

#include <memory>

#include "core/base64.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/os/preferences.h"
#include "engine/reflect/value.h"

namespace velmora::UtilityExtensions {

namespace {

using engine::Type;
using engine::TypeKind;

// Nested objects stored field by field go at most this deep (a cycle of such fields stops here).
constexpr int kMaxNesting = 32;

// The object a value of `declared` stands for and its runtime type: the pointee of a shared
// pointer, else the value itself. Null object for an empty pointer.
struct Target {
    // Points to the most derived object, matching `type`, because field addresses are worked out
    // from the two together.
    void* object = nullptr;
    const Type* type = nullptr;
};

Target TargetOf(const Type& declared, const void* value) {
    // Store passes const values and Restore mutable ones through this one function; the storing
    // side only reads through the result.
    void* storage = const_cast<void*>(value);
    if (declared.Kind() == TypeKind::Pointer) {
        const Type& element = *declared.ElementType();
        // The raw pointer returned below does not own the object, so the shared pointer in `value`
        // has to keep it alive during the walk.
        std::shared_ptr<void> pointee = declared.PointerGet(value);
        if (!pointee) return {nullptr, &element};
        const Type& runtime = element.RuntimeType(pointee.get());
        return {element.MostDerived(pointee.get()), &runtime};
    }
    const Type& runtime = declared.RuntimeType(storage);
    return {declared.MostDerived(storage), &runtime};
}

// Other kinds are never empty, so a string without characters still goes through the string
// branch. A handle to a destroyed object counts as empty.
bool IsEmptyValue(const Type& type, const void* value) {
    switch (type.Kind()) {
        case TypeKind::Pointer: return type.PointerGet(value) == nullptr;
        case TypeKind::Optional: return !type.HasValue(value);
        case TypeKind::Handle: return !engine::Object::IsAlive(type.HandleGetId(value));
        default: return false;
    }
}

// Other integer widths, and doubles in IsSingle, fail these tests and are stored in the text form
// if serialisable.
bool IsInt32(const Type& t) { return t.Kind() == TypeKind::Integer && t.Numeric() == engine::NumericCategory::Int32; }
bool IsSingle(const Type& t) { return t.Kind() == TypeKind::Float && t.Numeric() == engine::NumericCategory::Single; }

// The public fields the walk visits: instance fields of the type and its bases, and the
// type's own static fields.
bool IsVisited(const engine::Field& field, const Type& runtime) {
    if (!field.IsPublic() || field.IsReadOnly()) return false;
    // A static field inherited from a base is skipped, while an instance field is taken whichever
    // class declares it.
    return !field.IsStatic() || &field.DeclaringType() == &runtime;
}

// Sets `storage` (an object of `declared`) from the text form; the type's default when the
// text holds another type.
void AssignFromText(const Type& declared, void* storage, std::string_view text) {
    detail::RequireSerializable(declared);
    // Reading goes into a temporary, so if decoding throws, `storage` keeps its old value.
    engine::Value read = engine::Value::Default(declared);
    if (!detail::FromText(text, declared, read.Data())) read = engine::Value::Default(declared);
    declared.CopyAssign(storage, read.Data());
}

void Store(const Type& declared, const void* value, const std::string& prefix, int nesting);
void Restore(const Type& declared, void* value, const std::string& prefix, int nesting);

void StoreField(const engine::Field& field, void* object, const Type& runtime, const std::string& key, int nesting) {
    const Type& type = field.FieldType();
    void* address = field.Address(object, runtime);
    // Tested before everything else because Store throws on an empty pointer, which an empty
    // nested field would otherwise reach.
    if (IsEmptyValue(type, address)) {
        engine::Preferences::SetString(key, "");
    } else if (field.Has<ScrambleWhenSerializingToPlayerPrefsAttribute>() && IsSerializable(type)) {
        // The mark wins over the field's kind: a marked Int32 becomes text, not an int entry. A
        // marked field of an unserialisable type falls through to the branches below.
        engine::Preferences::SetString(key, detail::ToText(type, address));
    } else if (IsInt32(type)) {
        engine::Preferences::SetInt(key, *static_cast<const std::int32_t*>(address));
    } else if (type.Kind() == TypeKind::Bool) {
        engine::Preferences::SetInt(key, *static_cast<const bool*>(address) ? 1 : 0);
    } else if (IsSingle(type)) {
        engine::Preferences::SetFloat(key, *static_cast<const float*>(address));
    } else if (type.Kind() == TypeKind::String) {
        engine::Preferences::SetString(key, *static_cast<const std::string*>(address));
    } else if (field.Has<SerializeIndividualFieldsToPlayerPrefsAttribute>()) {
        // The field's key becomes the prefix of the nested object: with prefix save, field pos and
        // inner field x, the entry is save.pos.x.
        Store(type, address, key, nesting + 1);
    } else if (IsSerializable(type)) {
        engine::Preferences::SetString(key, detail::ToText(type, address));
    } else {
        engine::Log::Warning(field.Name() + " not serialized");
    }
}

void RestoreField(const engine::Field& field, void* object, const Type& runtime, const std::string& key, int nesting) {
    const Type& type = field.FieldType();
    void* address = field.Address(object, runtime);
    // Must match the condition in StoreField, since it decides whether the entry is read as text
    // or by the field's kind.
    const bool scrambled = field.Has<ScrambleWhenSerializingToPlayerPrefsAttribute>() && IsSerializable(type);
    if (scrambled) {
        std::string text = engine::Preferences::GetString(key, "");
        if (!text.empty()) AssignFromText(type, address, text);
    } else if (IsInt32(type)) {
        // The current value serves as the fallback of the getter, here and in the next three
        // branches, which is how a missing entry leaves the field unchanged.
        auto* v = static_cast<std::int32_t*>(address);
        *v = engine::Preferences::GetInt(key, *v);
    } else if (type.Kind() == TypeKind::Bool) {
        // A stored 1 reads as true and any other number as false.
        auto* v = static_cast<bool*>(address);
        *v = engine::Preferences::GetInt(key, *v ? 1 : 0) == 1;
    } else if (IsSingle(type)) {
        auto* v = static_cast<float*>(address);
        *v = engine::Preferences::GetFloat(key, *v);
    } else if (type.Kind() == TypeKind::String) {
        auto* v = static_cast<std::string*>(address);
        *v = engine::Preferences::GetString(key, *v);
    } else if (field.Has<SerializeIndividualFieldsToPlayerPrefsAttribute>()) {
        // Restore fills an existing object and creates none, so an empty field gets a warning here
        // instead of the exception Restore would throw.
        if (IsEmptyValue(type, address)) {
            engine::Log::Warning(field.Name() + " not restored: it holds no object");
        } else {
            Restore(type, address, key, nesting + 1);
        }
    } else if (IsSerializable(type)) {
        // The whole value is assigned from the text, so unlike the branch above this one can also
        // fill an empty pointer.
        std::string text = engine::Preferences::GetString(key, "");
        if (!text.empty()) AssignFromText(type, address, text);
    } else {
        engine::Log::Warning(field.Name() + " not serialized");
    }
}

void RequireNesting(int nesting, const std::string& prefix) {
    // The root has nesting 0, so 32 passes and 33 throws. Without this check an object that
    // reaches itself through marked fields would recurse without end.
    if (nesting > kMaxNesting) {
        throw engine::InvalidOperation("Objects stored field by field nest deeper than " + std::to_string(kMaxNesting) +
                                       " levels at " + prefix);
    }
}

void Store(const Type& declared, const void* value, const std::string& prefix, int nesting) {
    RequireNesting(nesting, prefix);
    Target target = TargetOf(declared, value);
    if (target.object == nullptr) throw engine::NullReference("Cannot store a null " + declared.Name() + " under " + prefix);
    if (target.type->Has<ScrambleWhenSerializingToPlayerPrefsAttribute>(false)) {
        // The mark is looked up on the runtime type, but the check and the text use the declared
        // type, because Restore reads this entry back with the declared type.
        detail::RequireSerializable(declared);
        engine::Preferences::SetString(prefix, detail::ToText(declared, value));
        return;
    }
    for (const engine::Field& field : target.type->Fields()) {
        // Keys contain field names, so after a field is renamed its old entry is no longer read.
        if (IsVisited(field, *target.type)) StoreField(field, target.object, *target.type, prefix + "." + field.Name(), nesting);
    }
}

void Restore(const Type& declared, void* value, const std::string& prefix, int nesting) {
    RequireNesting(nesting, prefix);
    Target target = TargetOf(declared, value);
    if (target.object == nullptr) throw engine::NullReference("Cannot restore a null " + declared.Name() + " from " + prefix);
    if (target.type->Has<ScrambleWhenSerializingToPlayerPrefsAttribute>(false)) {
        std::string text = engine::Preferences::GetString(prefix, "");
        // This assigns to `value`, not to the target object: a shared pointer is itself replaced,
        // and its old object may be gone afterwards, so `target` must not be used after this.
        if (!text.empty()) AssignFromText(declared, value, text);
        return;
    }
    for (const engine::Field& field : target.type->Fields()) {
        // Fields are updated in place, so other holders of a shared object see the changes.
        if (IsVisited(field, *target.type)) RestoreField(field, target.object, *target.type, prefix + "." + field.Name(), nesting);
    }
}

}  // namespace

namespace detail {

void RequireSerializable(const engine::Type& type) {
    if (!IsSerializable(type)) throw engine::InvalidOperation(type.Name() + " is not serializable");
}

std::string ToText(const engine::Type& declared, const void* value) {
    // The bytes are encoded last; FromText undoes the two steps in reverse order.
    return Base64::Encode(BinaryObjectWriter::Write(declared, value));
}

bool FromText(std::string_view text, const engine::Type& expected, void* out) {
    // Decoding finishes before the reader starts, so damaged Base64 throws before `out` is
    // touched.
    return BinaryObjectReader::Read(Base64::Decode(text), expected, out).matched;
}

void StoreInPreferences(const engine::Type& declared, const void* value, std::string_view prefix) {
    Store(declared, value, std::string(prefix), 0);
}

void RestoreFromPreferences(const engine::Type& declared, void* value, std::string_view prefix) {
    // Starts at the same level as storing, so the depth limit is the same in both directions.
    Restore(declared, value, std::string(prefix), 0);
}

}  // namespace detail

}  // namespace velmora::UtilityExtensions
