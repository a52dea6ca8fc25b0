#pragma once
// The one reflection registry: TypeOf<T>(), the TypeTraits customisation point, the
// Reflect<T>/ReflectEnum<E> builders and Registry (find by name, list, reset).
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

namespace detail {

// The registry's side of TypeOf (registry.cpp). The generation changes on every Reset().
inline std::uint64_t typeGeneration = 1;
// Changes on every member or base registration, so merged member lists are rebuilt (type.cpp).
inline std::uint64_t memberVersion = 1;
// Counts annotations added, so that caches of what annotations say see new ones.
inline std::uint64_t annotationVersion = 0;
const Type& ObtainType(const std::type_info& info, TypeOps (*describe)());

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

template<class T>
TypeOps DescribeType() {
    using Tr = TypeTraits<T>;
    TypeOps o;
    o.info = &typeid(T);
    o.kind = Tr::kind;
    if constexpr (requires { Tr::Name(); }) {
        o.name = []() -> std::string { return std::string(Tr::Name()); };
    } else if constexpr (requires { typename Tr::Element; }) {
        o.name = &DefaultName<Tr>;
    }
    if constexpr (requires { typename Tr::Element; }) o.element = &TypeOf<typename Tr::Element>;
    if constexpr (requires { typename Tr::Key; }) o.key = &TypeOf<typename Tr::Key>;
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

        // Lifetime.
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
        if constexpr (CopyTraits<T>::assign) {
            o.copyAssign = [](void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); };
        }
        if constexpr (CompareTraits<T>::value) {
            o.equals = [](const void* a, const void* b) -> bool {
                return static_cast<bool>(*static_cast<const T*>(a) == *static_cast<const T*>(b));
            };
        }

        // Runtime type.
        if constexpr (std::is_polymorphic_v<T>) {
            o.polymorphic = true;
            o.dynamicType = [](const void* p) -> const std::type_info& { return typeid(*static_cast<const T*>(p)); };
            o.mostDerived = [](void* p) -> void* { return dynamic_cast<void*>(static_cast<T*>(p)); };
        }

        // Enums.
        if constexpr (std::is_enum_v<T>) {
            o.enumGet = [](const void* p) -> std::int64_t { return static_cast<std::int64_t>(*static_cast<const T*>(p)); };
            o.enumSet = [](void* p, std::int64_t v) {
                *static_cast<T*>(p) = static_cast<T>(static_cast<std::underlying_type_t<T>>(v));
            };
        }

        // Containers and references, as far as the traits provide them.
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
        if constexpr (requires { typename Tr::Key; }) {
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
        if constexpr (Tr::kind == TypeKind::Pointer) {
            using E = typename Tr::Element;
            using M = std::remove_cv_t<E>;
            o.pointerGet = [](const void* p) -> std::shared_ptr<void> {
                return std::const_pointer_cast<M>(Tr::Get(*static_cast<const T*>(p)));
            };
            o.pointerStore = [](void* p, std::shared_ptr<void> owner, void* element) {
                Tr::Set(*static_cast<T*>(p), std::shared_ptr<E>(std::move(owner), static_cast<M*>(element)));
            };
        }
        if constexpr (requires(const T& t) { Tr::GetId(t); }) {
            o.handleGetId = [](const void* p) -> std::uint64_t { return Tr::GetId(*static_cast<const T*>(p)); };
        }
        if constexpr (requires(T& t, std::uint64_t id) { Tr::SetId(t, id); }) {
            o.handleSetId = [](void* p, std::uint64_t id) { Tr::SetId(*static_cast<T*>(p), id); };
        }
    }
    return o;
}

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

namespace detail {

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

template<class A>
constexpr bool IsAcceptedParameter() {
    using D = std::remove_cvref_t<A>;
    return std::is_same_v<A, D> || std::is_same_v<A, const D&>;
}

template<class... A>
std::vector<const Type*> ParameterTypes(TypeList<A...>) {
    static_assert((IsAcceptedParameter<A>() && ...),
                  "reflected functions take their parameters by value or by const reference");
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
        return static_cast<const std::string*>(value->Data())->c_str();
    } else {
        return static_cast<const StoredType<D>&>(*static_cast<const StoredType<D>*>(value->Data()));
    }
}

