// TypeEditor: what registration writes into a descriptor (bases, members, annotations, enum
// members), with the checks that keep names unique.

#include "engine/reflect/type.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/errors.h"
#include "engine/reflect/detail/internal.h"
#include "engine/reflect/registry.h"
#include "engine/reflect/value.h"

namespace engine {

namespace detail {

void TypeEditor::AddBase(Type& type, const Type& base, void* (*upcast)(void*)) {
    if (std::find(type.bases_.begin(), type.bases_.end(), &base) != type.bases_.end()) return;
    type.bases_.push_back(&base);
    type.upcasts_.push_back(upcast);
    ++detail::memberVersion;
}

namespace {

void RequireNewName(const Type& type, const std::string& name) {
    if (name.empty()) throw InvalidOperation("A member of " + type.Name() + " needs a name");
    const bool taken =
        std::any_of(type.OwnFields().begin(), type.OwnFields().end(), [&](const Field& f) { return f.Name() == name; }) ||
        std::any_of(type.OwnProperties().begin(), type.OwnProperties().end(),
                    [&](const Property& p) { return p.Name() == name; });
    if (taken) throw InvalidOperation("Type " + type.Name() + " already has a member named " + name);
}

}  // namespace

Member& TypeEditor::AddField(Type& type, FieldData data) {
    RequireNewName(type, data.name);
    auto field = std::unique_ptr<Field>(new Field(type, std::move(data)));
    type.ownFields_.push_back(field.get());
    type.fieldStore_.push_back(std::move(field));
    ++detail::memberVersion;
    return *type.fieldStore_.back();
}

Member& TypeEditor::AddProperty(Type& type, PropertyData data) {
    RequireNewName(type, data.name);
    auto property = std::unique_ptr<Property>(new Property(type, std::move(data)));
    type.ownProperties_.push_back(property.get());
    type.propertyStore_.push_back(std::move(property));
    ++detail::memberVersion;
    return *type.propertyStore_.back();
}

Member& TypeEditor::AddMethod(Type& type, MethodData data) {
    if (data.name.empty()) throw InvalidOperation("A method of " + type.Name() + " needs a name");
    auto method = std::unique_ptr<Method>(new Method(type, std::move(data)));
    for (const Method* own : type.ownMethods_) {
        if (own->Name() == method->Name() && SameParameters(*own, *method)) {
            throw InvalidOperation("Type " + type.Name() + " already has a method " + method->Signature());
        }
    }
    type.ownMethods_.push_back(method.get());
    type.methodStore_.push_back(std::move(method));
    ++detail::memberVersion;
    return *type.methodStore_.back();
}

void TypeEditor::MakeAbstract(Type& type, Member* last) {
    if (last == nullptr) {
        type.abstract_ = true;
        return;
    }
    if (last->Kind() != MemberKind::Method) {
        throw InvalidOperation("Abstract() applies to a method or to the type, but the last member of " + type.Name() +
                               " is " + last->Name());
    }
    static_cast<Method*>(last)->abstract_ = true;
}

void TypeEditor::MakeStatic(Member* last) {
    if (last == nullptr || last->Kind() != MemberKind::Method) {
        throw InvalidOperation("Static() applies to the method added last");
    }
    if (!last->IsStatic()) {
        throw InvalidOperation("Method " + last->Name() + " of " + last->DeclaringType().Name() +
                               " takes an instance and cannot be static");
    }
}

void TypeEditor::AddAnnotation(Type& type, Member* last, Value annotation) {
    if (last != nullptr) {
        last->annotations_.push_back(std::move(annotation));
    } else {
        type.annotations_.push_back(std::move(annotation));
    }
    ++detail::annotationVersion;
}

void TypeEditor::AddEnumMember(Type& type, std::string_view name, std::int64_t value) {
    if (name.empty()) throw InvalidOperation("A member of enum " + type.Name() + " needs a name");
    if (type.EnumValue(name)) {
        throw InvalidOperation("Enum " + type.Name() + " already has a member named " + std::string(name));
    }
    type.enumMembers_.push_back(EnumMember{std::string(name), value});
}

}  // namespace detail

}  // namespace engine
