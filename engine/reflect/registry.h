#pragma once
// The one reflection registry: TypeOf<T>(), the TypeTraits customisation point, the
// Reflect<T>/ReflectEnum<E> builders and Registry (find by name, list, reset).
//
// The pieces live under engine/reflect/detail/ and are included here: TypeTraits and the
// standard containers' traits (type_traits.h), the operations generated for every type
// (describe_type.h), callables bound as methods and properties (function_traits.h,
// method_binding.h) and the builders (type_builder.h). Include this header, not those.
//
// Registration sits next to a type's definition and runs once (at start-up or from a
// registration function):
//
//     Reflect<Team>("Team").Base<Thing>()
//         .Field("name", &Team::name)
//         .Field("count", &Team::count).Annotate(ReadOnlyMark{})
//         .StaticField("instances", &Team::instances)
//         .Property("Strength", &Team::Strength, &Team::SetStrength)
//         .Method("Win", &Team::Win)
//         .Method("Grow", &Team::Grow).Abstract()
//         .GenericMethod<Bat>("Pick", &Team::Pick<Bat>).GenericMethod<Ball>("Pick", &Team::Pick<Ball>);
//     ReflectEnum<Side>("StrikeType").Value("Either", Side::Either).Value("Left", Side::Left);
//
// Annotate(a) and Abstract() apply to the member added last in the same chain, or to the
// type when the chain has added no member yet; TypeAnnotate(a) and AbstractType() always
// apply to the type. Calling Reflect<T> again with the same name extends the descriptor.
//
// Everything here is for the main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/reflect/containers.h"
#include "engine/reflect/type.h"
#include "engine/reflect/value.h"
// The pieces come after type.h and value.h, whose declarations they use. Those two include
// this header at their end, so whichever of the three comes first, the pieces see them whole.
#include "engine/reflect/detail/type_traits.h"
#include "engine/reflect/detail/describe_type.h"
#include "engine/reflect/detail/type_builder.h"

namespace engine {

namespace detail {

// The registry's side of TypeOf (registry.cpp). The generation changes on every Reset().
inline std::uint64_t typeGeneration = 1;
// Changes on every member or base registration, so merged member lists are rebuilt (type_members.cpp).
inline std::uint64_t memberVersion = 1;
// Counts annotations added, so that caches of what annotations say see new ones.
inline std::uint64_t annotationVersion = 0;
const Type& ObtainType(const std::type_info& info, TypeOps (*describe)());

}  // namespace detail

// The descriptor of T, created on first use (registered or not). After the first call of a
// generation it costs a comparison and a load.
template<class T>
const Type& TypeOf() {
    using U = std::remove_cv_t<std::remove_reference_t<T>>;
    if constexpr (!std::is_same_v<T, U>) {
        return TypeOf<U>();
    } else {
        static const Type* cached = nullptr;
        static std::uint64_t cachedGeneration = 0;
        if (cachedGeneration != detail::typeGeneration) [[unlikely]] {
            cached = &detail::ObtainType(typeid(T), &detail::DescribeType<T>);
            cachedGeneration = detail::typeGeneration;
        }
        return *cached;
    }
}

// The most-derived known type of obj (its static type when not polymorphic or not known).
template<class T>
const Type* RuntimeTypeOf(const T& obj) {
    return &TypeOf<T>().RuntimeType(std::addressof(obj));
}

class Registry {
public:
    // A registered type or a built-in by name; null when unknown.
    static const Type* Find(std::string_view name);
    // The descriptor already made for a C++ type in this generation; null when none.
    static const Type* Find(const std::type_info& info);
    // Every type registered with Reflect or ReflectEnum, in registration order (no built-ins).
    static std::vector<const Type*> All();
    // Forgets every registration and every descriptor, so each test starts clean. Descriptors,
    // members and lists obtained before must not be used after; Values made before may still
    // be destroyed.
    static void Reset();
    // Changes on every Reset(), for callers that cache registrations of their own.
    static std::uint64_t Generation() { return detail::typeGeneration; }
    // Changes whenever a member, base or annotation is registered (and on Reset), for callers
    // that cache member lookups or what annotations say.
    static std::uint64_t MembersVersion() {
        return (detail::memberVersion + detail::annotationVersion) * 0x9e3779b97f4a7c15ull ^ detail::typeGeneration;
    }
};

inline Value Method::InvokeResolved(void* self, const Value* const* args) const { return invoke_(self, args); }

}  // namespace engine
