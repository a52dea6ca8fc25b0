/*
 * Wraps C++ callables in lambdas with uniform signatures, so members can be used through a void*
 * object and Values without knowing the C++ types. MakeMethod fills a MethodData; AddGetter, then
 * AddSetter for a writable property, fill a PropertyData. At run time a wrapper casts the object
 * through ObjectOf, unpacks arguments through ArgumentOf and packs the result through ResultOf.
 * Those casts are unchecked, so the caller must already have adjusted the object to T and matched
 * the number and types of the arguments.
 */
#pragma once
// How C++ functions become reflected members: a function, member function or lambda made a
// method called with Values, and getters and setters made a property.
//
// Included only by engine/reflect/registry.h (the header to include), after type.h and
// value.h, whose declarations it uses.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reflect/detail/function_traits.h"

namespace engine::detail {

// Accepts int and const int& but refuses int& and int&&: arguments are read from const Values, so
// there is nothing to modify or move from.
template<class A>
constexpr bool IsAcceptedParameter() {
    using D = std::remove_cvref_t<A>;
    return std::is_same_v<A, D> || std::is_same_v<A, const D&>;
}

template<class... A>
std::vector<const Type*> ParameterTypes(TypeList<A...>) {
    static_assert((IsAcceptedParameter<A>() && ...),
                  "reflected functions take their parameters by value or by const reference");
    // Method::Invoke keeps its argument pointers in arrays of kMaxParameters entries, and this
    // limit keeps them in bounds.
    static_assert(sizeof...(A) <= Method::kMaxParameters, "reflected functions take at most 8 parameters");
    return {&TypeOf<StoredType<A>>()...};
}

// The argument for a parameter of type A from a Value of its stored type (or the Value itself).
template<class A>
decltype(auto) ArgumentOf(const Value* value) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, Value>) {
        return static_cast<const Value&>(*value);
    } else if constexpr (std::is_same_v<D, const char*>) {
        // The Value holds a std::string here, so the pointer is good only while that Value lives;
        // a callee that keeps the text must copy it.
        return static_cast<const std::string*>(value->Data())->c_str();
    } else {
        return static_cast<const StoredType<D>&>(*static_cast<const StoredType<D>*>(value->Data()));
    }
}

// Callers name R explicitly, so R&& collapses: with R = const Team& the result stays a const
// lvalue, with R = Team it is forwarded as an rvalue.
template<class R>
Value ResultOf(R&& result) {
    return Value(std::forward<R>(result));
}

// Expands parameter types and indices in step: for (int, Team) the int comes from args[0] and the
// Team from args[1]. With no parameters args goes unused.
template<class R, class Call, class... A>
Value CallWith(Call&& call, [[maybe_unused]] const Value* const* args, TypeList<A...>) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) -> Value {
        if constexpr (std::is_void_v<R>) {
            call(ArgumentOf<A>(args[I])...);
            return Value();
        } else {
            return ResultOf<R>(call(ArgumentOf<A>(args[I])...));
        }
    }(std::index_sequence_for<A...>{});
}

template<class R>
const Type& ReturnTypeOf() {
    if constexpr (std::is_void_v<R>) {
        return TypeOf<void>();
    } else {
        return TypeOf<StoredType<R>>();
    }
}

// self must be the address of the T object itself, since a cast from void* applies no base offset.
// Members of a base are then reached through T&, where the compiler applies it.
template<class T>
T& ObjectOf(void* self) {
    return *static_cast<T*>(self);
}

// Picks one of three shapes at compile time: member pointer, callable taking the object first, or
// static callable. ForceStatic rules out the second, so a leading const Team& stays an ordinary
// argument.
template<class T, bool ForceStatic, class F>
MethodData MakeMethod(std::string_view name, F fn, Access access) {
    using Tr = FunctionTraits<F>;
    using R = typename Tr::Return;
    using Params = typename Tr::Params;
    MethodData d;
    d.name = std::string(name);
    d.access = access;
    d.returnType = &ReturnTypeOf<R>();
    if constexpr (Tr::isMember) {
        static_assert(!ForceStatic, "StaticMethod needs a function or a lambda, not a member function");
        static_assert(std::is_base_of_v<typename Tr::Class, T>, "the member function belongs to another class");
        d.parameters = ParameterTypes(Params{});
        // A parameterless member function also gets a direct path: its pointer is kept as raw
        // bytes, and a captureless lambda that knows F restores it. That path drops any return
        // value and does not check self.
        if constexpr (Params::size == 0 && sizeof(F) <= sizeof d.function) {
            std::memcpy(d.function, &fn, sizeof fn);
            d.callPlain = [](void* self, const void* function) {
                F stored;
                std::memcpy(&stored, function, sizeof stored);
                (ObjectOf<T>(self).*stored)();
            };
        }
        d.invoke = [fn](void* self, const Value* const* args) -> Value {
            T& obj = ObjectOf<T>(self);
            return CallWith<R>([&](auto&&... a) -> decltype(auto) { return (obj.*fn)(std::forward<decltype(a)>(a)...); },
                               args, Params{});
        };
    } else if constexpr (!ForceStatic && TakesInstance<T, Params>()) {
        using Self = typename ListHead<Params>::First;
        using Rest = typename ListHead<Params>::Rest;
        // The object is left out of the reflected parameters: for (Team&, int) callers pass one
        // argument.
        d.parameters = ParameterTypes(Rest{});
        d.invoke = [fn](void* self, const Value* const* args) mutable -> Value {
            Self obj = ObjectOf<T>(self);
            return CallWith<R>([&](auto&&... a) -> decltype(auto) { return fn(obj, std::forward<decltype(a)>(a)...); },
                               args, Rest{});
        };
    } else {
        d.isStatic = true;
        d.parameters = ParameterTypes(Params{});
        d.invoke = [fn](void*, const Value* const* args) mutable -> Value {
            return CallWith<R>([&](auto&&... a) -> decltype(auto) { return fn(std::forward<decltype(a)>(a)...); }, args,
                               Params{});
        };
    }
    return d;
}

