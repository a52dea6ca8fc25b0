#include <array>
#include <exception>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/detail/by_name.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/registry.h"

namespace engine::detail {
namespace {

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The operations of each type by name, looked up once; forgotten whenever the
// registry changes.
const std::vector<const Method*>& MethodsNamed(const Type& type, std::string_view name) {
    using ByName = std::unordered_map<std::string, std::vector<const Method*>, NameHash, std::equal_to<>>;
    static std::unordered_map<const Type*, ByName> cache;
    static uint64_t version = 0;
    if (version != Registry::MembersVersion()) {
        cache.clear();
        version = Registry::MembersVersion();
    }
    ByName& byName = cache[&type];
    auto it = byName.find(name);
    if (it == byName.end()) it = byName.emplace(std::string(name), type.FindMethods(name)).first;
    return it->second;
}

const Method* NoArgumentOverload(const std::vector<const Method*>& overloads) {
    for (const Method* m : overloads)
        if (!m->IsStatic() && m->ParameterTypes().empty()) return m;
    return nullptr;
}

// The shared rule: choose the overload for `arg`, call it, log what goes wrong.
CallResult Call(Component& c, void* self, const Type& type, const std::vector<const Method*>& overloads,
                const Method* noArgument, std::string_view method, const Value& arg) {
    const Method* chosen = nullptr;
    std::optional<Value> converted;
    if (!arg.IsEmpty()) {
        for (const Method* m : overloads) {
            if (m->IsStatic() || m->ParameterTypes().size() != 1) continue;
            if (auto v = arg.ConvertTo(*m->ParameterTypes()[0])) {
                chosen = m;
                converted = std::move(v);
                break;
            }
        }
    }
    if (!chosen) chosen = noArgument;
    if (!chosen) {
        std::string given = arg.IsEmpty() ? "no argument" : "an argument of type " + arg.Type()->Name();
        Log::Error("Cannot call " + type.Name() + "." + std::string(method) + " on '" + c.Owner().Name() + "' with " +
                   given);
        return CallResult::Failed;
    }
    try {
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

void Build(MessageRoute& route, SceneObject& object, std::string_view method, uint64_t membersVersion) {
    route.name.assign(method);
    route.membersVersion = membersVersion;
    route.componentsVersion = object.ComponentsVersion();
    route.receivers.clear();
    for (const auto& c : object.Components()) {
        const Type& type = c->GetType();
        const auto& overloads = MethodsNamed(type, method);
        if (overloads.empty()) continue;
        void* self = dynamic_cast<void*>(c.get());
        const Method* noArgument = NoArgumentOverload(overloads);
        void* noArgumentSelf = noArgument ? type.CastTo(self, noArgument->DeclaringType()) : nullptr;
        route.receivers.push_back({c.get(), c->InstanceId(), self, &type, noArgument, noArgumentSelf, overloads});
    }
}

}  // namespace

bool HasMethod(const Component& c, std::string_view method) { return !MethodsNamed(c.GetType(), method).empty(); }

CallResult CallByName(Component& c, std::string_view method, const Value& arg) {
    const Type& type = c.GetType();
    const auto& overloads = MethodsNamed(type, method);
    if (overloads.empty()) return CallResult::NoSuchMethod;
    return Call(c, dynamic_cast<void*>(&c), type, overloads, NoArgumentOverload(overloads), method, arg);
}

void ReportCallFailure(const MessageRoute::Receiver& r, std::string_view method, const std::exception& e) {
    Log::Error(r.type->Name() + "." + std::string(method) + " on '" + r.component->Owner().Name() + "' failed: " +
               e.what());
}

CallResult CallReceiver(const MessageRoute::Receiver& r, std::string_view method, const Value& arg) {
    if (arg.IsEmpty() && r.noArgumentSelf) {
        try {
            r.noArgument->InvokeResolved(r.noArgumentSelf, nullptr);
        } catch (const std::exception& e) {
            ReportCallFailure(r, method, e);
            return CallResult::Failed;
        }
        return CallResult::Called;
    }
    return Call(*r.component, r.self, *r.type, r.overloads, r.noArgument, method, arg);
}

MessageRoute& RouteOf(SceneObject& object, std::string_view method) {
    // A handful of names per object: most objects hear one or two messages often.
    constexpr size_t kRoutes = 4;
    if (!object.routes_) object.routes_ = std::make_unique<MessageRoutes>();
    MessageRoutes& routes = *object.routes_;
    const uint64_t version = Registry::MembersVersion();
    const uint32_t components = object.ComponentsVersion();
    auto current = [&](const MessageRoute& r) { return r.IsCurrent(method, components, version); };
    if (routes.last && current(*routes.last)) return *routes.last;
    for (auto& r : routes.routes)
        if (current(*r)) return *(routes.last = r.get());
    // Rebuild one that no delivery is walking, or add one.
    MessageRoute* slot = nullptr;
    for (size_t i = 0; i < routes.routes.size() && !slot; ++i) {
        size_t at = (routes.next + i) % routes.routes.size();
        if (routes.routes[at]->inUse == 0 && (routes.routes.size() >= kRoutes || routes.routes[at]->componentsVersion != components ||
                                              routes.routes[at]->membersVersion != version)) {
            slot = routes.routes[at].get();
            routes.next = (at + 1) % routes.routes.size();
        }
    }
    if (!slot) {
        routes.routes.push_back(std::make_unique<MessageRoute>());
        slot = routes.routes.back().get();
    }
    Build(*slot, object, method, version);
    routes.last = slot;
    return *slot;
}

}  // namespace engine::detail
