#pragma once
// How a callable's return and parameter types are read: type lists, FunctionTraits and
// whether the first parameter is the instance.
//
// Included only by engine/reflect/registry.h (the header to include), after type.h and
// value.h, whose declarations it uses.

#include <cstddef>
#include <type_traits>

#include "engine/reflect/detail/type_traits.h"

namespace engine::detail {

template<class... A>
struct TypeList {
    static constexpr std::size_t size = sizeof...(A);
};

template<class L>
struct ListHead;
template<>
struct ListHead<TypeList<>> {
    using First = void;
    using Rest = TypeList<>;
};
template<class H, class... R>
struct ListHead<TypeList<H, R...>> {
    using First = H;
    using Rest = TypeList<R...>;
};

template<class R, class P>
struct Signature {
    using Return = R;
    using Params = P;
};

// Return and parameter types of a callable: function pointers, member function pointers
// (Class is set) and objects with one non-template call operator.
template<class F>
struct FunctionTraits {
    static_assert(kAlwaysFalse<F>,
                  "not a callable the registry can describe (generic lambdas and overloaded call "
                  "operators have no single signature)");
};
template<class R, class... A>
struct FunctionTraits<R (*)(A...)> : Signature<R, TypeList<A...>> {
    static constexpr bool isMember = false;
};
template<class R, class... A>
struct FunctionTraits<R (*)(A...) noexcept> : FunctionTraits<R (*)(A...)> {};
template<class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...)> : Signature<R, TypeList<A...>> {
    static constexpr bool isMember = true;
    using Class = C;
};
template<class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const> : FunctionTraits<R (C::*)(A...)> {};
template<class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) noexcept> : FunctionTraits<R (C::*)(A...)> {};
template<class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const noexcept> : FunctionTraits<R (C::*)(A...)> {};

template<class F>
    requires requires { &F::operator(); }
struct FunctionTraits<F> : Signature<typename FunctionTraits<decltype(&F::operator())>::Return,
                                     typename FunctionTraits<decltype(&F::operator())>::Params> {
    static constexpr bool isMember = false;
};

// Whether a callable's first parameter is a reference to T (or to a base of T): the instance.
template<class T, class Params>
constexpr bool TakesInstance() {
    if constexpr (Params::size == 0) {
        return false;
    } else {
        using First = typename ListHead<Params>::First;
        using C = std::remove_cvref_t<First>;
        return std::is_lvalue_reference_v<First> && std::is_class_v<C> && std::is_base_of_v<C, T>;
    }
}

}  // namespace engine::detail