template<class R>
Value ResultOf(R&& result) {
    return Value(std::forward<R>(result));
}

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

template<class T>
T& ObjectOf(void* self) {
    return *static_cast<T*>(self);
}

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
        d.invoke = [fn](void* self, const Value* const* args) -> Value {
            T& obj = ObjectOf<T>(self);
            return CallWith<R>([&](auto&&... a) -> decltype(auto) { return (obj.*fn)(std::forward<decltype(a)>(a)...); },
                               args, Params{});
        };
    } else if constexpr (!ForceStatic && TakesInstance<T, Params>()) {
        using Self = typename ListHead<Params>::First;
        using Rest = typename ListHead<Params>::Rest;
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
    static_assert(Info::isStatic == GetterInfo<T, G>::isStatic, "getter and setter are both static or both not");
    if constexpr (Info::Tr::isMember) {
        static_assert(std::is_base_of_v<typename Info::Tr::Class, T>, "the setter belongs to another class");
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

}  // namespace detail

// Builder returned by Reflect<T>(name); every call returns the builder for chaining.
template<class T>
class TypeBuilder {
public:
    explicit TypeBuilder(std::string_view name) : type_(&detail::TypeEditor::Mutable(TypeOf<T>())) {
        detail::TypeEditor::Register(*type_, name);
    }

    // Declares B as the next direct base of T.
    template<class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of T");
        detail::TypeEditor::AddBase(*type_, TypeOf<B>(),
                                    [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); });
        return *this;
    }

    // A data member of T (or of a base of T). A const member is read-only.
    template<class C, class M>
        requires(!std::is_function_v<M>)
    TypeBuilder& Field(std::string_view name, M C::*member, Access access = Access::Public) {
        static_assert(std::is_base_of_v<C, T>, "the field belongs to another class");
        detail::FieldData d;
        d.name = std::string(name);
        d.type = &TypeOf<M>();
        d.readOnly = std::is_const_v<M>;
        d.access = access;
        d.address = [member](void* obj) -> void* {
            return const_cast<void*>(static_cast<const void*>(std::addressof(static_cast<T*>(obj)->*member)));
        };
        last_ = &detail::TypeEditor::AddField(*type_, std::move(d));
        return *this;
    }

    // A static variable reflected as a static field of T.
    template<class M>
        requires(!std::is_function_v<M>)
    TypeBuilder& StaticField(std::string_view name, M* variable, Access access = Access::Public) {
        detail::FieldData d;
        d.name = std::string(name);
        d.type = &TypeOf<M>();
        d.isStatic = true;
        d.readOnly = std::is_const_v<M>;
        d.access = access;
        d.address = [variable](void*) -> void* { return const_cast<void*>(static_cast<const void*>(variable)); };
        last_ = &detail::TypeEditor::AddField(*type_, std::move(d));
        return *this;
    }

    // A read-only property (see detail::AddGetter for the accepted getters).
    template<class G>
    TypeBuilder& Property(std::string_view name, G getter, Access access = Access::Public) {
        detail::PropertyData d;
        d.name = std::string(name);
        d.access = access;
        detail::AddGetter<T>(d, std::move(getter));
        last_ = &detail::TypeEditor::AddProperty(*type_, std::move(d));
        return *this;
    }

    // A read-write property; the setter takes the getter's type and is static when the getter is.
    template<class G, class S>
        requires(!std::is_same_v<S, Access>)
    TypeBuilder& Property(std::string_view name, G getter, S setter, Access access = Access::Public) {
        detail::PropertyData d;
        d.name = std::string(name);
        d.access = access;
        detail::AddGetter<T>(d, std::move(getter));
        detail::AddSetter<T, G>(d, std::move(setter));
        last_ = &detail::TypeEditor::AddProperty(*type_, std::move(d));
        return *this;
    }

    // A member function (const or not) of T or a base, a function (static), or a lambda: an
    // instance method when its first parameter is a reference to T (or a base), else static.
    template<class F>
    TypeBuilder& Method(std::string_view name, F fn, Access access = Access::Public) {
        last_ = &detail::TypeEditor::AddMethod(*type_, detail::MakeMethod<T, false>(name, std::move(fn), access));
        return *this;
    }

    // A function or lambda registered as static whatever its first parameter.
    template<class F>
    TypeBuilder& StaticMethod(std::string_view name, F fn, Access access = Access::Public) {
        last_ = &detail::TypeEditor::AddMethod(*type_, detail::MakeMethod<T, true>(name, std::move(fn), access));
        return *this;
    }

    // One instantiation of a generic method: fn (as for Method) registered under name as the
    // method made concrete with the type arguments A... (Method::MakeGeneric finds it):
    //     .GenericMethod<Sprite>("Load", &Load<Sprite>).GenericMethod<Image>("Load", &Load<Image>)
    template<class... A, class F>
    TypeBuilder& GenericMethod(std::string_view name, F fn, Access access = Access::Public) {
        static_assert(sizeof...(A) > 0, "GenericMethod<A...> needs at least one type argument");
        detail::MethodData d = detail::MakeMethod<T, false>(name, std::move(fn), access);
        d.typeArguments = {&TypeOf<A>()...};
        last_ = &detail::TypeEditor::AddMethod(*type_, std::move(d));
        return *this;
    }

    // Marks the last method abstract, or the type when no member was added yet.
    TypeBuilder& Abstract() {
        detail::TypeEditor::MakeAbstract(*type_, last_);
        return *this;
    }
    // States that the last method is static (InvalidOperation when it takes an instance).
    TypeBuilder& Static() {
        detail::TypeEditor::MakeStatic(last_);
        return *this;
    }
    // Marks the type abstract: it cannot be created.
    TypeBuilder& AbstractType() {
        detail::TypeEditor::MakeAbstract(*type_, nullptr);
        return *this;
    }
    // Attaches a copy of annotation to the last member, or to the type when none was added yet.
    template<class A>
    TypeBuilder& Annotate(A annotation) {
        detail::TypeEditor::AddAnnotation(*type_, last_, engine::Value(std::move(annotation)));
        return *this;
    }
    // Attaches a copy of annotation to the type.
    template<class A>
    TypeBuilder& TypeAnnotate(A annotation) {
        detail::TypeEditor::AddAnnotation(*type_, nullptr, engine::Value(std::move(annotation)));
        return *this;
    }

    const engine::Type& Get() const { return *type_; }

