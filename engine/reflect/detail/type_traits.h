#pragma once
// TypeTraits<T>, the customisation point that tells the registry what kind of type T is,
// and its descriptions of the standard containers. To specialise TypeTraits, include
// registry.h.
//
// Included only by engine/reflect/registry.h (the header to include), after type.h and
// value.h, whose declarations it uses.

#include <concepts>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reflect/containers.h"

namespace engine {

// ---------------------------------------------------------------------------------------
// TypeTraits<T>: how the registry sees T. The primary template describes numbers, bool,
// char, std::string, void, enums and classes. Specialise it to describe a template wrapper;
// every specialisation states
//
//     static constexpr TypeKind kind = ...;
//
// and may add
//
//     static std::string Name();                    // default: from the element (see below)
//     static constexpr NumericCategory numeric = ...;
//
// plus the members of its kind (T is the described type):
//
//     Array, List:  using Element = E;  Count(const T&) -> size_t;  ElementAt(T&, size_t) -> E&;
//                   Resize(T&, size_t);  Clear(T&)                  default name "E[]" / "List<E>"
//     Map:          using Key = K; using Element = V;  Count, Clear,
//                   template<class F> ForEach(T&, F fn) calling fn(const K&, V&);
//                   Insert(T&, const K&, const V&)                  default name "Dictionary<K,V>"
//     Optional:     using Element = E;  HasValue(const T&) -> bool;  ValuePtr(T&) -> E* (null when
//                   empty);  Emplace(T&) -> E&;  Reset(T&)          default name "Nullable<E>"
//     Pointer:      using Element = E;  Get(const T&) -> std::shared_ptr<E>;
//                   Set(T&, std::shared_ptr<E>)                     default name: E's name
//     Handle:       using Element = E;  GetId(const T&) -> uint64_t;  SetId(T&, uint64_t)
//                                                                   default name: E's name
//     Class:        nothing more (a wrapper reflected as a plain class, with its own Name()).
//
// An operation that is left out (or whose requires-clause fails) raises InvalidOperation when
// used. The standard containers below are described this way. Example, for an id-based
// reference to an engine object:
//
//     template<class X>
//     struct TypeTraits<Ref<X>> {
//         static constexpr TypeKind kind = TypeKind::Handle;
//         using Element = X;
//         static std::uint64_t GetId(const Ref<X>& ref) { return ref.id; }
//         static void SetId(Ref<X>& ref, std::uint64_t id) { ref.id = id; }
//     };
//
// TypeOf<Ref<Team>>() then has kind Handle, ElementType() == &TypeOf<Team>() and the name "Team".
// ---------------------------------------------------------------------------------------

namespace detail {

template<class T>
inline constexpr bool kAlwaysFalse = false;

template<class T>
constexpr TypeKind DefaultKind() {
    if constexpr (std::is_void_v<T>) {
        return TypeKind::Void;
    } else if constexpr (std::is_same_v<T, bool>) {
        return TypeKind::Bool;
    } else if constexpr (std::is_same_v<T, char>) {
        return TypeKind::Char;
    } else if constexpr (std::is_integral_v<T>) {
        return TypeKind::Integer;
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        return TypeKind::Float;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return TypeKind::String;
    } else if constexpr (std::is_enum_v<T>) {
        return TypeKind::Enum;
    } else if constexpr (std::is_class_v<T>) {
        return TypeKind::Class;
    } else {
        static_assert(kAlwaysFalse<T>,
                      "not a reflectable type: raw pointers, C arrays, functions and long double are "
                      "not described (use std::shared_ptr, std::vector, a class or double)");
        return TypeKind::Void;
    }
}

template<std::size_t Size, bool Signed>
constexpr NumericCategory IntegerCategory() {
    if constexpr (Size == 1) {
        return Signed ? NumericCategory::SByte : NumericCategory::Byte;
    } else if constexpr (Size == 2) {
        return Signed ? NumericCategory::Int16 : NumericCategory::UInt16;
    } else if constexpr (Size == 4) {
        return Signed ? NumericCategory::Int32 : NumericCategory::UInt32;
    } else {
        static_assert(Size == 8, "integers wider than 64 bits are not reflected");
        return Signed ? NumericCategory::Int64 : NumericCategory::UInt64;
    }
}

template<class T>
constexpr NumericCategory DefaultNumeric() {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, char>) {
        return NumericCategory::None;
    } else if constexpr (std::is_integral_v<T>) {
        return IntegerCategory<sizeof(T), std::is_signed_v<T>>();
    } else if constexpr (std::is_same_v<T, float>) {
        return NumericCategory::Single;
    } else if constexpr (std::is_same_v<T, double>) {
        return NumericCategory::Double;
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        return IntegerCategory<sizeof(U), std::is_signed_v<U>>();
    } else {
        return NumericCategory::None;
    }
}

// Copy and comparison that look through the standard containers (whose own traits claim
// both whatever their elements allow).
template<class T>
struct CopyTraits {
    static constexpr bool construct = std::is_copy_constructible_v<T>;
    static constexpr bool assign = std::is_copy_assignable_v<T>;
};
template<class T>
struct CompareTraits {
    static constexpr bool value = requires(const T& a, const T& b) {
        { a == b } -> std::convertible_to<bool>;
    };
};
template<class E>
struct CopyTraits<std::vector<E>> : CopyTraits<E> {};
template<class E>
struct CopyTraits<List<E>> : CopyTraits<E> {};
template<class E>
struct CopyTraits<std::optional<E>> : CopyTraits<E> {};
template<class K, class V>
struct CopyTraits<std::map<K, V>> {
    static constexpr bool construct = CopyTraits<K>::construct && CopyTraits<V>::construct;
    static constexpr bool assign = CopyTraits<K>::construct && CopyTraits<V>::construct && CopyTraits<V>::assign;
};
template<class A, class B>
struct CopyTraits<std::pair<A, B>> {
    static constexpr bool construct = CopyTraits<A>::construct && CopyTraits<B>::construct;
    static constexpr bool assign = CopyTraits<A>::assign && CopyTraits<B>::assign;
};
template<class E>
struct CompareTraits<std::vector<E>> : CompareTraits<E> {};
template<class E>
struct CompareTraits<List<E>> : CompareTraits<E> {};
template<class E>
struct CompareTraits<std::optional<E>> : CompareTraits<E> {};
template<class K, class V>
struct CompareTraits<std::map<K, V>> {
    static constexpr bool value = CompareTraits<K>::value && CompareTraits<V>::value;
};
template<class A, class B>
struct CompareTraits<std::pair<A, B>> {
    static constexpr bool value = CompareTraits<A>::value && CompareTraits<B>::value;
};

template<class T, TypeKind Kind>
struct SequenceTraits {
    static_assert(!std::is_same_v<typename T::value_type, bool>,
                  "a vector of bool has no addressable elements; use std::uint8_t elements");
    static constexpr TypeKind kind = Kind;
    using Element = typename T::value_type;
    static std::size_t Count(const T& v) { return v.size(); }
    static Element& ElementAt(T& v, std::size_t index) { return v[index]; }
    static void Resize(T& v, std::size_t count)
        requires std::is_default_constructible_v<Element>
    {
        v.resize(count);
    }
    static void Clear(T& v) { v.clear(); }
};

}  // namespace detail

