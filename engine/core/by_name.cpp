/*
 * Calls component methods by name and keeps, for each scene object, a small set of routes that
 * remember which components answer a name. RouteOf finds a current route or has Build fill one
 * from the plan of the object's component types; CallReceiver then runs one receiver of it.
 * CallByName serves a single component without a route. Routes hold raw component and method
 * pointers, so one counts as current only while the object's component version and the registry's
 * member version match those stored in it. A std::exception from a method called here is logged
 * and becomes CallResult::Failed.
 */
#include <array>
#include <exception>
#include <optional>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/detail/by_name.h"
#include "engine/core/detail/method_cache.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/registry.h"

namespace engine::detail {
namespace {

// The shared rule: choose the overload for `arg`, call it, log what goes wrong.
CallResult Call(Component& c, void* self, const Type& type, const std::vector<const Method*>& overloads,
                const Method* noArgument, std::string_view method, const Value& arg) {
    const Method* chosen = nullptr;
    std::optional<Value> converted;
    if (!arg.IsEmpty()) {
        // The first overload in list order that the argument converts to wins, not the closest
        // one: with a float overload listed before an int one, an int argument goes to the float
        // overload if that conversion is allowed.
        for (const Method* m : overloads) {
            if (m->IsStatic() || m->ParameterTypes().size() != 1) continue;
            if (auto v = arg.ConvertTo(*m->ParameterTypes()[0])) {
                chosen = m;
                converted = std::move(v);
                break;
            }
        }
    }
    // An argument that fits no overload is dropped and the no-argument overload runs instead; the
    // call is an error only when there is none of those either.
    if (!chosen) chosen = noArgument;
    if (!chosen) {
        std::string given = arg.IsEmpty() ? "no argument" : "an argument of type " + arg.Type()->Name();
        Log::Error("Cannot call " + type.Name() + "." + std::string(method) + " on '" + c.Owner().Name() + "' with " +
                   given);
        return CallResult::Failed;
    }
    try {
        // `converted` is set only together with an overload from the loop, so it also tells
        // whether `chosen` takes an argument.
        if (converted) {
            std::array<Value, 1> args{std::move(*converted)};
            chosen->Invoke(self, type, args);
        } else {
            chosen->Invoke(self, type, {});
        }
    } catch (const std::exception& e) {
        Log::Error(type.Name() + "." + std::string(method) + " on '" + c.Owner().Name() + "' failed: " + e.what());
        return CallResult::Failed;
    }
    return CallResult::Called;
}

// Fills `route` for `method` on `object` from the plan of its components' types. A
// single plain call is all most deliveries read: the receivers are then filled when a
// delivery first needs them.
void Build(MessageRoute& route, SceneObject& object, MessageName method, uint64_t membersVersion, ShapeMark& shape) {
    route.name = method.Id();
    route.text = &method.Text();
    route.membersVersion = membersVersion;
    route.componentsVersion = object.ComponentsVersion();
    const MessagePlan& plan = PlanOf(object, method, membersVersion, shape);
    route.plan = &plan;
    route.receiversFilled = false;
    // On this path receiversFilled stays false and route.receivers may still hold entries from the
    // slot's last use, so FillReceivers must run before they are read.
    if (plan.receivers.size() == 1 && plan.receivers[0].plainCall) {
        const MessagePlan::Receiver& p = plan.receivers[0];
        Component* c = object.Components()[p.index].get();
        void* self = dynamic_cast<void*>(c);
        route.single = c;
        route.singleCall = p.plainCall;
        // A method declared by a base type needs a pointer to that base part, which may lie at
        // another address than the whole object that dynamic_cast<void*> gives.
        route.singleSelf = p.declaredByBase ? p.type->CastTo(self, p.methods->noArgument->DeclaringType()) : self;
        route.singleData = p.plainCallData;
        route.singleType = p.type;
        return;
    }
    // The slot may be a reused one, so a leftover single call would go to the receiver of its
    // earlier message.
    route.single = nullptr;
    route.singleCall = nullptr;
    route.singleSelf = nullptr;
    route.singleData = nullptr;
    route.singleType = nullptr;
    FillReceivers(route, object);
}

}  // namespace

// Needs a route whose plan is current for `object`: the plan stores positions in Components(),
// which would name other components once the list has changed.
void FillReceivers(MessageRoute& route, const SceneObject& object) {
    const MessagePlan& plan = *route.plan;
    const auto& components = object.Components();
    const size_t count = plan.receivers.size();
    route.receivers.resize(count);  // reusing the receivers' storage of the route's last use
    for (size_t k = 0; k < count; ++k) {
        const MessagePlan::Receiver& p = plan.receivers[k];
        Component* c = components[p.index].get();
        MessageRoute::Receiver& r = route.receivers[k];
        r.component = c;
        r.id = c->InstanceId();
        r.self = dynamic_cast<void*>(c);
        r.type = p.type;
        r.noArgument = p.methods->noArgument;
        r.noArgumentSelf = nullptr;
        if (const Method* m = r.noArgument)
            r.noArgumentSelf = p.declaredByBase ? p.type->CastTo(r.self, m->DeclaringType()) : r.self;
        r.plainCall = p.plainCall;
        r.plainCallData = p.plainCallData;
        r.overloads.assign(p.methods->overloads.begin(), p.methods->overloads.end());
    }
    route.receiversFilled = true;
}

bool HasMethod(const Component& c, std::string_view method) {
    return !MethodsNamed(c.GetType(), MessageName(method)).overloads.empty();
}

// A missing method returns NoSuchMethod without a log line, so the caller decides whether it
// matters; a method that exists but cannot take the argument is logged and gives Failed.
CallResult CallByName(Component& c, MessageName method, const Value& arg) {
    const Type& type = c.GetType();
    const TypeMethods& methods = MethodsNamed(type, method);
    if (methods.overloads.empty()) return CallResult::NoSuchMethod;
    void* self = dynamic_cast<void*>(&c);
    // Without an argument Call would skip its overload loop and pick noArgument as well, so this
    // shortcut changes the cost and not the choice.
    if (const Method* m = methods.noArgument; m && m->PlainCall() && arg.IsEmpty()) {
        try {
            m->PlainCall()(type.CastTo(self, m->DeclaringType()), m->PlainCallData());
        } catch (const std::exception& e) {
            ReportCallFailure(type, c.InstanceId(), method.Text(), e);
            return CallResult::Failed;
        }
        return CallResult::Called;
    }
    return Call(c, self, type, methods.overloads, methods.noArgument, method.Text(), arg);
}

CallResult CallByName(Component& c, std::string_view method, const Value& arg) {
    return CallByName(c, MessageName(method), arg);
}

// Takes an id and not a reference because the failed method may have destroyed its own component;
// the log then says so instead of naming the owner.
void ReportCallFailure(const Type& type, ObjectId component, std::string_view method, const std::exception& e) {
    auto* c = static_cast<Component*>(Object::Find(component));
    std::string where = c ? " on '" + c->Owner().Name() + "'" : " on a destroyed object";
    Log::Error(type.Name() + "." + std::string(method) + where + " failed: " + e.what());
}

CallResult CallReceiver(const MessageRoute::Receiver& r, std::string_view method, const Value& arg) {
    // noArgumentSelf is set only when noArgument is, so this test also guards the InvokeResolved
    // call below.
    if (arg.IsEmpty() && r.noArgumentSelf) {
        try {
            if (r.plainCall) r.plainCall(r.noArgumentSelf, r.plainCallData);
            else r.noArgument->InvokeResolved(r.noArgumentSelf, nullptr);
        } catch (const std::exception& e) {
            ReportCallFailure(*r.type, r.id, method, e);
            return CallResult::Failed;
        }
        return CallResult::Called;
    }
    return Call(*r.component, r.self, *r.type, r.overloads, r.noArgument, method, arg);
}

// Tries the last route used, then the object's other routes, then fills a slot. Routes are held by
// pointer, so growing the list does not move one that a delivery is walking.
MessageRoute& RouteOf(SceneObject& object, MessageName method) {
    // A handful of names per object: most objects hear one or two messages often.
    constexpr size_t kRoutes = 4;
    if (!object.routes_) object.routes_ = std::make_unique<MessageRoutes>();
    MessageRoutes& routes = *object.routes_;
    const uint64_t version = Registry::MembersVersion();
    const uint32_t components = object.ComponentsVersion();
    auto current = [&](const MessageRoute& r) { return r.IsCurrent(method.Id(), components, version); };
    if (object.lastRoute_ && current(*object.lastRoute_)) return *object.lastRoute_;
    for (auto& r : routes.routes)
        if (current(*r)) return *(object.lastRoute_ = r.get());
    // Rebuild one that no delivery is walking, or add one.
    MessageRoute* slot = nullptr;
    const size_t count = routes.routes.size();
    // One turn round the list, starting at `next`. Below four routes only an outdated one is
    // reused, so current ones stay and the list grows; from four on, any idle one may go. With
    // four idle routes and `next` at 3, route 3 is rebuilt and `next` wraps to 0.
    for (size_t i = 0, at = routes.next; i < count && !slot; ++i, at = at + 1 == count ? 0 : at + 1) {
        const MessageRoute& r = *routes.routes[at];
        if (r.inUse == 0 && (count >= kRoutes || r.componentsVersion != components || r.membersVersion != version)) {
            slot = routes.routes[at].get();
            routes.next = at + 1 == count ? 0 : at + 1;
        }
    }
    // Also reached when every route is in use, so nested deliveries can push the list past
    // kRoutes.
    if (!slot) {
        routes.routes.push_back(std::make_unique<MessageRoute>());
        slot = routes.routes.back().get();
    }
    Build(*slot, object, method, version, routes.shape);
    object.lastRoute_ = slot;
    return *slot;
}

// Compares the text with the stored routes first, so a MessageName is made only when none of them
// matches.
MessageRoute& RouteOf(SceneObject& object, std::string_view method) {
    if (object.routes_) {
        MessageRoutes& routes = *object.routes_;
        const uint64_t version = Registry::MembersVersion();
        const uint32_t components = object.ComponentsVersion();
        for (auto& r : routes.routes)
            if (r->IsCurrent(method, components, version)) return *(object.lastRoute_ = r.get());
    }
    return RouteOf(object, MessageName(method));
}

// Idle routes are freed with `routes` on return. One in use must outlive the list, and its
// orphaned mark records that the list no longer owns it.
void ReleaseRoutes(std::unique_ptr<MessageRoutes> routes) {
    if (!routes) return;
    for (auto& r : routes->routes) {
        if (r->inUse == 0) continue;
        r->orphaned = true;
        (void)r.release();  // the delivery walking it deletes it when it is done
    }
}

}  // namespace engine::detail
