// Type: names, lifetime operations, runtime type and casts, creation, enum members and
// annotations. Its container operations are in type_containers.cpp, member lookup in
// type_members.cpp, the members themselves in member.cpp and registration's edits in
// type_editor.cpp.

#include "engine/reflect/type.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/errors.h"
#include "engine/reflect/detail/internal.h"
#include "engine/reflect/registry.h"
#include "engine/reflect/value.h"

namespace engine {

// Most Type operations forward to ops_, a table of function pointers for one C++ type in which
// null means the operation does not exist. The lifetime and enum wrappers turn a missing entry
// into InvalidOperation and a null object into NullReference before calling through. Queries such
// as Equals, CastTo and RuntimeType answer false, null or the type itself instead of throwing.
// Upward casts walk the parallel lists bases_ and upcasts_, while RuntimeType asks the Registry
// for the descriptor of the actual object; AdjustObject combines the two.
std::string_view TypeKindName(TypeKind kind) {
    switch (kind) {
        case TypeKind::Void: return "Void";
        case TypeKind::Bool: return "Bool";
        case TypeKind::Char: return "Char";
        case TypeKind::Integer: return "Integer";
        case TypeKind::Float: return "Float";
        case TypeKind::String: return "String";
        case TypeKind::Enum: return "Enum";
        case TypeKind::Class: return "Class";
        case TypeKind::Array: return "Array";
        case TypeKind::List: return "List";
        case TypeKind::Map: return "Map";
        case TypeKind::Optional: return "Optional";
        case TypeKind::Pointer: return "Pointer";
        case TypeKind::Handle: return "Handle";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::string_view NumericCategoryName(NumericCategory category) {
    switch (category) {
        case NumericCategory::None: return "None";
        case NumericCategory::SByte: return "SByte";
        case NumericCategory::Byte: return "Byte";
        case NumericCategory::Int16: return "Int16";
        case NumericCategory::UInt16: return "UInt16";
        case NumericCategory::Int32: return "Int32";
        case NumericCategory::UInt32: return "UInt32";
        case NumericCategory::Int64: return "Int64";
        case NumericCategory::UInt64: return "UInt64";
        case NumericCategory::Single: return "Single";
        case NumericCategory::Double: return "Double";
    }
    return "None";
}

namespace detail {

// Tries the static type first, then the runtime type. With obj described as base A but really a B,
// and target B, A.CastTo fails because B is not a base of A; the lookup then finds B and casts
// from there.
void* AdjustObject(void* obj, const Type& objType, const Type& target) {
    if (void* self = objType.CastTo(obj, target)) return self;
    if (obj != nullptr && objType.IsPolymorphic()) {
        const Type& runtime = objType.RuntimeType(obj);
        // An unknown runtime type comes back as objType, whose cast has already failed.
        // MostDerived is needed because a base subobject may sit at a different address from the
        // whole object.
        if (&runtime != &objType) return runtime.CastTo(objType.MostDerived(obj), target);
    }
    return nullptr;
}

}  // namespace detail

// ---- Type -------------------------------------------------------------------------------

Type::Type(const detail::TypeOps& ops) : ops_(ops) {}

// Defined here because the header holds unique_ptrs to Field, Property and Method before those
// classes are complete.
Type::~Type() = default;

// A name built from other types is cached and rebuilt once namesVersion has moved on; a registered
// name stays fixed. The returned reference is to that cache, so a later call can change its text.
const std::string& Type::Name() const {
    if (ops_.name != nullptr && !registered_ && nameVersion_ != detail::namesVersion) {
        nameVersion_ = detail::namesVersion;
        name_ = ops_.name();
    }
    return name_;
}

bool Type::IsPrimitive() const {
    return ops_.kind == TypeKind::Integer || ops_.kind == TypeKind::Float || ops_.kind == TypeKind::Bool ||
           ops_.kind == TypeKind::Char;
}

void Type::Require(bool available, std::string_view operation) const {
    if (!available) throw InvalidOperation(std::string(operation) + " is not available for type " + Name());
}

void Type::RequireObject(const void* obj, std::string_view operation) const {
    if (obj == nullptr) throw NullReference(std::string(operation) + " on " + Name() + " was given a null object");
}

void Type::Construct(void* storage) const {
    if (ops_.construct == nullptr) throw InvalidOperation("Type " + Name() + " has no default constructor");
    RequireObject(storage, "Construct");
    ops_.construct(storage);
}

void Type::Destroy(void* obj) const {
    Require(ops_.destroy != nullptr, "Destroy");
    RequireObject(obj, "Destroy");
    ops_.destroy(obj);
}

void Type::CopyConstruct(void* storage, const void* source) const {
    if (ops_.copyConstruct == nullptr) throw InvalidOperation("Type " + Name() + " cannot be copied");
    RequireObject(storage, "CopyConstruct");
    RequireObject(source, "CopyConstruct");
    ops_.copyConstruct(storage, source);
}

void Type::CopyAssign(void* dst, const void* src) const {
    if (ops_.copyAssign == nullptr) throw InvalidOperation("Type " + Name() + " cannot be copied");
    RequireObject(dst, "CopyAssign");
    RequireObject(src, "CopyAssign");
    // Self-assignment is skipped only after the checks, so a type that cannot be copied still
    // throws for it.
    if (dst != src) ops_.copyAssign(dst, src);
}

// Identity is tested first, so two nulls are equal, and so is a NaN compared with itself at one
// address.
bool Type::Equals(const void* a, const void* b) const {
    if (a == b) return true;
    if (a == nullptr || b == nullptr || ops_.equals == nullptr) return false;
    return ops_.equals(a, b);
}
const Type& Type::RuntimeType(const void* obj) const {
    if (!ops_.polymorphic || obj == nullptr) return *this;
    const std::type_info& info = ops_.dynamicType(obj);
    if (info == *ops_.info) return *this;
    // This finds only descriptors already made in this generation, hence the fallback to this
    // type.
    const Type* found = Registry::Find(info);
    return found != nullptr ? *found : *this;
}

void* Type::MostDerived(void* obj) const {
    // Keeps the pointer in step with RuntimeType: when that falls back to this type, the address
    // must stay unadjusted.
    if (&RuntimeType(obj) == this) return obj;
    return ops_.mostDerived(obj);
}

// Depth-first search in base registration order, where the first path that reaches base wins. Each
// step applies upcasts_[i] before recursing, since bases_[i] expects a pointer to its own
// subobject; the two vectors must therefore keep matching indexes.
void* Type::CastTo(void* obj, const Type& base) const {
    if (obj == nullptr) return nullptr;
    if (&base == this) return obj;
    for (std::size_t i = 0; i < bases_.size(); ++i) {
        if (void* cast = bases_[i]->CastTo(upcasts_[i](obj), base)) return cast;
    }
    return nullptr;
}

const void* Type::CastTo(const void* obj, const Type& base) const { return CastTo(const_cast<void*>(obj), base); }

bool Type::CanCreate() const { return !IsAbstract() && ops_.createShared != nullptr; }

std::shared_ptr<void> Type::CreateShared() const {
    if (!CanCreate()) throw InvalidOperation("Cannot create an instance of " + Name());
    return ops_.createShared();
}

void* Type::New() const {
    // CanCreate looks only at createShared, so newDefault needs its own test.
    if (!CanCreate() || ops_.newDefault == nullptr) throw InvalidOperation("Cannot create an instance of " + Name());
    return ops_.newDefault();
}

void Type::Delete(void* obj) const {
    Require(ops_.deleteObject != nullptr, "Delete");
    // Null is ignored as with delete, but a type lacking the operation has already thrown.
    if (obj != nullptr) ops_.deleteObject(obj);
}

// Follows registered bases only, so a C++ base that was never added gives false.
bool Type::IsAssignableTo(const Type& other) const {
    if (&other == this) return true;
    return std::any_of(bases_.begin(), bases_.end(), [&](const Type* base) { return base->IsAssignableTo(other); });
}

// If two names share a value, the first registered wins: with A = 1 and B = 1, EnumName(1) gives
// "A".
std::optional<std::string> Type::EnumName(std::int64_t value) const {
    for (const EnumMember& m : enumMembers_) {
        if (m.value == value) return m.name;
    }
    return std::nullopt;
}

std::optional<std::int64_t> Type::EnumValue(std::string_view name) const {
    for (const EnumMember& m : enumMembers_) {
        if (m.name == name) return m.value;
    }
    return std::nullopt;
}

std::int64_t Type::EnumToInt64(const void* obj) const {
    Require(ops_.enumGet != nullptr, "EnumToInt64");
    RequireObject(obj, "EnumToInt64");
    return ops_.enumGet(obj);
}

void Type::EnumFromInt64(void* obj, std::int64_t value) const {
    Require(ops_.enumSet != nullptr, "EnumFromInt64");
    RequireObject(obj, "EnumFromInt64");
    ops_.enumSet(obj, value);
}

const void* Type::FindAnnotation(const std::type_info& info, bool inherited) const {
    for (const Value& a : annotations_) {
        // The type must match exactly, as Annotation<A>() casts the result to A without a further
        // check.
        if (a.Type()->TypeInfo() == info) return a.Data();
    }
    if (inherited) {
        // Own annotations are searched before this, so a derived type's annotation overrides one
        // of the same type on a base.
        for (const Type* base : bases_) {
            if (const void* found = base->FindAnnotation(info, true)) return found;
        }
    }
    return nullptr;
}

}  // namespace engine
