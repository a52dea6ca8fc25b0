#pragma once
// Which components of a scene object receive a message: worked out once for each list
// of component types and message name, and shared by every object whose components
// have those types. A new object of a known make, or a name an object has not heard
// lately, finds its receivers without asking each component's type.

#include <cstdint>
#include <vector>

#include "engine/core/message_name.h"

namespace engine {
class SceneObject;
class Type;
class Method;
namespace detail {

struct TypeMethods;
struct ComponentShape;

struct MessagePlan {
    struct Receiver {
        uint32_t index = 0;  // in the object's components
        const Type* type = nullptr;
        const TypeMethods* methods = nullptr;
        // The overload taking nothing, when it is a member function: a plain call.
        void (*plainCall)(void* self, const void* function) = nullptr;
        const void* plainCallData = nullptr;
        bool declaredByBase = false;  // that overload is declared by a base of `type`
    };
    std::vector<Receiver> receivers;
};

// Remembers the list of an object's component types between messages.
struct ShapeMark {
    ComponentShape* shape = nullptr;  // valid while both versions below are current
    uint32_t componentsVersion = 0;
    uint64_t membersVersion = 0;
};

// The plan of `method` for `object`'s components as they are now (the registry's
// members at `membersVersion`); valid until the components or the members change.
const MessagePlan& PlanOf(const SceneObject& object, MessageName method, uint64_t membersVersion, ShapeMark& mark);

}  // namespace detail
}  // namespace engine
