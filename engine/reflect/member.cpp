// The members of a type: fields, properties and methods, read, written and called on an
// object of the declaring type (or of a type derived from it).

#include "engine/reflect/type.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/errors.h"
#include "engine/reflect/detail/internal.h"
#include "engine/reflect/registry.h"
#include "engine/reflect/value.h"

namespace engine {

namespace {

std::string DescribeValue(const Value& value) { return value.IsEmpty() ? "an empty value" : value.Type()->Name(); }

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
    // A Value slot takes the whole Value, an empty one included, instead of its content.
    if (&type == &TypeOf<Value>()) {
        *static_cast<Value*>(dst) = value;
        return;
    }
    // Types are compared by address and nothing is converted: an int Value does not fit a double
    // field. CopyAssign relies on this match, as it receives only an untyped source.
    if (value.Type() != &type) {
        throw InvalidCast("Cannot assign " + DescribeValue(value) + " to " + std::string(what) + " " + name + " of type " +
                          type.Name());
    }
    type.CopyAssign(dst, value.Data());
}

// The object of a member's declaring type within obj, or the error naming the member.
void* MemberObject(const Member& member, void* obj, const Type& objType, std::string_view action) {
    const Type& declaring = member.DeclaringType();
    if (obj == nullptr) {
        throw NullReference("Cannot " + std::string(action) + " " + member.Name() + " of " + declaring.Name() +
                            " on a null object");
    }
    // The wrappers cast this pointer straight to the declaring type, so a base at an offset or an
    // unrelated object has to be dealt with here.
    void* self = detail::AdjustObject(obj, objType, declaring);
    if (self == nullptr) {
        throw InvalidCast("Cannot " + std::string(action) + " " + member.Name() + " of " + declaring.Name() +
                          " on an object of type " + objType.Name());
    }
    return self;
}

}  // namespace

Member::Member(MemberKind kind, std::string name, const Type& declaring, bool isStatic, engine::Access access)
    : kind_(kind), name_(std::move(name)), declaring_(&declaring), static_(isStatic), access_(access) {}

Member::~Member() = default;

// Both choices must pass: a filter with only staticMembers and publicMembers set rejects a public
// instance member, and one with neither visibility flag matches nothing.
bool Member::Matches(const MemberFilter& filter) const {
    return (static_ ? filter.staticMembers : filter.instance) && (IsPublic() ? filter.publicMembers : filter.nonPublic);
}

// Returns the first annotation of exactly this type, so one of a derived class is not found by
// asking for its base. Null means there is none.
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

// Takes obj as already being the declaring type and adjusts nothing; for an object of a derived
// type use the overload with objType. A static field ignores obj, so null is accepted there.
void* Field::Address(void* obj) const {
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
    return Value::FromCopy(*type_, Address(obj, objType));
}

void Field::Set(void* obj, const engine::Type& objType, const Value& value) const {
    void* target = Address(obj, objType);
    // The address function casts const away, so this check is what keeps a const member from being
    // written. It follows Address, so a null object is reported before the read-only error.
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
    // A static getter receives null and obj is not looked at.
    const void* self = IsStatic() ? nullptr : MemberObject(*this, const_cast<void*>(obj), objType, "read property");
    return get_(self);
}

void Property::Set(void* obj, const engine::Type& objType, const Value& value) const {
    if (!set_) throw InvalidOperation("Property " + Name() + " of " + DeclaringType().Name() + " is read-only");
    void* self = IsStatic() ? nullptr : MemberObject(*this, obj, objType, "write property");
    // The setter wrapper casts the content of value unchecked, so the exact type is required here,
    // with no conversion such as Method::Invoke makes. A property of type Value accepts anything,
    // even an empty Value.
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
      invoke_(std::move(data.invoke)),
      callPlain_(data.callPlain) {
    // The bytes hold a member pointer only when callPlain_ is set; MakeMethod fills the two
    // together.
    std::memcpy(function_, data.function, sizeof function_);
}

Method::~Method() = default;

std::string Method::Signature() const {
    std::string text = Name() + (typeArguments_.empty() ? std::string() : TypeArgumentList(typeArguments_)) + "(";
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (i > 0) text += ", ";
        text += parameters_[i]->Name();
    }
    return text + ")";
}