template<class T>
struct TypeTraits {
    static constexpr TypeKind kind = detail::DefaultKind<T>();
};

template<class E>
struct TypeTraits<std::vector<E>> : detail::SequenceTraits<std::vector<E>, TypeKind::Array> {};

template<class E>
struct TypeTraits<List<E>> : detail::SequenceTraits<List<E>, TypeKind::List> {};

template<class K, class V>
struct TypeTraits<std::map<K, V>> {
    static constexpr TypeKind kind = TypeKind::Map;
    using Key = K;
    using Element = V;
    static std::size_t Count(const std::map<K, V>& m) { return m.size(); }
    static void Clear(std::map<K, V>& m) { m.clear(); }
    template<class F>
    static void ForEach(std::map<K, V>& m, F&& fn) {
        for (auto& [key, value] : m) fn(key, value);
    }
    static void Insert(std::map<K, V>& m, const K& key, const V& value)
        requires(detail::CopyTraits<std::map<K, V>>::assign)
    {
        m.insert_or_assign(key, value);
    }
};

template<class E>
struct TypeTraits<std::optional<E>> {
    static constexpr TypeKind kind = TypeKind::Optional;
    using Element = E;
    static bool HasValue(const std::optional<E>& o) { return o.has_value(); }
    static E* ValuePtr(std::optional<E>& o) { return o ? &*o : nullptr; }
    static E& Emplace(std::optional<E>& o)
        requires std::is_default_constructible_v<E>
    {
        return o.emplace();
    }
    static void Reset(std::optional<E>& o) { o.reset(); }
};

template<class E>
struct TypeTraits<std::shared_ptr<E>> {
    static constexpr TypeKind kind = TypeKind::Pointer;
    using Element = E;
    static std::shared_ptr<E> Get(const std::shared_ptr<E>& p) { return p; }
    static void Set(std::shared_ptr<E>& p, std::shared_ptr<E> value) { p = std::move(value); }
};

}  // namespace engine
