#pragma once
// Helpers on the type registry: methods by name or by signature, generic methods made
// concrete at run time, questions about types, enum values as bit masks, and one rule
// applied per component to a set of vectors.
//
// Generic methods are registered once per list of type arguments
// (engine::TypeBuilder::GenericMethod) and made concrete with Method::MakeGeneric; the
// helpers reached that way live on the reflected holder type ExtensionMethods.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/extensions/collections.h"
#include "engine/base/log.h"
#include "engine/core/delegate.h"
#include "engine/math/vector3.h"
#include "engine/reflect/registry.h"

namespace velmora::UtilityExtensions {

// Callback types of the helpers (Convert and OneFromTwo are with the collections).
template <class T>
using ArrayDuo = engine::Delegate<void(T a, T b)>;
template <class T>
using Cloner = engine::Delegate<T(T t)>;
using MultiopComponent = engine::Delegate<float(const std::vector<float>& input)>;

// The reflected holder of the helpers that are found by name (registered as
// "UtilityExtensions"): the method source of CallGenericExtensionMethod for them.
struct ExtensionMethods {};
// Registers ExtensionMethods (idempotent; again after Registry::Reset()).
const engine::Type& RegisterExtensionMethods();

namespace detail {
// The first public method (instance or static, own or inherited, in the registry's order)
// of `type` named `name`; null when none.
const engine::Method* FirstPublicMethod(const engine::Type& type, std::string_view name);
// Makes `method` concrete with `types` and calls it on obj (of objType) with `parameters`.
engine::Value InvokeGeneric(const engine::Method& method, void* obj, const engine::Type& objType,
                            std::span<const engine::Value> parameters, std::span<const engine::Type* const> types);

template <class D>
struct DelegateSignature;
template <class R, class... A>
struct DelegateSignature<engine::Delegate<R(A...)>> {
    static const engine::Type& Return() {
        if constexpr (std::is_void_v<R>) return engine::TypeOf<void>();
        else return engine::TypeOf<engine::detail::StoredType<R>>();
    }
    static std::vector<const engine::Type*> Parameters() {
        return {&engine::TypeOf<engine::detail::StoredType<A>>()...};
    }
};
}  // namespace detail

// Calls the generic method `methodName` of o's runtime type made concrete with `types`:
// the first public method of that name (overloads are not told apart). Errors of making it
// concrete and of the call reach the caller. Logs "Couldn't match method <name> on <type>"
// and answers an empty value when there is no such method.
template <class T>
engine::Value CallGenericMethod(T& o, std::string_view methodName, std::span<const engine::Value> parameters,
                                std::span<const engine::Type* const> types) {
    const engine::Type& type = *engine::RuntimeTypeOf(o);
    const engine::Method* method = detail::FirstPublicMethod(type, methodName);
    if (method == nullptr) {
        engine::Log::Info("Couldn't match method " + std::string(methodName) + " on " + type.Name());
        return {};
    }
    return detail::InvokeGeneric(*method, std::addressof(o), engine::TypeOf<T>(), parameters, types);
}
template <class T>
engine::Value CallGenericMethod(T& o, std::string_view methodName, std::initializer_list<engine::Value> parameters,
                                std::initializer_list<const engine::Type*> types) {
    return CallGenericMethod(o, methodName, std::span<const engine::Value>(parameters.begin(), parameters.size()),
                             std::span<const engine::Type* const>(types.begin(), types.size()));
}

// The same with the method searched on `methodSource`; o is the target (a static method
// ignores it, so `parameters` carries every argument). No method: an empty value, silently.
template <class T>
engine::Value CallGenericExtensionMethod(T& o, const engine::Type& methodSource, std::string_view methodName,
                                         std::span<const engine::Value> parameters,
                                         std::span<const engine::Type* const> types) {
    const engine::Method* method = detail::FirstPublicMethod(methodSource, methodName);
    if (method == nullptr) return {};
    return detail::InvokeGeneric(*method, std::addressof(o), engine::TypeOf<T>(), parameters, types);
}
template <class T>
engine::Value CallGenericExtensionMethod(T& o, const engine::Type& methodSource, std::string_view methodName,
                                         std::initializer_list<engine::Value> parameters,
                                         std::initializer_list<const engine::Type*> types) {
    return CallGenericExtensionMethod(o, methodSource, methodName,
                                      std::span<const engine::Value>(parameters.begin(), parameters.size()),
                                      std::span<const engine::Type* const>(types.begin(), types.size()));
}

// The public methods of `type` (instance and static, in the registry's order) returning
// exactly `returnType` and taking exactly `parameterTypes`, in order (none: methods without
// parameters). A lazy range of `const engine::Method&`, valid until the next registration.
class MethodsBySignature {
public:
    class iterator {
    public:
        using value_type = engine::Method;
        using difference_type = std::ptrdiff_t;
        using reference = const engine::Method&;
        iterator() = default;
        iterator(const MethodsBySignature* owner, std::size_t at) : owner_(owner), at_(at) { Skip(); }
        reference operator*() const { return *owner_->methods_[at_]; }
        const engine::Method* operator->() const { return owner_->methods_[at_]; }
        iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.at_ == b.at_; }

