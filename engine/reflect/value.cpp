/*
 * Holds one object of a runtime-described type, either inside the value's own buffer or on the
 * heap, and handles it through the function pointers in that type's ops_ table. A null type_ means
 * empty, and otherwise heap_ tells which member of storage_ is live. Copying, moving and assigning
 * are built from Clear, CopyFrom and MoveFrom, and the latter two expect an empty destination
 * because they release nothing. Numeric conversion and formatting go through Number, which widens
 * the stored number first so that one range check per target type is enough.
 */
#include "engine/reflect/value.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/base/errors.h"
#include "engine/reflect/registry.h"

namespace engine {

namespace {

// A number read from storage of some numeric category.
struct Number {
    // Selects which one of i, u and f carries the value; the others stay zero.
    enum class Form { Signed, Unsigned, Floating } form = Form::Signed;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double f = 0;
};

template<class N>
N Load(const void* p) {
    // Copying bytes avoids the alignment and aliasing rules that a pointer cast would have to
    // meet.
    N n;
    std::memcpy(&n, p, sizeof n);  // enums are read through their underlying type
    return n;
}

template<class N>
void StoreTo(void* p, N n) {
    std::memcpy(p, &n, sizeof n);
}

template<class N>
Number FromInteger(N n) {
    Number number;
    if constexpr (std::is_signed_v<N>) {
        number.form = Number::Form::Signed;
        number.i = n;
    } else {
        number.form = Number::Form::Unsigned;
        number.u = n;
    }
    return number;
}

// Gives nullopt for None, so callers must be ready for a type that has no numeric storage.
std::optional<Number> ReadNumber(NumericCategory category, const void* p) {
    switch (category) {
        case NumericCategory::SByte: return FromInteger(Load<std::int8_t>(p));
        case NumericCategory::Byte: return FromInteger(Load<std::uint8_t>(p));
        case NumericCategory::Int16: return FromInteger(Load<std::int16_t>(p));
        case NumericCategory::UInt16: return FromInteger(Load<std::uint16_t>(p));
        case NumericCategory::Int32: return FromInteger(Load<std::int32_t>(p));
        case NumericCategory::UInt32: return FromInteger(Load<std::uint32_t>(p));
        case NumericCategory::Int64: return FromInteger(Load<std::int64_t>(p));
        case NumericCategory::UInt64: return FromInteger(Load<std::uint64_t>(p));
        case NumericCategory::Single: {
            Number n;
            n.form = Number::Form::Floating;
            n.f = Load<float>(p);
            return n;
        }
        case NumericCategory::Double: {
            Number n;
            n.form = Number::Form::Floating;
            n.f = Load<double>(p);
            return n;
        }
        case NumericCategory::None: break;
    }
    return std::nullopt;
}

// Stores n as an integer N when it is within N's range (floats truncate toward zero).
template<class N>
bool WriteInteger(void* p, const Number& n) {
    using Limits = std::numeric_limits<N>;
    switch (n.form) {
        case Number::Form::Signed:
            // For an unsigned N the minimum is 0, so this line rejects every negative input: -1
            // into uint8_t stops here.
            if (n.i < static_cast<std::int64_t>(Limits::min())) return false;
            // Compared as unsigned because the maximum of uint64_t does not fit in int64_t. The
            // n.i >= 0 test keeps negatives out of that cast, where -1 would turn into a huge
            // number.
            if (n.i >= 0 && static_cast<std::uint64_t>(n.i) > static_cast<std::uint64_t>(Limits::max())) return false;
            StoreTo(p, static_cast<N>(n.i));
            return true;
        case Number::Form::Unsigned:
            if (n.u > static_cast<std::uint64_t>(Limits::max())) return false;
            StoreTo(p, static_cast<N>(n.u));
            return true;
        case Number::Form::Floating: {
            // [low, high) holds every double that truncates into N's range.
            const double high = std::ldexp(1.0, Limits::digits);
            const double low = std::is_signed_v<N> ? -high : -1.0;
            // The lower bound is included for signed types and excluded for unsigned ones: -128.0
            // fits int8_t, and -0.9 fits uint8_t and is stored as 0, but -1.0 does not.
            const bool inRange = std::is_signed_v<N> ? (n.f >= low && n.f < high) : (n.f > low && n.f < high);
            // The check has to come before the cast, since converting an out-of-range double to an
            // integer is undefined behaviour.
            if (!inRange) return false;  // also NaN
            StoreTo(p, static_cast<N>(n.f));
            return true;
        }
    }
    return false;
}

// Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
double AsDouble(const Number& n) {
    switch (n.form) {
        case Number::Form::Signed: return static_cast<double>(n.i);
        case Number::Form::Unsigned: return static_cast<double>(n.u);
        case Number::Form::Floating: return n.f;
    }
    return 0;
}

// Returns false without touching p when the number does not fit or the category is None.
bool WriteNumber(NumericCategory category, void* p, const Number& n) {
    switch (category) {
        case NumericCategory::SByte: return WriteInteger<std::int8_t>(p, n);
        case NumericCategory::Byte: return WriteInteger<std::uint8_t>(p, n);
        case NumericCategory::Int16: return WriteInteger<std::int16_t>(p, n);
        case NumericCategory::UInt16: return WriteInteger<std::uint16_t>(p, n);
        case NumericCategory::Int32: return WriteInteger<std::int32_t>(p, n);
        case NumericCategory::UInt32: return WriteInteger<std::uint32_t>(p, n);
        case NumericCategory::Int64: return WriteInteger<std::int64_t>(p, n);
        case NumericCategory::UInt64: return WriteInteger<std::uint64_t>(p, n);
        case NumericCategory::Single: {
            const double d = AsDouble(n);
            // Only finite numbers can be too large, so 1e39 is refused while infinities and NaN
            // pass through to the float.
            if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
            StoreTo(p, static_cast<float>(d));
            return true;
        }
        case NumericCategory::Double: StoreTo(p, AsDouble(n)); return true;
        case NumericCategory::None: break;
    }
    return false;
}

template<class F>
std::string FormatFloat(F f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Writes the shortest text that reads back as the same F. No terminator is added, so the
    // string is built from result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
    return std::string(buffer, result.ptr);
}

std::string FormatNumber(NumericCategory category, const Number& n) {
    switch (n.form) {
        case Number::Form::Signed: return std::to_string(n.i);
        case Number::Form::Unsigned: return std::to_string(n.u);
        case Number::Form::Floating:
            // Narrowing back to float first keeps the text short: a stored 0.1f prints as 0.1, not
            // with the extra digits of its double form.
            return category == NumericCategory::Single ? FormatFloat(static_cast<float>(n.f)) : FormatFloat(n.f);
    }
    return {};
}

// Enum, Bool and Char are left out; ConvertTo handles Enum by its own rule.
bool IsNumber(TypeKind kind) { return kind == TypeKind::Integer || kind == TypeKind::Float; }

}  // namespace

Value::Value(const Value& other) { CopyFrom(other); }

Value::Value(Value&& other) noexcept { MoveFrom(other); }

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // Copying before clearing means that a copy that throws leaves this value as it was.
        Value copy(other);
        Clear();
        MoveFrom(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    // Without this test, Clear would destroy the object that MoveFrom is about to take.
    if (this != &other) {
        Clear();
        MoveFrom(other);
    }
    return *this;
}

void Value::Clear() noexcept {
    if (type_ == nullptr) return;
    if (heap_) {
        type_->ops_.deleteObject(storage_.heap);
    } else {
        type_->ops_.destroy(storage_.local);
    }
    // Marks the storage as dead, so a second Clear does nothing.
    type_ = nullptr;
    heap_ = false;
}

void Value::CopyFrom(const Value& other) {
    if (other.type_ == nullptr) return;
    const engine::Type& type = *other.type_;
    if (type.ops_.copyConstruct == nullptr) throw InvalidOperation("Type " + type.Name() + " cannot be copied");
    // Follows the placement of the source, so the copy ends up in the same kind of storage.
    if (other.heap_) {
        storage_.heap = type.ops_.newCopy(other.storage_.heap);
        heap_ = true;
    } else {
        type.ops_.copyConstruct(storage_.local, other.storage_.local);
        heap_ = false;
    }
    // Set last, so that if the copy throws, this value still counts as empty and no unbuilt object
    // gets destroyed.
    type_ = &type;
}

void Value::MoveFrom(Value& other) noexcept {
    if (other.type_ == nullptr) return;
    if (other.heap_) {
        // Only the pointer changes hands; the object itself neither moves nor gets copied.
        storage_.heap = other.storage_.heap;
        heap_ = true;
    } else {
        other.type_->ops_.moveConstruct(storage_.local, other.storage_.local);
        // The source forgets its type below, so its moved-from object must be destroyed here or it
        // never would be.
        other.type_->ops_.destroy(other.storage_.local);
        heap_ = false;
    }
    type_ = other.type_;
    other.type_ = nullptr;
    other.heap_ = false;
}

Value Value::FromCopy(const engine::Type& type, const void* source) {
    // Tested before the null check, so a void type gives an empty value even with a null source.
    if (type.Kind() == TypeKind::Void) return Value();
    if (source == nullptr) throw NullReference("Cannot copy a null object of type " + type.Name());
    // A source that is itself a Value is copied as it is, which avoids wrapping one Value inside
    // another.
    if (&type == &TypeOf<Value>()) return *static_cast<const Value*>(source);
    if (type.ops_.copyConstruct == nullptr) throw InvalidOperation("Type " + type.Name() + " cannot be copied");
    Value value;
    if (type.ops_.inlineValue) {
        type.ops_.copyConstruct(value.storage_.local, source);
        value.heap_ = false;
    } else {
        value.storage_.heap = type.ops_.newCopy(source);
        value.heap_ = true;
    }
    // As in CopyFrom, the type is recorded only once the object exists.
    value.type_ = &type;
    return value;
}

Value Value::Default(const engine::Type& type) {
    // For the Value type itself the default is an empty value, not a Value holding another.
    if (type.Kind() == TypeKind::Void || &type == &TypeOf<Value>()) return Value();
    if (type.ops_.construct == nullptr || type.ops_.newDefault == nullptr) {
        throw InvalidOperation("Type " + type.Name() + " has no default constructor");
    }
    Value value;
    if (type.ops_.inlineValue) {
        type.ops_.construct(value.storage_.local);
        value.heap_ = false;
    } else {
        value.storage_.heap = type.ops_.newDefault();
        value.heap_ = true;
    }
    value.type_ = &type;
    return value;
}

void Value::ThrowNotA(const engine::Type& wanted) const {
    if (type_ == nullptr) throw InvalidCast("An empty value is not a " + wanted.Name());
    throw InvalidCast("Value of type " + type_->Name() + " is not a " + wanted.Name());
}

// Returns nullopt when no conversion applies or the number does not fit. A request for the Value
// type succeeds even when this value is empty, which is why it is tested first. Copying to the
// same type can still throw if the type cannot be copied.
std::optional<Value> Value::ConvertTo(const engine::Type& target) const {
    if (&target == &TypeOf<Value>()) return *this;
    if (type_ == nullptr) return std::nullopt;
    if (type_ == &target) return *this;
    const TypeKind from = type_->Kind();
    const TypeKind to = target.Kind();
    // An enum converts to and from integers only; enum to float, or to a different enum, is not
    // treated as numeric.
    const bool numeric = (IsNumber(from) && IsNumber(to)) || (from == TypeKind::Enum && to == TypeKind::Integer) ||
                         (from == TypeKind::Integer && to == TypeKind::Enum);
    if (numeric) {
        std::optional<Number> number = ReadNumber(type_->Numeric(), Data());
        // Default would throw for a type without a default constructor, so that case is turned
        // into nullopt here.
        if (!number || !target.IsDefaultConstructible()) return std::nullopt;
        Value result = Default(target);
        // The default object only provides storage to overwrite. An Int32 of 300 into a Byte fails
        // here, while a Double of 3.9 into an Int32 gives 3.
        if (!WriteNumber(target.Numeric(), result.Data(), *number)) return std::nullopt;
        return result;
    }
    const engine::Type* fromElement = type_->ElementType();
    const engine::Type* toElement = target.ElementType();
    // Pointers and handles convert only in the direction in which the source element is assignable
    // to the target element.
    if (from == to && fromElement != nullptr && toElement != nullptr && fromElement->IsAssignableTo(*toElement)) {
        if (from == TypeKind::Pointer) {
            Value result = Default(target);
            // The source element type is passed along with the address, since it can differ from
            // the target's own element type.
            target.PointerSet(result.Data(), type_->PointerGet(Data()), *fromElement);
            return result;
        }
        if (from == TypeKind::Handle) {
            Value result = Default(target);
            target.HandleSetId(result.Data(), type_->HandleGetId(Data()));
            return result;
        }
    }
    return std::nullopt;
}

std::string Value::ToString() const {
    if (type_ == nullptr) return {};
    const void* data = Data();
    switch (type_->Kind()) {
        case TypeKind::Bool: return *static_cast<const bool*>(data) ? "True" : "False";
        case TypeKind::Char: return std::string(1, *static_cast<const char*>(data));
        case TypeKind::String: return *static_cast<const std::string*>(data);
        case TypeKind::Integer:
        case TypeKind::Float: {
            std::optional<Number> number = ReadNumber(type_->Numeric(), data);
            return number ? FormatNumber(type_->Numeric(), *number) : type_->Name();
        }
        case TypeKind::Enum: {
            const std::int64_t value = type_->EnumToInt64(data);
            // A value without a name falls through to its number.
            if (std::optional<std::string> name = type_->EnumName(value)) return *name;
            // Read again through the numeric category to keep the sign right: a UInt64 enum
            // holding 18446744073709551615 would print as -1 from the int64_t.
            std::optional<Number> number = ReadNumber(type_->Numeric(), data);
            return number ? FormatNumber(type_->Numeric(), *number) : std::to_string(value);
        }
        default: return type_->Name();
    }
}

bool operator==(const Value& a, const Value& b) {
    // Types are compared by address and nothing is converted, so an Int32 of 1 and an Int64 of 1
    // are unequal. Two empty values are equal.
    if (a.type_ != b.type_) return false;
    if (a.type_ == nullptr) return true;
    return a.type_->Equals(a.Data(), b.Data());
}

}  // namespace engine
