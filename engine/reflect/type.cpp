/*
 * Implements the run-time type descriptors: type-erased operations on raw objects, base-class
 * casts, member lookup and invocation, and the editor functions that fill a descriptor during
 * registration. A Type forwards storage operations to the function table in ops_, checking first
 * that the entry exists and then that the object is not null. Field, Property and Method first
 * turn the caller's object into one of their declaring type, through MemberObject and
 * detail::AdjustObject, and then call the stored function. TypeEditor adds bases and members and
 * raises detail::memberVersion, which tells each Type to rebuild its cached member lists on the
 * next query.
 */
#include "engine/reflect/type.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/errors.h"
#include "engine/reflect/detail/internal.h"
#include "engine/reflect/registry.h"
#include "engine/reflect/value.h"

namespace engine {

namespace {

// The empty case is tested first because the other branch reads the name through the value's type.
std::string DescribeValue(const Value& value) { return value.IsEmpty() ? "an empty value" : value.Type()->Name(); }

// Same parameter types and, for generic methods, the same type arguments: such a method hides
// (or clashes with) the other.
bool SameParameters(const Method& a, const Method& b) {
    // Comparing descriptor pointers is enough because a C++ type has one descriptor. With type
    // arguments included, two instantiations that take the same parameters but differ in type
    // argument can coexist under one name.
    return a.ParameterTypes() == b.ParameterTypes() && a.TypeArguments() == b.TypeArguments();
}

// Accepts null entries because MakeGeneric passes the caller's list here to build its error text;
// a list of Int32 and null gives "<Int32, null>".
std::string TypeArgumentList(std::span<const Type* const> types) {
    std::string text = "<";
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (i > 0) text += ", ";
        text += types[i] != nullptr ? types[i]->Name() : std::string("null");
    }
    return text + ">";
}

// Copies value into dst, an object of type: the exact type, or anything for a Value slot.
void AssignTo(const Type& type, void* dst, const Value& value, std::string_view what, const std::string& name) {
    // A Value slot stores the whole Value, so this must come before the exact-type test, which
    // would reject nearly any content for such a slot.
    if (&type == &TypeOf<Value>()) {
        *static_cast<Value*>(dst) = value;
        return;
    }
    // There is no conversion here: an Int32 value is refused by an Int64 slot. Callers that want
    // one convert beforehand.
    if (value.Type() != &type) {
        throw InvalidCast("Cannot assign " + DescribeValue(value) + " to " + std::string(what) + " " + name + " of type " +
                          type.Name());
    }
    type.CopyAssign(dst, value.Data());
}

// The object of a member's declaring type within obj, or the error naming the member.
void* MemberObject(const Member& member, void* obj, const Type& objType, std::string_view action) {
    // The declaring type, not objType, is the target, because the stored accessors expect a
    // pointer to the class that registered the member. For an inherited member the two can be
    // different addresses.
    const Type& declaring = member.DeclaringType();
    if (obj == nullptr) {
        throw NullReference("Cannot " + std::string(action) + " " + member.Name() + " of " + declaring.Name() +
                            " on a null object");
    }
    void* self = detail::AdjustObject(obj, objType, declaring);
    if (self == nullptr) {
        throw InvalidCast("Cannot " + std::string(action) + " " + member.Name() + " of " + declaring.Name() +
                          " on an object of type " + objType.Name());
    }
    return self;
}

// Returns the first member, in registration order, that has the name and passes accept. A member
// with the right name that accept refuses does not end the search.
template<class M, class Pred>
const M* FindOwn(const std::vector<const M*>& members, std::string_view name, Pred&& accept) {
    for (const M* m : members) {
        if (m->Name() == name && accept(*m)) return m;
    }
    return nullptr;
}

}  // namespace

// The switch has no default, so a compiler can warn when a new kind is left out. The return after
// it serves values outside the enumeration.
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
    return "Unknown";
}

// A value outside the enumeration reads the same as NumericCategory::None.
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

