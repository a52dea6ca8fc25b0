#pragma once
// The operations each component type registered under each message name, looked up
// once and found again by comparing integers.

#include <vector>

#include "engine/core/message_name.h"

namespace engine {
class Type;
class Method;
namespace detail {

// The operations one type registered under one name.
struct TypeMethods {
    std::vector<const Method*> overloads;  // the most-derived first
    const Method* noArgument = nullptr;    // the overload taking nothing, if any
};

// The operations `type` registered under `name`; valid until the registry's members
// change (Registry::MembersVersion).
const TypeMethods& MethodsNamed(const Type& type, MessageName name);

}  // namespace detail
}  // namespace engine
