#pragma once
// Shared between the registry's implementation files; not part of the public interface.

#include <cstdint>
#include <string>
#include <typeinfo>

#include "engine/reflect/type.h"

namespace engine::detail {

// Changes whenever a registered name changes (or on Reset), so names built from other
// types' names are rebuilt.
extern std::uint64_t namesVersion;

// The name of a type whose TypeOps give no name function: built-ins by kind, else readable C++.
std::string FixedName(const TypeOps& ops);

// The C++ name without namespaces ("Team", "Holder<Team>").
std::string ReadableName(const std::type_info& info);

// obj (an object of objType) seen as target: through the bases, or through the runtime type
// of a polymorphic object. Null when obj is not a target.
void* AdjustObject(void* obj, const Type& objType, const Type& target);

// Same parameter types and, for generic methods, the same type arguments: such a method hides
// (or clashes with) the other.
bool SameParameters(const Method& a, const Method& b);

}  // namespace engine::detail
