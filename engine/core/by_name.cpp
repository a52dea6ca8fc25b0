#include <array>
#include <deque>
#include <exception>
#include <optional>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/detail/by_name.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/registry.h"

namespace engine::detail {
namespace {

// The operations one type registered under one name.
struct TypeMethods {
    std::vector<const Method*> overloads;  // the most-derived first
    const Method* noArgument = nullptr;    // the overload taking nothing, if any
};

const Method* NoArgumentOverload(const std::vector<const Method*>& overloads) {
    for (const Method* m : overloads)
        if (!m->IsStatic() && m->ParameterTypes().empty()) return m;
    return nullptr;
}

// The operations of each type by message id, looked up once and found again by
// comparing integers; forgotten whenever the registry's members change. An open
// table: types and names pair up in a few hundred ways at most.
class MethodCache {
public:
    // Forgets everything when the registry's members changed since the last call.
    void Sync(uint64_t membersVersion) {
        if (version_ != membersVersion) [[unlikely]]
            Clear(membersVersion);
    }
    // After Sync.
    const TypeMethods& Find(const Type& type, MessageName name) {
        for (size_t at = Home(&type, name.Id());; at = (at + 1) & (slots_.size() - 1)) {
            const Slot& s = slots_[at];
            if (s.type == &type && s.name == name.Id()) [[likely]]
                return *s.methods;
            if (!s.type) break;
        }
        return Add(type, name);
    }

private:
    struct Slot {
        const Type* type = nullptr;
        uint32_t name = 0;
        const TypeMethods* methods = nullptr;
    };

    size_t Home(const Type* type, uint32_t name) const {
        uint64_t key = reinterpret_cast<uintptr_t>(type) * 0x9e3779b97f4a7c15ull + uint64_t{name} * 0xc2b2ae3d27d4eb4full;
        return static_cast<size_t>(key >> shift_);
    }
    void Place(const Slot& slot) {
        size_t at = Home(slot.type, slot.name);
        while (slots_[at].type) at = (at + 1) & (slots_.size() - 1);
        slots_[at] = slot;
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{});
        --shift_;
        for (const Slot& s : old)
            if (s.type) Place(s);
    }
    [[gnu::noinline]] const TypeMethods& Add(const Type& type, MessageName name) {
        std::vector<const Method*> overloads = type.FindMethods(name.Text());
        const Method* noArgument = NoArgumentOverload(overloads);
        TypeMethods& added = entries_.emplace_back(TypeMethods{std::move(overloads), noArgument});
        if (entries_.size() * 2 > slots_.size()) Grow();
        Place({&type, name.Id(), &added});
        return added;
    }
    void Clear(uint64_t membersVersion) {
        entries_.clear();
        slots_.assign(kFirstSize, Slot{});
        shift_ = 64 - kFirstBits;
        version_ = membersVersion;
    }

    static constexpr int kFirstBits = 6;
    static constexpr size_t kFirstSize = size_t{1} << kFirstBits;
    uint64_t version_ = ~uint64_t{0};
    int shift_ = 64 - kFirstBits;
    std::vector<Slot> slots_;
    std::deque<TypeMethods> entries_;  // stable addresses for the slots
};

MethodCache& Methods() {
    static MethodCache cache;
    return cache;
}

const TypeMethods& MethodsNamed(const Type& type, MessageName name) {
    MethodCache& cache = Methods();
    cache.Sync(Registry::MembersVersion());
    return cache.Find(type, name);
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

// Fills `route` for `method` on `object`, reusing the receivers' storage of its last use.
void Build(MessageRoute& route, SceneObject& object, MessageName method, uint64_t membersVersion) {
    route.name = method.Id();
    route.text = &method.Text();
    route.membersVersion = membersVersion;
    route.componentsVersion = object.ComponentsVersion();
    MethodCache& cache = Methods();
    cache.Sync(membersVersion);
    size_t count = 0;
    MessageRoute::Receiver last;  // the fields of the last receiver, for a single plain call
    for (const auto& c : object.Components()) {
        const Type& type = c->GetType();
        const TypeMethods& methods = cache.Find(type, method);
        if (methods.overloads.empty()) continue;
        last.component = c.get();
        last.id = c->InstanceId();
        last.self = dynamic_cast<void*>(c.get());
        last.type = &type;
        last.noArgument = methods.noArgument;
        last.noArgumentSelf = nullptr;
        last.plainCall = nullptr;
        last.plainCallData = nullptr;
        if (const Method* m = methods.noArgument) {
            const Type& declaring = m->DeclaringType();
            last.noArgumentSelf = &declaring == &type ? last.self : type.CastTo(last.self, declaring);
            last.plainCall = m->PlainCall();
            last.plainCallData = m->PlainCallData();
        }
        if (count == route.receivers.size()) route.receivers.emplace_back();
        MessageRoute::Receiver& r = route.receivers[count++];
        r.component = last.component;
        r.id = last.id;
        r.self = last.self;
        r.type = last.type;
        r.noArgument = last.noArgument;
        r.noArgumentSelf = last.noArgumentSelf;
        r.plainCall = last.plainCall;
        r.plainCallData = last.plainCallData;
        r.overloads.assign(methods.overloads.begin(), methods.overloads.end());
    }
    route.receivers.resize(count);
    const bool single = count == 1 && last.plainCall;
    route.single = single ? last.component : nullptr;
    route.singleCall = single ? last.plainCall : nullptr;
    route.singleSelf = single ? last.noArgumentSelf : nullptr;
    route.singleData = single ? last.plainCallData : nullptr;
    route.singleType = single ? last.type : nullptr;
}

}  // namespace

bool HasMethod(const Component& c, std::string_view method) {
    return !MethodsNamed(c.GetType(), MessageName(method)).overloads.empty();
}

CallResult CallByName(Component& c, MessageName method, const Value& arg) {
    const Type& type = c.GetType();
    const TypeMethods& methods = MethodsNamed(type, method);
    if (methods.overloads.empty()) return CallResult::NoSuchMethod;
    void* self = dynamic_cast<void*>(&c);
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

void ReportCallFailure(const Type& type, ObjectId component, std::string_view method, const std::exception& e) {
    auto* c = static_cast<Component*>(Object::Find(component));
    std::string where = c ? " on '" + c->Owner().Name() + "'" : " on a destroyed object";
    Log::Error(type.Name() + "." + std::string(method) + where + " failed: " + e.what());
}

CallResult CallReceiver(const MessageRoute::Receiver& r, std::string_view method, const Value& arg) {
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
    for (size_t i = 0, at = routes.next; i < count && !slot; ++i, at = at + 1 == count ? 0 : at + 1) {
        const MessageRoute& r = *routes.routes[at];
        if (r.inUse == 0 && (count >= kRoutes || r.componentsVersion != components || r.membersVersion != version)) {
            slot = routes.routes[at].get();
            routes.next = at + 1 == count ? 0 : at + 1;
        }
    }
    if (!slot) {
        routes.routes.push_back(std::make_unique<MessageRoute>());
        slot = routes.routes.back().get();
    }
    Build(*slot, object, method, version);
    object.lastRoute_ = slot;
    return *slot;
}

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

void ReleaseRoutes(std::unique_ptr<MessageRoutes> routes) {
    if (!routes) return;
    for (auto& r : routes->routes) {
        if (r->inUse == 0) continue;
        r->orphaned = true;
        (void)r.release();  // the delivery walking it deletes it when it is done
    }
}

}  // namespace engine::detail