    private:
        void Skip() {
            while (owner_ && at_ < owner_->methods_.size() && !owner_->Matches(*owner_->methods_[at_])) ++at_;
        }
        const MethodsBySignature* owner_ = nullptr;
        std::size_t at_ = 0;
    };

    MethodsBySignature(std::span<const engine::Method* const> methods, const engine::Type& returnType,
                       std::vector<const engine::Type*> parameterTypes)
        : methods_(methods), returnType_(&returnType), parameters_(std::move(parameterTypes)) {}

    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, methods_.size()); }
    bool empty() const { return begin() == end(); }

private:
    bool Matches(const engine::Method& m) const {
        return m.IsPublic() && &m.ReturnType() == returnType_ && m.ParameterTypes() == parameters_;
    }
    std::span<const engine::Method* const> methods_;
    const engine::Type* returnType_;
    std::vector<const engine::Type*> parameters_;
};

inline MethodsBySignature GetMethodsBySig(const engine::Type& type, const engine::Type& returnType,
                                          std::vector<const engine::Type*> parameterTypes = {}) {
    return MethodsBySignature(type.Methods().Pointers(), returnType, std::move(parameterTypes));
}

// The methods of `type` that could be bound to a callback of type D (an engine::Delegate).
template <class D>
auto GetDelegates(const engine::Type& type) {
    return GetMethodsBySig(type, detail::DelegateSignature<D>::Return(), detail::DelegateSignature<D>::Parameters());
}

// True when `type` itself declares a public, not abstract method named `method` (any of
// its overloads); false for an inherited, unoverridden one and for none.
bool Implements(const engine::Type& type, std::string_view method);
template <class T>
    requires(!std::is_same_v<T, engine::Type>)
bool Implements(const T& thing, std::string_view method) {
    return Implements(*engine::RuntimeTypeOf(thing), method);
}

// A value of `type` can be stored as a `test`: the same type or a class derived from it.
// False when either is null.
bool IsAssignableTo(const engine::Type* type, const engine::Type* test);
inline bool IsAssignableTo(const engine::Type& type, const engine::Type& test) { return IsAssignableTo(&type, &test); }

// Integers of 8 to 64 bits, floats, enums (by their underlying integer) and optionals of
// those; not bool, char or text. False for null.
bool IsNumericType(const engine::Type* type);
inline bool IsNumericType(const engine::Type& type) { return IsNumericType(&type); }

// Enum values as 32-bit masks.
// Every bit of `value` is set in `e` (true for 0).
template <class T>
    requires std::is_enum_v<T>
bool EnumMaskContains(T e, std::int32_t value) {
    return (value & static_cast<std::int32_t>(e)) == value;
}
template <class T>
    requires std::is_enum_v<T>
bool EnumMaskContains(T e, T value) {
    return EnumMaskContains(e, static_cast<std::int32_t>(value));
}
// e with the bits of `value` added; the combination need not be a named member.
template <class T>
    requires std::is_enum_v<T>
T EnumMaskAdd(T e, std::int32_t value) {
    return static_cast<T>(static_cast<std::int32_t>(e) | value);
}
template <class T>
    requires std::is_enum_v<T>
T EnumMaskAdd(T e, T value) {
    return EnumMaskAdd(e, static_cast<std::int32_t>(value));
}
// e with the bits of `value` removed.
template <class T>
    requires std::is_enum_v<T>
T EnumMaskRemove(T e, std::int32_t value) {
    return static_cast<T>(static_cast<std::int32_t>(e) & ~value);
}
template <class T>
    requires std::is_enum_v<T>
T EnumMaskRemove(T e, T value) {
    return EnumMaskRemove(e, static_cast<std::int32_t>(value));
}

// (perComponent(every x), perComponent(every y), perComponent(every z)), each list in the
// order of `input`; perComponent is called three times, for x, y and z in that order.
engine::Vector3 Multiop(const MultiopComponent& perComponent, std::span<const engine::Vector3> input);
inline engine::Vector3 Multiop(const MultiopComponent& perComponent, std::initializer_list<engine::Vector3> input) {
    return Multiop(perComponent, std::span<const engine::Vector3>(input.begin(), input.size()));
}

}  // namespace velmora::UtilityExtensions