private:
    engine::Type* type_;
    engine::Member* last_ = nullptr;
};

// Builder returned by ReflectEnum<E>(name).
template<class E>
class EnumBuilder {
public:
    explicit EnumBuilder(std::string_view name) : type_(&detail::TypeEditor::Mutable(TypeOf<E>())) {
        detail::TypeEditor::Register(*type_, name);
    }
    // A named member; several names may share a value (the first one names it).
    EnumBuilder& Value(std::string_view name, E value) {
        detail::TypeEditor::AddEnumMember(*type_, name, static_cast<std::int64_t>(value));
        return *this;
    }
    // Attaches a copy of annotation to the enum type.
    template<class A>
    EnumBuilder& Annotate(A annotation) {
        detail::TypeEditor::AddAnnotation(*type_, nullptr, engine::Value(std::move(annotation)));
        return *this;
    }
    const engine::Type& Get() const { return *type_; }

private:
    engine::Type* type_;
};

// Registers (or extends) class T under name: InvalidOperation "Type name X is already
// registered" when the name belongs to another type or T has another name.
template<class T>
TypeBuilder<T> Reflect(std::string_view name) {
    static_assert(std::is_class_v<T>, "Reflect<T> registers classes; use ReflectEnum for enums");
    return TypeBuilder<T>(name);
}

template<class E>
EnumBuilder<E> ReflectEnum(std::string_view name) {
    static_assert(std::is_enum_v<E>, "ReflectEnum<E> registers enums");
    return EnumBuilder<E>(name);
}

inline Value Method::InvokeResolved(void* self, const Value* const* args) const { return invoke_(self, args); }

}  // namespace engine