// Tries the static type first, which needs no registry lookup. If that fails, a polymorphic object
// gets a second chance from its run-time type: a Base pointer to a Derived object can then reach a
// member declared in Derived. Returns null when neither route leads to target, and also for a null
// obj.
void* AdjustObject(void* obj, const Type& objType, const Type& target) {
    if (void* self = objType.CastTo(obj, target)) return self;
    if (obj != nullptr && objType.IsPolymorphic()) {
        const Type& runtime = objType.RuntimeType(obj);
        // The pointer has to be moved to the start of the most-derived object first, because
        // runtime's upcasts expect an object of that type. If both descriptors are the same, the
        // first attempt has already given the answer.
        if (&runtime != &objType) return runtime.CastTo(objType.MostDerived(obj), target);
    }
    return nullptr;
}

}  // namespace detail

// ---- Type -------------------------------------------------------------------------------

Type::Type(const detail::TypeOps& ops) : ops_(ops) {}

// Defined here, where Field, Property, Method and Value are complete; the header only declares
// them ahead of Type, and destroying the stores needs their full definitions.
Type::~Type() = default;

const std::string& Type::Name() const {
    // Names composed from other types are rebuilt when detail::namesVersion has moved on, so a
    // container's name follows a change to its element's name. A registered type keeps name_ as it
    // is. This const method may therefore rewrite the string that an earlier call returned by
    // reference.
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

// Operations check availability before the object, so an unsupported operation on a null object
// raises InvalidOperation, not NullReference.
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

// Both pointers must refer to live objects of this type; unlike CopyConstruct, this replaces an
// existing value.
void Type::CopyAssign(void* dst, const void* src) const {
    if (ops_.copyAssign == nullptr) throw InvalidOperation("Type " + Name() + " cannot be copied");
    RequireObject(dst, "CopyAssign");
    RequireObject(src, "CopyAssign");
    // Assigning an object to itself is skipped, so the type's own operator is not run for it.
    if (dst != src) ops_.copyAssign(dst, src);
}

bool Type::Equals(const void* a, const void* b) const {
    // Identity is decided before anything else: two null pointers are equal, and an object equals
    // itself even if its type has no equals function or is a floating-point NaN.
    if (a == b) return true;
    if (a == nullptr || b == nullptr || ops_.equals == nullptr) return false;
    return ops_.equals(a, b);
}

const Type* Type::ElementType() const { return ops_.element != nullptr ? &ops_.element() : nullptr; }

const Type* Type::KeyType() const { return ops_.key != nullptr ? &ops_.key() : nullptr; }

std::size_t Type::Count(const void* obj) const {
    Require(ops_.count != nullptr, "Count");
    RequireObject(obj, "Count");
    return ops_.count(obj);
}

void* Type::ElementAt(void* obj, std::size_t index) const {
    Require(ops_.elementAt != nullptr, "ElementAt");
    // Count also rejects a null obj, so no separate check is needed here. With a count of 3, index
    // 2 is the last one accepted and index 3 throws.
    const std::size_t count = Count(obj);
    if (index >= count) {
        throw IndexOutOfRange("Index " + std::to_string(index) + " is out of range for " + Name() + " with " +
                              std::to_string(count) + " element(s)");
    }
    return ops_.elementAt(obj, index);
}

const void* Type::ElementAt(const void* obj, std::size_t index) const {
    // The cast selects the non-const overload, since the table has a single elementAt entry; the
    // result becomes const again on return.
    return ElementAt(const_cast<void*>(obj), index);
}

void Type::Resize(void* obj, std::size_t count) const {
    Require(ops_.resize != nullptr, "Resize");
    RequireObject(obj, "Resize");
    ops_.resize(obj, count);
}

void Type::Clear(void* obj) const {
    Require(ops_.clear != nullptr, "Clear");
    RequireObject(obj, "Clear");
    ops_.clear(obj);
}

void Type::ForEachEntry(void* map, const std::function<void(const void* key, void* value)>& fn) const {
    Require(ops_.forEachEntry != nullptr, "ForEachEntry");
    RequireObject(map, "ForEachEntry");
    ops_.forEachEntry(map, fn);
}

void Type::Insert(void* map, const void* key, const void* value) const {
    Require(ops_.insert != nullptr, "Insert");
    RequireObject(map, "Insert");
    RequireObject(key, "Insert");
    RequireObject(value, "Insert");
    ops_.insert(map, key, value);
}

bool Type::HasValue(const void* obj) const {
    Require(ops_.hasValue != nullptr, "HasValue");
    RequireObject(obj, "HasValue");
    return ops_.hasValue(obj);
}

void* Type::ValuePtr(void* obj) const {
    Require(ops_.valuePtr != nullptr, "ValuePtr");
    RequireObject(obj, "ValuePtr");
    return ops_.valuePtr(obj);
}

void* Type::Emplace(void* obj) const {
    Require(ops_.emplace != nullptr, "Emplace");
    RequireObject(obj, "Emplace");
    return ops_.emplace(obj);
}

void Type::Reset(void* obj) const {
    Require(ops_.reset != nullptr, "Reset");
    RequireObject(obj, "Reset");
    ops_.reset(obj);
}

std::shared_ptr<void> Type::PointerGet(const void* storage) const {
    Require(ops_.pointerGet != nullptr, "PointerGet");
    RequireObject(storage, "PointerGet");
    return ops_.pointerGet(storage);
}

void Type::PointerSet(void* storage, std::shared_ptr<void> obj, const Type& objType) const {
    Require(ops_.pointerStore != nullptr, "PointerSet");
    RequireObject(storage, "PointerSet");
    // A null reference can be stored whatever objType says, since there is no object to convert.
    if (obj == nullptr) {
        ops_.pointerStore(storage, nullptr, nullptr);
        return;
    }
    const Type& element = *ElementType();
    // The adjusted address is computed before obj is moved from. The store receives both: obj
    // keeps the whole object alive, while target is the address seen as the element type, which
    // may differ from obj.get().
    void* target = detail::AdjustObject(obj.get(), objType, element);
    if (target == nullptr) throw InvalidCast("Cannot store " + objType.Name() + " in a reference to " + element.Name());
    ops_.pointerStore(storage, std::move(obj), target);
}

std::uint64_t Type::HandleGetId(const void* obj) const {
    Require(ops_.handleGetId != nullptr, "HandleGetId");
    RequireObject(obj, "HandleGetId");
    return ops_.handleGetId(obj);
}

void Type::HandleSetId(void* obj, std::uint64_t id) const {
    Require(ops_.handleSetId != nullptr, "HandleSetId");
    RequireObject(obj, "HandleSetId");
    ops_.handleSetId(obj, id);
}

// Falls back to this descriptor when the object is null, the class is not polymorphic, or the
// registry does not know the dynamic type. The result is thus a usable descriptor, but not
// necessarily the exact class of the object.
const Type& Type::RuntimeType(const void* obj) const {
    if (!ops_.polymorphic || obj == nullptr) return *this;
    const std::type_info& info = ops_.dynamicType(obj);
    if (info == *ops_.info) return *this;
    const Type* found = Registry::Find(info);
    return found != nullptr ? *found : *this;
}

void* Type::MostDerived(void* obj) const {
    // Keeps pointer and descriptor in step: when RuntimeType falls back to this type, the address
    // must stay unchanged too. This test also keeps null objects and non-polymorphic types away
    // from mostDerived.
    if (&RuntimeType(obj) == this) return obj;
    return ops_.mostDerived(obj);
}

// Walks the bases depth first and applies one upcast per level, because a base subobject need not
// start at the object's own address. If B lies 16 bytes into C, casting a C at 0x1000 to B yields
// 0x1010. When base can be reached by several paths, the first in registration order wins.
void* Type::CastTo(void* obj, const Type& base) const {
    if (obj == nullptr) return nullptr;
    if (&base == this) return obj;
    for (std::size_t i = 0; i < bases_.size(); ++i) {
        // bases_ and upcasts_ are parallel: entry i of one belongs to entry i of the other.
        if (void* cast = bases_[i]->CastTo(upcasts_[i](obj), base)) return cast;
    }
    return nullptr;
}

const void* Type::CastTo(const void* obj, const Type& base) const { return CastTo(const_cast<void*>(obj), base); }

// IsAbstract covers types marked abstract during registration as well, so a class that C++ could
// construct may still be refused.
bool Type::CanCreate() const { return !IsAbstract() && ops_.createShared != nullptr; }

std::shared_ptr<void> Type::CreateShared() const {
    if (!CanCreate()) throw InvalidOperation("Cannot create an instance of " + Name());
    return ops_.createShared();
}

void* Type::New() const {
    if (!CanCreate() || ops_.newDefault == nullptr) throw InvalidOperation("Cannot create an instance of " + Name());
    return ops_.newDefault();
}

void Type::Delete(void* obj) const {
    Require(ops_.deleteObject != nullptr, "Delete");
    // Deleting null does nothing, as with the delete operator, but the type must support deletion
    // even then.
    if (obj != nullptr) ops_.deleteObject(obj);
}

// Follows the same base graph as CastTo but needs no object, so it judges the static types alone.
bool Type::IsAssignableTo(const Type& other) const {
    if (&other == this) return true;
    return std::any_of(bases_.begin(), bases_.end(), [&](const Type* base) { return base->IsAssignableTo(other); });
}

void Type::RefreshMembers() const {
    // The lists stay in use while no base or member has been added to any type. The version is
    // global, so a change in a base class also refreshes the classes derived from it.
    if (cache_.version == detail::memberVersion) return;
    MemberCache cache;
    for (const Type* base : bases_) {
        // Calling Fields() on the base refreshes its cache first, so the recursion reaches the top
        // of the hierarchy. The span refers to the base's cache, not to the temporary list. Fields
        // are not hidden: a base field stays listed beside a derived one of the same name.
        for (const Field* f : base->Fields().Pointers()) cache.fields.push_back(f);
        for (const Property* p : base->Properties().Pointers()) {
            // Any own property of the same name replaces the inherited one, whatever its type or
            // access.
            if (FindOwn(ownProperties_, p->Name(), [](const Property&) { return true; }) == nullptr) {
                cache.properties.push_back(p);
            }
        }
        for (const Method* m : base->Methods().Pointers()) {
            // Hiding goes by parameter list, not by name alone: an own Move(Int32) hides the
            // base's Move(Int32) but leaves Move(Single) listed.
            const bool hidden = std::any_of(ownMethods_.begin(), ownMethods_.end(), [&](const Method* own) {
                return own->Name() == m->Name() && SameParameters(*own, *m);
            });
            if (!hidden) cache.methods.push_back(m);
        }
    }
    cache.fields.insert(cache.fields.end(), ownFields_.begin(), ownFields_.end());
    cache.properties.insert(cache.properties.end(), ownProperties_.begin(), ownProperties_.end());
    cache.methods.insert(cache.methods.end(), ownMethods_.begin(), ownMethods_.end());
    cache.version = detail::memberVersion;
    // The new lists replace the old ones only once complete, so an exception while building leaves
    // the cache as it was. The replacement ends the validity of MemberList objects handed out
    // earlier, since they are views into these vectors.
    cache_ = std::move(cache);
}

MemberList<Field> Type::Fields() const {
    RefreshMembers();
    return MemberList<Field>(cache_.fields);
}

MemberList<Property> Type::Properties() const {
    RefreshMembers();
    return MemberList<Property>(cache_.properties);
}

MemberList<Method> Type::Methods() const {
    RefreshMembers();
    return MemberList<Method>(cache_.methods);
}

const Field* Type::FindField(std::string_view name) const { return FindField(name, MemberFilter{true, true, true, true}); }

const Field* Type::FindField(std::string_view name, const MemberFilter& filter) const {
    // The nearest declaration wins: own fields come first, then each base with everything above
    // it. An own field that the filter refuses does not stop the search from returning a base
    // field of the same name.
    if (const Field* own = FindOwn(ownFields_, name, [&](const Field& f) { return f.Matches(filter); })) return own;
    for (const Type* base : bases_) {
        if (const Field* f = base->FindField(name, filter)) return f;
    }
    return nullptr;
}

const Property* Type::FindProperty(std::string_view name) const {
    return FindProperty(name, MemberFilter{true, true, true, true});
}

const Property* Type::FindProperty(std::string_view name, const MemberFilter& filter) const {
    if (const Property* own = FindOwn(ownProperties_, name, [&](const Property& p) { return p.Matches(filter); })) {
        return own;
    }
    for (const Type* base : bases_) {
        if (const Property* p = base->FindProperty(name, filter)) return p;
    }
    return nullptr;
}

std::vector<const Method*> Type::FindMethods(std::string_view name) const {
    return FindMethods(name, MemberFilter{true, true, true, true});
}

// Own overloads come first in registration order, followed by those of each base that are not
// hidden.
std::vector<const Method*> Type::FindMethods(std::string_view name, const MemberFilter& filter) const {
    std::vector<const Method*> found;
    for (const Method* m : ownMethods_) {
        if (m->Name() == name && m->Matches(filter)) found.push_back(m);
    }
    for (const Type* base : bases_) {
        for (const Method* m : base->FindMethods(name, filter)) {
            // The own methods are compared without the filter, so one that the filter refuses
            // still hides its base version. If a class redeclares a public Run() as non-public, a
            // search for public methods finds neither.
            const bool hidden = std::any_of(ownMethods_.begin(), ownMethods_.end(), [&](const Method* own) {
                return own->Name() == name && SameParameters(*own, *m);
            });
            if (!hidden) found.push_back(m);
        }
    }
    return found;
}

// Gives the same first match as an unfiltered FindMethods without building the vector. Among own
// overloads, the one registered first is returned.
const Method* Type::FindMethod(std::string_view name) const {
    if (const Method* own = FindOwn(ownMethods_, name, [](const Method&) { return true; })) return own;
    for (const Type* base : bases_) {
        if (const Method* m = base->FindMethod(name)) return m;
    }
    return nullptr;
}

const Method* Type::FindMethod(std::string_view name, const MemberFilter& filter) const {
    // Goes through FindMethods so that the hiding rules apply to the filtered result as well.
    const std::vector<const Method*> found = FindMethods(name, filter);
    return found.empty() ? nullptr : found.front();
}

std::optional<std::string> Type::EnumName(std::int64_t value) const {
    for (const EnumMember& m : enumMembers_) {
        // Several names may share a value, and the one registered first is reported. With A = 1
        // and B = 1, EnumName(1) gives "A", while EnumValue("B") still gives 1.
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

// An annotation on the type itself takes precedence over an inherited one, and the first of
// several with the same type is returned. The pointer refers to data held by the descriptor, so
// the caller must not free it.
const void* Type::FindAnnotation(const std::type_info& info, bool inherited) const {
    for (const Value& a : annotations_) {
        if (a.Type()->TypeInfo() == info) return a.Data();
    }
    if (inherited) {
        for (const Type* base : bases_) {
            if (const void* found = base->FindAnnotation(info, true)) return found;
        }
    }
    return nullptr;
}

// ---- Members ----------------------------------------------------------------------------

Member::Member(MemberKind kind, std::string name, const Type& declaring, bool isStatic, engine::Access access)
    : kind_(kind), name_(std::move(name)), declaring_(&declaring), static_(isStatic), access_(access) {}

// The destructor is protected and not virtual: members are owned as Field, Property or Method, so
// they are not deleted through a Member pointer.
Member::~Member() = default;

bool Member::Matches(const MemberFilter& filter) const {
    // Both halves must pass independently. With the default filter a public static member matches,
    // but a non-public static one does not, because nonPublic is false.
    return (static_ ? filter.staticMembers : filter.instance) && (IsPublic() ? filter.publicMembers : filter.nonPublic);
}

const void* Member::FindAnnotation(const std::type_info& info) const {
    for (const Value& a : annotations_) {
        if (a.Type()->TypeInfo() == info) return a.Data();
    }
    return nullptr;
}

Field::Field(const engine::Type& declaring, detail::FieldData data)
    : Member(MemberKind::Field, std::move(data.name), declaring, data.isStatic, data.access),
      type_(data.type),
      readOnly_(data.readOnly),
      address_(std::move(data.address)) {}

Field::~Field() = default;

void* Field::Address(void* obj) const {
    // A static field's accessor needs no object, so obj is dropped unchecked, null included.
    if (IsStatic()) return address_(nullptr);
    if (obj == nullptr) {
        throw NullReference("Cannot access field " + Name() + " of " + DeclaringType().Name() + " on a null object");
    }
    return address_(obj);
}

void* Field::Address(void* obj, const engine::Type& objType) const {
    if (IsStatic()) return address_(nullptr);
    return address_(MemberObject(*this, obj, objType, "access field"));
}

const void* Field::Address(const void* obj, const engine::Type& objType) const {
    return Address(const_cast<void*>(obj), objType);
}

Value Field::Get(const void* obj, const engine::Type& objType) const {
    // The result is a copy, so later writes to the field do not show in it, nor the other way
    // round.
    return Value::FromCopy(*type_, Address(obj, objType));
}

void Field::Set(void* obj, const engine::Type& objType, const Value& value) const {
    // The object is resolved before the read-only test, so a null object on a read-only instance
    // field raises NullReference.
    void* target = Address(obj, objType);
    if (readOnly_) throw InvalidOperation("Field " + Name() + " of " + DeclaringType().Name() + " is read-only");
    AssignTo(*type_, target, value, "field", Name());
}

Property::Property(const engine::Type& declaring, detail::PropertyData data)
    : Member(MemberKind::Property, std::move(data.name), declaring, data.isStatic, data.access),
      type_(data.type),
      get_(std::move(data.get)),
      set_(std::move(data.set)) {}

Property::~Property() = default;

Value Property::Get(const void* obj, const engine::Type& objType) const {
    if (!get_) throw InvalidOperation("Property " + Name() + " of " + DeclaringType().Name() + " is write-only");
    // The const_cast only serves MemberObject's signature; the getter still receives a const
    // pointer.
    const void* self = IsStatic() ? nullptr : MemberObject(*this, const_cast<void*>(obj), objType, "read property");
    return get_(self);
}

void Property::Set(void* obj, const engine::Type& objType, const Value& value) const {
    if (!set_) throw InvalidOperation("Property " + Name() + " of " + DeclaringType().Name() + " is read-only");
    void* self = IsStatic() ? nullptr : MemberObject(*this, obj, objType, "write property");
    // The type must match exactly unless the property itself is a Value. This check upholds the
    // promise to the setter that its argument already has the property's type.
    if (type_ != &TypeOf<Value>() && value.Type() != type_) {
        throw InvalidCast("Cannot assign " + DescribeValue(value) + " to property " + Name() + " of type " +
                          type_->Name());
    }
    set_(self, value);
}

Method::Method(const engine::Type& declaring, detail::MethodData data)
    : Member(MemberKind::Method, std::move(data.name), declaring, data.isStatic, data.access),
      returnType_(data.returnType),
      parameters_(std::move(data.parameters)),
      typeArguments_(std::move(data.typeArguments)),
      invoke_(std::move(data.invoke)) {}

Method::~Method() = default;

// For type argument Sprite and parameter String this yields "Name<Sprite>(String)"; without type
// arguments the angle brackets are left out. The return type is not included.
std::string Method::Signature() const {
    std::string text = Name() + (typeArguments_.empty() ? std::string() : TypeArgumentList(typeArguments_)) + "(";
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (i > 0) text += ", ";
        text += parameters_[i]->Name();
    }
    return text + ")";
}

const Method& Method::MakeGeneric(std::span<const engine::Type* const> typeArguments) const {
    const auto matches = [&](const Method& m) {
        // The four-iterator form of std::equal also compares lengths, so a shorter list cannot
        // match as a prefix of a longer one.
        return std::equal(m.typeArguments_.begin(), m.typeArguments_.end(), typeArguments.begin(), typeArguments.end());
    };
    // Checking this method first means an ordinary method answers an empty list with itself, and
    // the overload at hand is preferred over others with the same type arguments.
    if (matches(*this)) return *this;
    for (const Method* m : DeclaringType().FindMethods(Name())) {
        // The search vector is temporary, but its entries point to descriptors owned by their
        // types, so the returned reference outlives the loop.
        if (matches(*m)) return *m;
    }
    if (!IsGeneric()) {
        throw InvalidOperation("Method " + Name() + " of " + DeclaringType().Name() + " is not generic");
    }
    throw InvalidOperation("Method " + Name() + " of " + DeclaringType().Name() + " has no instantiation for " +
                           TypeArgumentList(typeArguments));
}

const Method& Method::MakeGeneric(std::initializer_list<const engine::Type*> typeArguments) const {
    // The span borrows the list's array, which lives until the call ends.
    return MakeGeneric(std::span<const engine::Type* const>(typeArguments.begin(), typeArguments.size()));
}

// Checks the argument count, resolves the object, then converts arguments where needed, all before
// the callee runs. A bad argument therefore leaves the target method uncalled.
Value Method::Invoke(void* obj, const engine::Type& objType, std::span<const Value> args) const {
    if (args.size() != parameters_.size()) {
        throw InvalidOperation("Method " + Name() + " takes " + std::to_string(parameters_.size()) +
                               " argument(s), got " + std::to_string(args.size()));
    }
    void* self = IsStatic() ? nullptr : MemberObject(*this, obj, objType, "call method");
    const engine::Type& valueType = TypeOf<Value>();
    // Holds pointers, so arguments that already fit are passed without copying. Only the first
    // args.size() slots are filled.
    const Value* ready[kMaxParameters];
    bool convert = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const engine::Type* parameter = parameters_[i];
        ready[i] = &args[i];
        // A Value parameter takes its argument as it is, whatever it holds, so it does not request
        // a conversion.
        if (parameter != &valueType && args[i].Type() != parameter) convert = true;
    }
    if (!convert) return invoke_(self, ready);
    // Storage for converted arguments only when some need it: most calls pass exact types.
    std::optional<Value> converted[kMaxParameters];
    // For parameters (Int32, Single) and two Int32 arguments, the first pass sets convert at index
    // 1. This pass skips index 0, converts index 1 and points ready[1] at the result; if that
    // fails, the message says "Argument 2".
    for (std::size_t i = 0; i < args.size(); ++i) {
        const engine::Type* parameter = parameters_[i];
        if (parameter == &valueType || args[i].Type() == parameter) continue;
        converted[i] = args[i].ConvertTo(*parameter);
        if (!converted[i]) {
            throw InvalidCast("Argument " + std::to_string(i + 1) + " of method " + Name() + " must be " +
                              parameter->Name() + ", got " + DescribeValue(args[i]));
        }
        // Points into converted, which must stay in scope until invoke_ has returned.
        ready[i] = &*converted[i];
    }
    return invoke_(self, ready);
}

Value Method::Invoke(void* obj, const engine::Type& objType, std::initializer_list<Value> args) const {
    return Invoke(obj, objType, std::span<const Value>(args.begin(), args.size()));
}

Value Method::Invoke(void* obj, const engine::Type& objType) const {
    return Invoke(obj, objType, std::span<const Value>());
}

// ---- Editing ----------------------------------------------------------------------------

namespace detail {

void TypeEditor::AddBase(Type& type, const Type& base, void* (*upcast)(void*)) {
    // Adding the same direct base again changes nothing; a second entry would list its members
    // twice.
    if (std::find(type.bases_.begin(), type.bases_.end(), &base) != type.bases_.end()) return;
    type.bases_.push_back(&base);
    type.upcasts_.push_back(upcast);
    ++detail::memberVersion;
}

namespace {

// Own fields and properties share one set of names. Bases are not searched, so a derived class may
// redeclare an inherited name.
void RequireNewName(const Type& type, const std::string& name) {
    if (name.empty()) throw InvalidOperation("A member of " + type.Name() + " needs a name");
    const bool taken =
        std::any_of(type.OwnFields().begin(), type.OwnFields().end(), [&](const Field& f) { return f.Name() == name; }) ||
        std::any_of(type.OwnProperties().begin(), type.OwnProperties().end(),
                    [&](const Property& p) { return p.Name() == name; });
    if (taken) throw InvalidOperation("Type " + type.Name() + " already has a member named " + name);
}

}  // namespace

Member& TypeEditor::AddField(Type& type, FieldData data) {
    RequireNewName(type, data.name);
    // The constructor is private and open to TypeEditor as a friend, which is why plain new is
    // used: std::make_unique could not call it.
    auto field = std::unique_ptr<Field>(new Field(type, std::move(data)));
    // The store owns the field, and ownFields_ keeps a plain pointer for lookups. The pointer
    // stays good when the store's vector grows, because the field itself does not move.
    type.ownFields_.push_back(field.get());
    type.fieldStore_.push_back(std::move(field));
    ++detail::memberVersion;
    return *type.fieldStore_.back();
}

Member& TypeEditor::AddProperty(Type& type, PropertyData data) {
    RequireNewName(type, data.name);
    auto property = std::unique_ptr<Property>(new Property(type, std::move(data)));
    type.ownProperties_.push_back(property.get());
    type.propertyStore_.push_back(std::move(property));
    ++detail::memberVersion;
    return *type.propertyStore_.back();
}

Member& TypeEditor::AddMethod(Type& type, MethodData data) {
    if (data.name.empty()) throw InvalidOperation("A method of " + type.Name() + " needs a name");
    auto method = std::unique_ptr<Method>(new Method(type, std::move(data)));
    // The new method is built first so that its parameter lists can be compared. Overloads may
    // share a name but not both parameters and type arguments, and on a clash the unique_ptr frees
    // the new method.
    for (const Method* own : type.ownMethods_) {
        if (own->Name() == method->Name() && SameParameters(*own, *method)) {
            throw InvalidOperation("Type " + type.Name() + " already has a method " + method->Signature());
        }
    }
    type.ownMethods_.push_back(method.get());
    type.methodStore_.push_back(std::move(method));
    ++detail::memberVersion;
    return *type.methodStore_.back();
}

// Without a last member the mark goes on the type, which makes CanCreate refuse it. Marking a
// method sets the flag on that method alone and leaves the type creatable.
void TypeEditor::MakeAbstract(Type& type, Member* last) {
    if (last == nullptr) {
        type.abstract_ = true;
        return;
    }
    if (last->Kind() != MemberKind::Method) {
        throw InvalidOperation("Abstract() applies to a method or to the type, but the last member of " + type.Name() +
                               " is " + last->Name());
    }
    // The downcast relies on the Kind check just above.
    static_cast<Method*>(last)->abstract_ = true;
}

// Changes nothing on the method: its static flag is fixed at construction from MethodData, and
// this confirms that the method added last has it.
void TypeEditor::MakeStatic(Member* last) {
    if (last == nullptr || last->Kind() != MemberKind::Method) {
        throw InvalidOperation("Static() applies to the method added last");
    }
    if (!last->IsStatic()) {
        throw InvalidOperation("Method " + last->Name() + " of " + last->DeclaringType().Name() +
                               " takes an instance and cannot be static");
    }
}

void TypeEditor::AddAnnotation(Type& type, Member* last, Value annotation) {
    if (last != nullptr) {
        last->annotations_.push_back(std::move(annotation));
    } else {
        type.annotations_.push_back(std::move(annotation));
    }
    // Annotations have their own version counter, because they do not alter member lists and need
    // not force those to be rebuilt.
    ++detail::annotationVersion;
}

void TypeEditor::AddEnumMember(Type& type, std::string_view name, std::int64_t value) {
    if (name.empty()) throw InvalidOperation("A member of enum " + type.Name() + " needs a name");
    // Names must be unique within the enum, but values may repeat. The returned optional is tested
    // for presence, so an existing member with value 0 counts as taken too.
    if (type.EnumValue(name)) {
        throw InvalidOperation("Enum " + type.Name() + " already has a member named " + std::string(name));
    }
    type.enumMembers_.push_back(EnumMember{std::string(name), value});
}

}  // namespace detail


}  // namespace engine
