#pragma once
// Calling a component's registered operation by name with an optional argument:
// the one rule shared by messages and delayed calls.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/detail/message_plan.h"
#include "engine/core/message_name.h"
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
CallResult CallByName(Component& c, MessageName method, const Value& arg);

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
        const Method* noArgument = nullptr;  // the overload taking nothing, if any
        void* noArgumentSelf = nullptr;      // the component as that overload's declaring type
        // The overload taking nothing as a plain call, when it is a member function
        // (null otherwise): plainCall(noArgumentSelf, plainCallData).
        void (*plainCall)(void* self, const void* function) = nullptr;
        const void* plainCallData = nullptr;
        std::vector<const Method*> overloads;  // every overload, the most-derived first
    };
    // Read first by every delivery: which message, for which versions, and the one
    // receiver's plain call when there is exactly one receiver and it has one.
    uint32_t name = UINT32_MAX;  // the message's id (MessageName::Id)
    uint32_t componentsVersion = 0;
    uint64_t membersVersion = 0;
    Component* single = nullptr;  // the receiver of a plain call, else null
    void (*singleCall)(void* self, const void* function) = nullptr;
    void* singleSelf = nullptr;
    const void* singleData = nullptr;
    const Type* singleType = nullptr;
    const std::string* text = nullptr;
    // What `receivers` are filled from, on a delivery's first need when the route has a
    // single plain call (valid while the route is current).
    const MessagePlan* plan = nullptr;
    bool receiversFilled = false;
    int inUse = 0;          // deliveries walking it: it is neither rebuilt nor dropped meanwhile
    bool orphaned = false;  // its object is gone: the last delivery walking it deletes it
    std::vector<Receiver> receivers;

    // Whether this is the route of `method` for the given versions of the object's
    // components and of the registry's members.
    bool IsCurrent(uint32_t method, uint32_t components, uint64_t members) const {
        return name == method && componentsVersion == components && membersVersion == members;
    }
    bool IsCurrent(std::string_view method, uint32_t components, uint64_t members) const {
        if (componentsVersion != components || membersVersion != members || !text || text->size() != method.size())
            return false;
        // Names are short: a plain loop beats a library call here.
        for (size_t i = 0; i < method.size(); ++i)
            if ((*text)[i] != method[i]) return false;
        return true;
    }
};

// The routes a scene object remembers (the last few message names it was sent).
struct MessageRoutes {
    std::vector<std::unique_ptr<MessageRoute>> routes;
    size_t next = 0;  // the route replaced next
    ShapeMark shape;  // the object's list of component types, for building routes
};

// The current route of `method` on `object`, built when there is none.
MessageRoute& RouteOf(SceneObject& object, MessageName method);
// The same by text: the remembered routes are searched by text before the name is interned.
MessageRoute& RouteOf(SceneObject& object, std::string_view method);
// Fills the receivers of a current route of `object` from its plan.
void FillReceivers(MessageRoute& route, const SceneObject& object);
// Frees an object's routes; a route a delivery is walking is left to that delivery.
void ReleaseRoutes(std::unique_ptr<MessageRoutes> routes);

// Calls `method` on the receiver `r` (of a current route) with the same overload
// choice and error handling as CallByName; never answers NoSuchMethod.
CallResult CallReceiver(const MessageRoute::Receiver& r, std::string_view method, const Value& arg);
// Logs that the operation `method` of a component of type `type` failed with `e`;
// `component` is the receiver's id, the component perhaps gone by now.
void ReportCallFailure(const Type& type, ObjectId component, std::string_view method, const std::exception& e);

}  // namespace detail
}  // namespace engine
