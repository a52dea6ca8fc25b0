#pragma once
// The registration builders: TypeBuilder (Reflect<T>) and EnumBuilder (ReflectEnum<E>);
// registry.h shows how a registration reads.
//
// Included only by engine/reflect/registry.h (the header to include), after type.h and
// value.h, whose declarations it uses.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/reflect/detail/method_binding.h"

namespace engine {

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

}  // namespace engine