// A property getter: a member function with no parameter, a function or lambda with no
// parameter (static), or a lambda taking the object ((const C&) -> T).
template<class T, class G>
struct GetterInfo {
    using Tr = FunctionTraits<G>;
    using Result = typename Tr::Return;
    using Params = typename Tr::Params;
    using Stored = StoredType<Result>;
    static constexpr bool isStatic = !Tr::isMember && Params::size == 0;
    static_assert(!std::is_void_v<Result>, "a property getter returns the value");
    static_assert(Params::size == (Tr::isMember || isStatic ? 0 : 1) && (Tr::isMember || isStatic || TakesInstance<T, Params>()),
                  "a getter is a member function without parameters, a function without parameters or a "
                  "lambda (const C&) -> T");
};

// A property setter: a member function taking the value, a function taking the value
// (static) or a lambda (C&, value).
template<class T, class S>
struct SetterInfo {
    using Tr = FunctionTraits<S>;
    using Params = typename Tr::Params;
    // The first parameter decides: (Team&, int) is an instance setter, (int) a static one. A
    // setter taking only Team& counts as an instance setter and then fails the count check below.
    static constexpr bool isStatic = !Tr::isMember && !TakesInstance<T, Params>();
    static_assert(Params::size == (Tr::isMember || isStatic ? 1 : 2),
                  "a setter is a member function or function taking the value, or a lambda (C&, T)");
    using Value = std::conditional_t<Tr::isMember || isStatic, typename ListHead<Params>::First,
                                     typename ListHead<typename ListHead<Params>::Rest>::First>;
    static_assert(IsAcceptedParameter<Value>(), "a setter takes the value by value or by const reference");
};

template<class T, class G>
void AddGetter(PropertyData& d, G getter) {
    using Info = GetterInfo<T, G>;
    using R = typename Info::Result;
    d.type = &TypeOf<typename Info::Stored>();
    d.isStatic = Info::isStatic;
    if constexpr (Info::Tr::isMember) {
        static_assert(std::is_base_of_v<typename Info::Tr::Class, T>, "the getter belongs to another class");
        // ObjectOf yields T&, hence the const_cast; it also lets a non-const member function serve
        // as getter.
        d.get = [getter](const void* self) -> Value {
            return ResultOf<R>((ObjectOf<T>(const_cast<void*>(self)).*getter)());
        };
    } else if constexpr (Info::isStatic) {
        d.get = [getter](const void*) mutable -> Value { return ResultOf<R>(getter()); };
    } else {
        using Self = typename ListHead<typename Info::Params>::First;
        d.get = [getter](const void* self) mutable -> Value {
            Self obj = ObjectOf<T>(const_cast<void*>(self));
            return ResultOf<R>(getter(obj));
        };
    }
}

template<class T, class G, class S>
void AddSetter(PropertyData& d, S setter) {
    using Info = SetterInfo<T, S>;
    using P = typename Info::Value;
    static_assert(std::is_same_v<StoredType<P>, typename GetterInfo<T, G>::Stored>,
                  "the setter takes the type the getter returns");
    // The property has a single isStatic flag, written by AddGetter, and it decides whether the
    // setter receives an object or null.
    static_assert(Info::isStatic == GetterInfo<T, G>::isStatic, "getter and setter are both static or both not");
    if constexpr (Info::Tr::isMember) {
        static_assert(std::is_base_of_v<typename Info::Tr::Class, T>, "the setter belongs to another class");
        // ArgumentOf does not check v; Property::Set compares its type before calling this.
        d.set = [setter](void* self, const engine::Value& v) { (ObjectOf<T>(self).*setter)(ArgumentOf<P>(&v)); };
    } else if constexpr (Info::isStatic) {
        d.set = [setter](void*, const engine::Value& v) mutable { setter(ArgumentOf<P>(&v)); };
    } else {
        using Self = typename ListHead<typename Info::Params>::First;
        d.set = [setter](void* self, const engine::Value& v) mutable {
            Self obj = ObjectOf<T>(self);
            setter(obj, ArgumentOf<P>(&v));
        };
    }
}

}  // namespace engine::detail
