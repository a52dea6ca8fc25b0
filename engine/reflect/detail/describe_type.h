#pragma once
// DescribeType<T>(): the TypeOps of T, everything the registry knows about a C++ type before
// any registration, read from TypeTraits<T> and the type itself. Each step below fills one
// family of operations; an operation T does not allow stays null.
//
// Included only by engine/reflect/registry.h (the header to include), after type.h and
// value.h, whose declarations it uses.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/reflect/detail/type_traits.h"

namespace engine::detail {

template<class Tr>
std::string DefaultName() {
    if constexpr (Tr::kind == TypeKind::Array) {
        return TypeOf<typename Tr::Element>().Name() + "[]";
    } else if constexpr (Tr::kind == TypeKind::List) {
        return "List<" + TypeOf<typename Tr::Element>().Name() + ">";
    } else if constexpr (Tr::kind == TypeKind::Map) {
        return "Dictionary<" + TypeOf<typename Tr::Key>().Name() + "," + TypeOf<typename Tr::Element>().Name() + ">";
    } else if constexpr (Tr::kind == TypeKind::Optional) {
        return "Nullable<" + TypeOf<typename Tr::Element>().Name() + ">";
    } else {
        return TypeOf<typename Tr::Element>().Name();
    }
}


// What T is: its C++ identity, kind and name, and the types a container or reference holds.
template<class T>
void DescribeIdentity(TypeOps& o) {
    using Tr = TypeTraits<T>;
    o.info = &typeid(T);
    o.kind = Tr::kind;
    if constexpr (requires { Tr::Name(); }) {
        o.name = []() -> std::string { return std::string(Tr::Name()); };
    } else if constexpr (requires { typename Tr::Element; }) {
        o.name = &DefaultName<Tr>;
    }
    if constexpr (requires { typename Tr::Element; }) o.element = &TypeOf<typename Tr::Element>;
    if constexpr (requires { typename Tr::Key; }) o.key = &TypeOf<typename Tr::Key>;
}

// Size, alignment and number category.
template<class T>
void DescribeLayout(TypeOps& o) {
    using Tr = TypeTraits<T>;
    if constexpr (std::is_void_v<T>) {
        o.size = 0;
        o.align = 1;
    } else {
        if constexpr (requires { Tr::numeric; }) {
            o.numeric = Tr::numeric;
        } else {
            o.numeric = DefaultNumeric<T>();
        }
        o.size = sizeof(T);
        o.align = alignof(T);
        o.abstract = std::is_abstract_v<T>;
        o.inlineValue = kFitsValueBuffer<T>;
    }
}

// Creating, copying, moving and destroying objects of T, in place and on the heap.
template<class T>
void DescribeLifetime(TypeOps& o) {
    if constexpr (std::is_destructible_v<T>) {
        o.destroy = [](void* p) { static_cast<T*>(p)->~T(); };
        o.deleteObject = [](void* p) { delete static_cast<T*>(p); };
    }
    if constexpr (!std::is_abstract_v<T>) {
        if constexpr (std::is_default_constructible_v<T>) {
            o.construct = [](void* p) { ::new (p) T(); };
            o.newDefault = []() -> void* { return new T(); };
            o.createShared = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
        }
        if constexpr (CopyTraits<T>::construct) {
            o.copyConstruct = [](void* p, const void* src) { ::new (p) T(*static_cast<const T*>(src)); };
            o.newCopy = [](const void* src) -> void* { return new T(*static_cast<const T*>(src)); };
        }
        if constexpr (std::is_nothrow_move_constructible_v<T>) {
            o.moveConstruct = [](void* p, void* src) noexcept { ::new (p) T(std::move(*static_cast<T*>(src))); };
        }
    }
}

// Assigning one object of T to another and comparing two.
template<class T>
void DescribeAssignAndCompare(TypeOps& o) {
    if constexpr (CopyTraits<T>::assign) {
        o.copyAssign = [](void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); };
    }
    if constexpr (CompareTraits<T>::value) {
        o.equals = [](const void* a, const void* b) -> bool {
            return static_cast<bool>(*static_cast<const T*>(a) == *static_cast<const T*>(b));
        };
    }
}

// The most-derived type of a polymorphic T's object, and its address.
template<class T>
void DescribeRuntimeType(TypeOps& o) {
    o.polymorphic = true;
    o.dynamicType = [](const void* p) -> const std::type_info& { return typeid(*static_cast<const T*>(p)); };
    o.mostDerived = [](void* p) -> void* { return dynamic_cast<void*>(static_cast<T*>(p)); };
}

// An enum's value as a 64-bit integer, both ways.
template<class T>
void DescribeEnum(TypeOps& o) {
    o.enumGet = [](const void* p) -> std::int64_t { return static_cast<std::int64_t>(*static_cast<const T*>(p)); };
    o.enumSet = [](void* p, std::int64_t v) {
        *static_cast<T*>(p) = static_cast<T>(static_cast<std::underlying_type_t<T>>(v));
    };
}

