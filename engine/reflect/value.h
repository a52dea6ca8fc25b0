#pragma once
// Value: a dynamic value holding an object of any reflected type (or nothing). Small
// objects that move without throwing live in the value's own buffer, others on the heap.
// A Value never holds another Value: wrapping a Value gives the same value.

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class Type;

template<class T>
const Type& TypeOf();

class Value;

namespace detail {

inline constexpr std::size_t kValueBufferSize = 32;
inline constexpr std::size_t kValueBufferAlign = alignof(std::max_align_t);

// Whether a Value keeps a T in its own buffer.
template<class T>
inline constexpr bool kFitsValueBuffer = sizeof(T) <= kValueBufferSize && alignof(T) <= kValueBufferAlign &&
                                         std::is_nothrow_move_constructible_v<T>;

// The type a Value (and a method parameter or result) uses for T: text of any form is a std::string.
template<class T>
struct StoredTypeOf {
    using type = T;
};
template<>
struct StoredTypeOf<const char*> {
    using type = std::string;
};
template<>
struct StoredTypeOf<char*> {
    using type = std::string;
};
template<>
struct StoredTypeOf<std::string_view> {
    using type = std::string;
};
template<std::size_t N>
struct StoredTypeOf<char[N]> {
    using type = std::string;
};
template<std::size_t N>
struct StoredTypeOf<const char[N]> {
    using type = std::string;
};
template<class T>
using StoredType = typename StoredTypeOf<std::remove_cvref_t<T>>::type;

}  // namespace detail

class Value {
public:
    // Empty.
    Value() noexcept {}
    // Holds a copy (or the moved object) of value; C strings and string views become std::string.
    template<class T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, Value>)
    Value(T&& value) {  // implicit on purpose, so arguments read naturally
        Emplace<detail::StoredType<T>>(std::forward<T>(value));
    }
    // Copying a value whose type cannot be copied raises InvalidOperation.
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value() {
        if (type_ != nullptr) Clear();  // inline: most values handed back are empty
    }

    template<class T>
    static Value Of(T value) {
        return Value(std::move(value));
    }
    // A copy of the object of type at source (a Value when type is Value itself; empty for Void).
    static Value FromCopy(const engine::Type& type, const void* source);
    // A default-constructed object of type (InvalidOperation when it has no default constructor).
    static Value Default(const engine::Type& type);

    // Null when empty.
    const engine::Type* Type() const { return type_; }
    bool IsEmpty() const { return type_ == nullptr; }
    template<class T>
    bool Is() const {
        return type_ != nullptr && type_ == &TypeOf<T>();
    }
    // The held object; InvalidCast "Value of type X is not a Y" for another type.
    template<class T>
    T& As() {
        if (type_ != &TypeOf<T>()) ThrowNotA(TypeOf<T>());
        return *static_cast<T*>(Data());
    }
    template<class T>
    const T& As() const {
        if (type_ != &TypeOf<T>()) ThrowNotA(TypeOf<T>());
        return *static_cast<const T*>(Data());
    }
    // The held object, or null for another type.
    template<class T>
    T* TryAs() {
        return Is<T>() ? static_cast<T*>(Data()) : nullptr;
    }
    template<class T>
    const T* TryAs() const {
        return Is<T>() ? static_cast<const T*>(Data()) : nullptr;
    }
    // The held object's storage; null when empty.
    void* Data() { return type_ == nullptr ? nullptr : heap_ ? storage_.heap : static_cast<void*>(storage_.local); }
    const void* Data() const { return const_cast<Value*>(this)->Data(); }
    // Empties the value.
    void Clear() noexcept;

    // This value as target type, or nothing. Converts when the types are identical, when target
    // is Value (the value itself), between integer and floating types and between an enum and
    // integers (nothing when the number is out of the target's range; floats truncate), and a
    // shared reference to a class up to a reference to one of its bases.
    std::optional<Value> ConvertTo(const engine::Type& target) const;

    // Numbers, "True"/"False", text, enum member names (the number when unnamed), else the type
    // name; "" when empty.
    std::string ToString() const;

    // Same type and equal by Type::Equals; two empty values are equal.
    friend bool operator==(const Value& a, const Value& b);

private:
    template<class S, class... Args>
    void Emplace(Args&&... args) {
        const engine::Type* type = &TypeOf<S>();
        if constexpr (detail::kFitsValueBuffer<S>) {
            ::new (static_cast<void*>(storage_.local)) S(std::forward<Args>(args)...);
            heap_ = false;
        } else {
            storage_.heap = new S(std::forward<Args>(args)...);
            heap_ = true;
        }
        type_ = type;
    }
    [[noreturn]] void ThrowNotA(const engine::Type& wanted) const;
    void CopyFrom(const Value& other);
    void MoveFrom(Value& other) noexcept;

    const engine::Type* type_ = nullptr;
    bool heap_ = false;
    union Storage {
        Storage() {}
        alignas(detail::kValueBufferAlign) unsigned char local[detail::kValueBufferSize];
        void* heap;
    } storage_;
};

}  // namespace engine

#include "engine/reflect/registry.h"
