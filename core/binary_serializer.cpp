/*
 * Decides from the type alone, without looking at a value, whether it can be serialized,
 * descending through containers, optionals and pointers to what they hold.
 */
#include "core/binary_serializer.h"

#include "core/detail/class_plan.h"

namespace velmora {

using engine::Type;
using engine::TypeKind;

bool IsSerializable(const Type& type) {
    switch (type.Kind()) {
        case TypeKind::Bool:
        case TypeKind::Char:
        case TypeKind::Integer:
        case TypeKind::Float:
        case TypeKind::String:
        case TypeKind::Enum: return true;
        case TypeKind::Array:
        case TypeKind::List:
        case TypeKind::Optional:
        case TypeKind::Pointer: return IsSerializable(*type.ElementType());
        case TypeKind::Map: return IsSerializable(*type.KeyType()) && IsSerializable(*type.ElementType());
        // The fields are not examined, so a class that points to itself cannot cause endless
        // recursion.
        case TypeKind::Class: return detail::IsMarked(type);
        default: return false;
    }
}

}  // namespace velmora
