#pragma once
// Calling a component's registered operation by name with an optional argument:
// the one rule shared by messages and delayed calls.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/reflect/value.h"

namespace engine {
class Component;
class SceneObject;
class Method;
namespace detail {

enum class CallResult { Called, NoSuchMethod, Failed };

// Calls `method` on `c`. Overload choice: with no argument, an operation without
// parameters; with one, an operation with one parameter the argument converts to,
// else one without parameters (the argument is dropped). Errors raised by the
// operation are caught and logged (Failed).
CallResult CallByName(Component& c, std::string_view method, const Value& arg);

// True when the runtime type of `c` registered an operation named `method`.
bool HasMethod(const Component& c, std::string_view method);

// The components of one scene object that registered operations of one name, found
// once and kept until the object's components or the registry change.
struct MessageRoute {
    struct Receiver {
        Component* component = nullptr;  // valid while the route is current
        ObjectId id = 0;
        void* self = nullptr;  // the component as its most-derived class
        const Type* type = nullptr;
        const Method* noArgument = nullptr;   // the overload taking nothing, if any
        void* noArgumentSelf = nullptr;       // the component as that overload's declaring type
        std::vector<const Method*> overloads;  // every overload, the most-derived first
    };
    std::string name;
    uint64_t membersVersion = 0;
    uint32_t componentsVersion = 0;
    int inUse = 0;  // deliveries walking it: it is neither rebuilt nor dropped meanwhile
    std::vector<Receiver> receivers;

    // Whether this is the route of `method` for the given versions of the object's
    // components and of the registry's members.
    bool IsCurrent(std::string_view method, uint32_t components, uint64_t members) const {
        if (componentsVersion != components || membersVersion != members || name.size() != method.size())
            return false;
        // Names are short: a plain loop beats a library call here.
        for (size_t i = 0; i < method.size(); ++i)
            if (name[i] != method[i]) return false;
        return true;
    }
};

// The routes a scene object remembers (the last few message names it was sent).
struct MessageRoutes {
    std::vector<std::unique_ptr<MessageRoute>> routes;
    size_t next = 0;               // the route replaced next
    MessageRoute* last = nullptr;  // the route found last
};

// The current route of `method` on `go`, built when there is none.
MessageRoute& RouteOf(SceneObject& object, std::string_view method);

// Calls `method` on the receiver `r` (of a current route) with the same overload
// choice and error handling as CallByName; never answers NoSuchMethod.
CallResult CallReceiver(const MessageRoute::Receiver& r, std::string_view method, const Value& arg);
// Logs that the operation `method` of the receiver `r` failed with `e`.
void ReportCallFailure(const MessageRoute::Receiver& r, std::string_view method, const std::exception& e);

}  // namespace detail
}  // namespace engine