// Compares type arguments in order and by address among the methods of the same name. From Load
// made with Sprite, asking for Image returns Load made with Image; if several overloads share the
// type arguments, the first found is returned.
const Method& Method::MakeGeneric(std::span<const engine::Type* const> typeArguments) const {
    const auto matches = [&](const Method& m) {
        return std::equal(m.typeArguments_.begin(), m.typeArguments_.end(), typeArguments.begin(), typeArguments.end());
    };
    // Tested first so that a method asked for its own type arguments returns itself rather than
    // another overload; a non-generic method given an empty list does too.
    if (matches(*this)) return *this;
    for (const Method* m : DeclaringType().FindMethods(Name())) {
        if (matches(*m)) return *m;
    }
    // The methods of the same name are searched before this test, so a plain overload can still
    // lead to a generic one.
    if (!IsGeneric()) {
        throw InvalidOperation("Method " + Name() + " of " + DeclaringType().Name() + " is not generic");
    }
    throw InvalidOperation("Method " + Name() + " of " + DeclaringType().Name() + " has no instantiation for " +
                           TypeArgumentList(typeArguments));
}

const Method& Method::MakeGeneric(std::initializer_list<const engine::Type*> typeArguments) const {
    return MakeGeneric(std::span<const engine::Type* const>(typeArguments.begin(), typeArguments.size()));
}

Value Method::Invoke(void* obj, const engine::Type& objType, std::span<const Value> args) const {
    // Equal counts also bound the loops below, since ParameterTypes refuses more than
    // kMaxParameters parameters at compile time.
    if (args.size() != parameters_.size()) {
        throw InvalidOperation("Method " + Name() + " takes " + std::to_string(parameters_.size()) +
                               " argument(s), got " + std::to_string(args.size()));
    }
    void* self = IsStatic() ? nullptr : MemberObject(*this, obj, objType, "call method");
    const engine::Type& valueType = TypeOf<Value>();
    const Value* ready[kMaxParameters];
    bool convert = false;
    // Points at the caller's Values and only notes whether some type differs: for parameters (int,
    // double) and arguments (int, int) the second one sets convert.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const engine::Type* parameter = parameters_[i];
        ready[i] = &args[i];
        if (parameter != &valueType && args[i].Type() != parameter) convert = true;
    }
    if (!convert) return invoke_(self, ready);
    // Storage for converted arguments only when some need it: most calls pass exact types.
    std::optional<Value> converted[kMaxParameters];
    for (std::size_t i = 0; i < args.size(); ++i) {
        const engine::Type* parameter = parameters_[i];
        if (parameter == &valueType || args[i].Type() == parameter) continue;
        // In that example only converted[1] is filled and ready[0] still points at args[0]. A
        // failed conversion throws before the method runs.
        converted[i] = args[i].ConvertTo(*parameter);
        if (!converted[i]) {
            throw InvalidCast("Argument " + std::to_string(i + 1) + " of method " + Name() + " must be " +
                              parameter->Name() + ", got " + DescribeValue(args[i]));
        }
        // converted is a local array, so this pointer, and a const char* taken from its string,
        // stays good until invoke_ has returned.
        ready[i] = &*converted[i];
    }
    return invoke_(self, ready);
}

// The span only borrows the list, whose array lives until the end of the caller's full expression.
Value Method::Invoke(void* obj, const engine::Type& objType, std::initializer_list<Value> args) const {
    return Invoke(obj, objType, std::span<const Value>(args.begin(), args.size()));
}

Value Method::Invoke(void* obj, const engine::Type& objType) const {
    return Invoke(obj, objType, std::span<const Value>());
}

}  // namespace engine