// Counting, reaching, resizing and clearing elements, as far as the traits provide them.
template<class T>
void DescribeSequence(TypeOps& o) {
    using Tr = TypeTraits<T>;
    if constexpr (requires(const T& t) { Tr::Count(t); }) {
        o.count = [](const void* p) -> std::size_t { return Tr::Count(*static_cast<const T*>(p)); };
    }
    if constexpr (requires(T& t, std::size_t i) { Tr::ElementAt(t, i); }) {
        o.elementAt = [](void* p, std::size_t i) -> void* {
            return const_cast<void*>(static_cast<const void*>(std::addressof(Tr::ElementAt(*static_cast<T*>(p), i))));
        };
    }
    if constexpr (requires(T& t, std::size_t n) { Tr::Resize(t, n); }) {
        o.resize = [](void* p, std::size_t n) { Tr::Resize(*static_cast<T*>(p), n); };
    }
    if constexpr (requires(T& t) { Tr::Clear(t); }) {
        o.clear = [](void* p) { Tr::Clear(*static_cast<T*>(p)); };
    }
}

// Visiting and inserting the entries of a map (traits with a Key).
template<class T>
void DescribeMap(TypeOps& o) {
    using Tr = TypeTraits<T>;
    using K = typename Tr::Key;
    using V = typename Tr::Element;
    o.forEachEntry = [](void* p, const std::function<void(const void*, void*)>& fn) {
        Tr::ForEach(*static_cast<T*>(p), [&fn](const K& key, V& value) { fn(&key, &value); });
    };
    if constexpr (requires(T& t, const K& k, const V& v) { Tr::Insert(t, k, v); }) {
        o.insert = [](void* p, const void* k, const void* v) {
            Tr::Insert(*static_cast<T*>(p), *static_cast<const K*>(k), *static_cast<const V*>(v));
        };
    }
}

// Reading, filling and emptying an optional value, as far as the traits provide them.
template<class T>
void DescribeOptional(TypeOps& o) {
    using Tr = TypeTraits<T>;
    if constexpr (requires(const T& t) { Tr::HasValue(t); }) {
        o.hasValue = [](const void* p) -> bool { return Tr::HasValue(*static_cast<const T*>(p)); };
    }
    if constexpr (requires(T& t) { Tr::ValuePtr(t); }) {
        o.valuePtr = [](void* p) -> void* {
            return const_cast<void*>(static_cast<const void*>(Tr::ValuePtr(*static_cast<T*>(p))));
        };
    }
    if constexpr (requires(T& t) { Tr::Emplace(t); }) {
        o.emplace = [](void* p) -> void* {
            return const_cast<void*>(static_cast<const void*>(std::addressof(Tr::Emplace(*static_cast<T*>(p)))));
        };
    }
    if constexpr (requires(T& t) { Tr::Reset(t); }) {
        o.reset = [](void* p) { Tr::Reset(*static_cast<T*>(p)); };
    }
}

// Getting and storing the object a shared pointer holds (traits of kind Pointer).
template<class T>
void DescribePointer(TypeOps& o) {
    using Tr = TypeTraits<T>;
    using E = typename Tr::Element;
    using M = std::remove_cv_t<E>;
    o.pointerGet = [](const void* p) -> std::shared_ptr<void> {
        return std::const_pointer_cast<M>(Tr::Get(*static_cast<const T*>(p)));
    };
    o.pointerStore = [](void* p, std::shared_ptr<void> owner, void* element) {
        Tr::Set(*static_cast<T*>(p), std::shared_ptr<E>(std::move(owner), static_cast<M*>(element)));
    };
}

// Reading and setting the id a handle refers by, as far as the traits provide them.
template<class T>
void DescribeHandle(TypeOps& o) {
    using Tr = TypeTraits<T>;
    if constexpr (requires(const T& t) { Tr::GetId(t); }) {
        o.handleGetId = [](const void* p) -> std::uint64_t { return Tr::GetId(*static_cast<const T*>(p)); };
    }
    if constexpr (requires(T& t, std::uint64_t id) { Tr::SetId(t, id); }) {
        o.handleSetId = [](void* p, std::uint64_t id) { Tr::SetId(*static_cast<T*>(p), id); };
    }
}

template<class T>
TypeOps DescribeType() {
    using Tr = TypeTraits<T>;
    TypeOps o;
    DescribeIdentity<T>(o);
    DescribeLayout<T>(o);
    if constexpr (!std::is_void_v<T>) {
        DescribeLifetime<T>(o);
        DescribeAssignAndCompare<T>(o);
        if constexpr (std::is_polymorphic_v<T>) DescribeRuntimeType<T>(o);
        if constexpr (std::is_enum_v<T>) DescribeEnum<T>(o);
        // Containers and references, as far as the traits provide them.
        DescribeSequence<T>(o);
        if constexpr (requires { typename Tr::Key; }) DescribeMap<T>(o);
        DescribeOptional<T>(o);
        if constexpr (Tr::kind == TypeKind::Pointer) DescribePointer<T>(o);
        DescribeHandle<T>(o);
    }
    return o;
}

}  // namespace engine::detail
