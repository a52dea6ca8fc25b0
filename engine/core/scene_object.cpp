/*
 * Holds the working half of scene objects: attaching components, switching activity, passing
 * by-name messages and searching the loaded scenes. The world creates the objects and runs
 * activation, while each object owns its components in the order they were attached. A message
 * goes from Send, SendUpwards or Broadcast through Deliver, which finds a cached route of
 * receivers, to DeliverOn, which calls them. Attaching a component raises a version number that
 * routes are checked against. Receivers may change or delete objects, so message code keeps ids or
 * copies across calls instead of trusting pointers. Component methods mostly forward to the owner.
 */
#include "engine/core/scene_object.h"

#include <algorithm>
#include <deque>

#include "engine/base/log.h"
#include "engine/core/detail/by_name.h"
#include "engine/core/rectangle_transform.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

SceneObject::SceneObject(std::string name, SceneHandle scene) : Object(std::move(name)), scene_(scene) {}

// The routes are handed over, not simply freed, because this destructor can run inside a receiver
// while DeliverOn is still walking one of them.
SceneObject::~SceneObject() { detail::ReleaseRoutes(std::move(routes_)); }

SceneObject& SceneObject::Create(std::string name, bool withRectangleTransform) {
    World& w = World::Current();
    return w.NewObject(std::move(name), w.CurrentScene(), withRectangleTransform);
}

void SceneObject::Layer(int value) {
    // Both ends are valid, so 0 and 31 are stored, while -1 or 32 is logged and the old layer
    // stays.
    if (value < 0 || value > 31) {
        Log::Error("Layer " + std::to_string(value) + " of '" + Name() + "' is out of range 0..31");
        return;
    }
    layer_ = value;
}

void SceneObject::SetActive(bool value) {
    // Compares the object's own flag, not the derived one, so an object under an inactive parent
    // can still record a change that shows once the parent is active.
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    World::Current().RefreshActivation(*this);
}

RectangleTransform* SceneObject::GetRectangleTransform() const { return dynamic_cast<RectangleTransform*>(transform_); }

void SceneObject::KeepAcrossLoads() {
    if (scene_ == kTemplateScene) {
        Log::Error("Cannot keep template '" + Name() + "' across scene loads");
        return;
    }
    // Only a root can be kept: a child left in place would still hang below a parent that belongs
    // to the old scene.
    if (transform_->Parent()) transform_->SetParent(nullptr, true);
    World::Current().MoveToScene(*this, kKeptScene);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    // The reference is taken before the pointer is moved into the list; the component itself stays
    // at the same address.
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    // Raised before activation, so a message sent by a hook that runs there already sees earlier
    // routes as out of date.
    ++componentsVersion_;
    World& w = World::Current();
    // While the world's building_ count is above zero nothing is activated here, even on an active
    // object.
    if (activeInHierarchy_ && w.building_ == 0) w.ActivateComponent(c);
    return c;
}

Component* SceneObject::AddComponent(const Type& type) {
    // Both type checks come before New, so a refused type leaves no instance to free.
    if (!type.IsAssignableTo(TypeOf<Component>())) {
        Log::Error("Cannot add " + type.Name() + " to '" + Name() + "': it is not a component type");
        return nullptr;
    }
    if (type.IsAssignableTo(TypeOf<Transform>())) {
        Log::Error("Cannot add " + type.Name() + " to '" + Name() + "': every object has exactly one transform");
        return nullptr;
    }
    void* raw = nullptr;
    try {
        raw = type.New();
    } catch (const std::exception& e) {
        Log::Error("Cannot add " + type.Name() + " to '" + Name() + "': " + e.what());
        return nullptr;
    }
    // raw points at the concrete type. CastTo turns it into a pointer to its Component base, which
    // need not be at the same address, so a plain cast from void* would not do.
    auto* c = static_cast<Component*>(type.CastTo(raw, TypeOf<Component>()));
    // The mask can only clear hooks, never add them. A type registered without the annotation
    // keeps the component's default set.
    if (auto* hooks = type.Annotation<FrameHookMask>()) c->frameHooks_ &= hooks->mask;
    return &Attach(std::unique_ptr<Component>(c));
}

Component* SceneObject::AddComponent(std::string_view typeName) {
    const Type* type = Registry::Find(typeName);
    if (!type) {
        Log::Error("Cannot add " + std::string(typeName) + " to '" + Name() + "': no such type");
        return nullptr;
    }
    return AddComponent(*type);
}

Component* SceneObject::GetComponent(const Type& type) const {
    for (auto& c : components_)
        if (!c->destroying_ && c->GetType().IsAssignableTo(type)) return c.get();
    return nullptr;
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
    const Type* type = Registry::Find(typeName);
    // An unknown type name gives nullptr without a log entry, unlike AddComponent.
    return type ? GetComponent(*type) : nullptr;
}

void SceneObject::CollectDepthFirst(std::vector<const SceneObject*>& out, bool includeInactive) const {
    // Returning here leaves out the whole subtree, since the children are reached only through
    // this object.
    if (!includeInactive && !activeInHierarchy_) return;
    out.push_back(this);
    for (Transform* child : transform_->Children()) child->Owner().CollectDepthFirst(out, includeInactive);
}

// --- messages -------------------------------------------------------------------------

bool SceneObject::Deliver(MessageName method, const Value& arg) {
    return DeliverOn(detail::RouteOf(*this, method), method.Text(), arg);
}

bool SceneObject::Deliver(std::string_view method, const Value& arg) {
    // Text lookups try the last route first. It is reused only if the method, this object's
    // components and the registered members all still match; otherwise RouteOf finds the route.
    detail::MessageRoute* found = lastRoute_;
    if (!found || !found->IsCurrent(method, componentsVersion_, Registry::MembersVersion()))
        found = &detail::RouteOf(*this, method);
    return DeliverOn(*found, method, arg);
}

bool SceneObject::DeliverOn(detail::MessageRoute& route, std::string_view method, const Value& arg) {
    // Components that have had their creation hook receive messages; hooks run by a
    // receiver may add or remove components (which leaves the route alone while this
    // walks it), so each receiver is checked to be alive before it is called.
    if (Component* c = route.single; c && arg.IsEmpty()) {
        // The usual case, resolved when the route was built: one receiver, called
        // plainly. Nothing here reads the route or this object after the call.
        if (!c->created_ || c->destroying_) return false;
        // Copied before the call, because the receiver may free the route or its own component,
        // and the catch block still needs both values.
        const Type* type = route.singleType;
        const ObjectId id = c->InstanceId();
        try {
            route.singleCall(route.singleSelf, route.singleData);
        } catch (const std::exception& e) {
            detail::ReportCallFailure(*type, id, method, e);
        }
        // A receiver that threw still counts as having handled the message.
        return true;
    }
    // The full list is built only when the single-receiver path does not apply, for example when
    // an argument is passed.
    if (!route.receiversFilled) detail::FillReceivers(route, *this);
    if (route.receivers.empty()) return false;
    // Receivers may send more messages to this object, which must not rebuild this
    // route under us; should they delete the object outright, its routes are left to
    // the deliveries walking them (detail::ReleaseRoutes). Nothing below reads `this`.
    struct InUse {
        detail::MessageRoute& route;
        // The count nests: a receiver sending the same message again raises it to 2, and the inner
        // delivery brings it back to 1. Only the outermost one, reaching 0, may delete an orphaned
        // route.
        explicit InUse(detail::MessageRoute& r) : route(r) { ++route.inUse; }
        ~InUse() {
            if (--route.inUse == 0 && route.orphaned) [[unlikely]]
                delete &route;
        }
        InUse(const InUse&) = delete;
        InUse& operator=(const InUse&) = delete;
    } inUse(route);
    if (route.receivers.size() == 1) {
        const auto& r = route.receivers.front();
        if (!r.component->created_ || r.component->destroying_) return false;
        detail::CallReceiver(r, method, arg);
        return true;
    }
    const size_t n = route.receivers.size();
    constexpr size_t kInline = 8;  // most objects have a handful of components
    // Eligible receivers are chosen before the first call, so one whose creation hook runs during
    // this delivery is not added. With 10 eligible, the first 8 indices go here and the last 2
    // into moreAt, where k = 8 reads moreAt[0].
    uint32_t inlineAt[kInline];
    std::vector<uint32_t> moreAt;
    size_t count = 0;
    for (size_t i = 0; i < n; ++i) {
        const Component& c = *route.receivers[i].component;
        if (!c.created_ || c.destroying_) continue;
        if (count < kInline) inlineAt[count] = static_cast<uint32_t>(i);
        else moreAt.push_back(static_cast<uint32_t>(i));
        ++count;
    }
    bool handled = false;
    for (size_t k = 0; k < count; ++k) {
        const auto& r = route.receivers[k < kInline ? inlineAt[k] : moreAt[k - kInline]];
        // An earlier receiver may have deleted this one. The stored pointer is only compared,
        // never followed, until the id lookup confirms it.
        if (Object::Find(r.id) != r.component) continue;
        detail::CallReceiver(r, method, arg);
        handled = true;
    }
    return handled;
}

namespace {
void ReportNoReceiver(const SceneObject& sceneObject, std::string_view method, SendOptions options, bool handled) {
    // handled is tested first for a reason: when it is true, a receiver ran and may have deleted
    // sceneObject. When it is false none ran, so the name can still be read.
    if (!handled && options == SendOptions::RequireReceiver)
        Log::Error("Message " + std::string(method) + " has no receiver on '" + sceneObject.Name() + "'");
}
}  // namespace

void SceneObject::Send(MessageName method, const Value& arg, SendOptions options) {
    // The usual case, resolved when the route was built: the object's last route, one
    // receiver, called plainly. Nothing here reads the route or this object after the call.
    detail::MessageRoute* route = lastRoute_;
    if (route && route->single && arg.IsEmpty() &&
        route->IsCurrent(method.Id(), componentsVersion_, Registry::MembersVersion())) [[likely]] {
        Component* c = route->single;
        // If the receiver cannot take the message yet or any more, control falls through to
        // Deliver, which returns false and lets RequireReceiver log its error.
        if (c->created_ && !c->destroying_) {
            const Type* type = route->singleType;
            const ObjectId id = c->InstanceId();
            try {
                route->singleCall(route->singleSelf, route->singleData);
            } catch (const std::exception& e) {
                detail::ReportCallFailure(*type, id, method.Text(), e);
            }
            return;
        }
    }
    ReportNoReceiver(*this, method.Text(), options, Deliver(method, arg));
}

void SceneObject::Send(std::string_view method, const Value& arg, SendOptions options) {
    ReportNoReceiver(*this, method, options, Deliver(method, arg));
}

void SceneObject::SendUpwards(MessageName method, const Value& arg, SendOptions options) {
    // The chain is fixed as ids before any call, so a receiver that reparents or deletes objects
    // neither changes the path nor leaves a dangling pointer.
    std::vector<ObjectId> chain;
    for (Transform* t = transform_; t; t = t->Parent()) chain.push_back(t->Owner().InstanceId());
    bool handled = false;
    // A handled message does not stop here: each ancestor still alive gets it too, and one error
    // is logged only if none handled it.
    for (ObjectId id : chain)
        if (auto* g = static_cast<SceneObject*>(Object::Find(id))) handled |= g->Deliver(method, arg);
    ReportNoReceiver(*this, method.Text(), options, handled);
}

void SceneObject::SendUpwards(std::string_view method, const Value& arg, SendOptions options) {
    // Converted once here, so the objects along the chain share one MessageName instead of each
    // looking up text.
    SendUpwards(MessageName(method), arg, options);
}

void SceneObject::Broadcast(MessageName method, const Value& arg, SendOptions options) {
    std::vector<const SceneObject*> all;
    // Activity is judged only now. An object that an earlier receiver deactivates is still in the
    // list and still gets the message.
    CollectDepthFirst(all, false);
    std::vector<ObjectId> ids;
    for (auto* g : all) ids.push_back(g->InstanceId());
    bool handled = false;
    for (ObjectId id : ids)
        if (auto* g = static_cast<SceneObject*>(Object::Find(id))) handled |= g->Deliver(method, arg);
    ReportNoReceiver(*this, method.Text(), options, handled);
}

void SceneObject::Broadcast(std::string_view method, const Value& arg, SendOptions options) {
    Broadcast(MessageName(method), arg, options);
}

// --- searches ---------------------------------------------------------------------------

namespace {
template <class F>
void ForEachSceneObject(bool includeInactive, F&& f) {
    for (SceneObject* root : World::Current().RootObjects()) {
        // Depth first, children in order, stopping as soon as f answers false.
        std::vector<const SceneObject*> stack{root};
        while (!stack.empty()) {
            const SceneObject* g = stack.back();
            stack.pop_back();
            // Skipping an object before its children are pushed skips its whole subtree; the same
            // goes for one being destroyed.
            if (!includeInactive && !g->ActiveInHierarchy()) continue;
            if (g->IsBeingDestroyed()) continue;
            // Ends the search over all roots, not just this one. The stack holds raw pointers, so
            // f must not delete objects.
            if (!f(const_cast<SceneObject&>(*g))) return;
            const auto& children = g->GetTransform().Children();
            // Pushed in reverse because the stack pops from the end: children A, B, C go in as C,
            // B, A, and A is visited first.
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->Owner());
        }
    }
}
}  // namespace

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    if (auto slash = nameOrPath.find('/'); slash != std::string_view::npos) {
        // "Level/Door/Handle" splits into root "Level" and the path "Door/Handle" below it. A
        // leading slash gives an empty root name, which matches only a root with no name.
        std::string_view rootName = nameOrPath.substr(0, slash);
        // Several roots may share a name, so when the path is missing or inactive under one, the
        // next is tried.
        for (SceneObject* root : World::Current().RootObjects()) {
            if (root->Name() != rootName || !root->ActiveInHierarchy()) continue;
            if (Transform* t = root->GetTransform().Find(nameOrPath.substr(slash + 1));
                t && t->Owner().ActiveInHierarchy())
                return &t->Owner();
        }
        return nullptr;
    }
    SceneObject* found = nullptr;
    // A plain name matches at any depth, and the first match in depth-first order wins.
    ForEachSceneObject(false, [&](SceneObject& g) {
        if (g.Name() != nameOrPath) return true;
        found = &g;
        return false;
    });
    return found;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    ForEachSceneObject(false, [&](SceneObject& g) {
        if (!g.CompareTag(tag)) return true;
        found = &g;
        return false;
    });
    return found;
}

std::vector<SceneObject*> SceneObject::FindAllWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    ForEachSceneObject(false, [&](SceneObject& g) {
        if (g.CompareTag(tag)) out.push_back(&g);
        return true;
    });
    return out;
}

std::vector<Component*> SceneObject::FindAll(const Type& type, bool includeInactive) {
    std::vector<Component*> out;
    ForEachSceneObject(includeInactive, [&](SceneObject& g) {
        // An object with two matching components adds both, in attach order.
        for (auto& c : g.components_)
            if (!c->destroying_ && c->GetType().IsAssignableTo(type)) out.push_back(c.get());
        return true;
    });
    return out;
}

namespace detail {
void ForEachSceneComponent(bool includeInactive, const std::function<bool(Component&)>& f) {
    ForEachSceneObject(includeInactive, [&](SceneObject& g) {
        // This walks the object's own component list, so f must not add components to that object
        // or remove them: that would invalidate the loop.
        for (auto& c : g.Components())
            if (!c->IsBeingDestroyed() && !f(*c)) return false;
        return true;
    });
}
}  // namespace detail

// --- Component ----------------------------------------------------------------------------

Component::Component() = default;
Component::~Component() = default;

// This and the other forwarding calls need owner_, which Attach sets, so a component's constructor
// must not use them.
Transform& Component::GetTransform() const { return owner_->GetTransform(); }
const std::string& Component::Tag() const { return owner_->Tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The flag is already stored, so a component not yet attached or created, or on an inactive
    // object, keeps the new value without any hook running now.
    if (!owner_ || !owner_->ActiveInHierarchy() || !created_ || destroying_) return;
    World& w = World::Current();
    if (value) w.ActivateComponent(*this);
    else w.DeactivateComponent(*this);
}

// The message goes to every receiver on the owner, which can include this component itself.
void Component::Send(MessageName method, const Value& arg, SendOptions options) const {
    owner_->Send(method, arg, options);
}
void Component::SendUpwards(MessageName method, const Value& arg, SendOptions options) const {
    owner_->SendUpwards(method, arg, options);
}
void Component::Broadcast(MessageName method, const Value& arg, SendOptions options) const {
    owner_->Broadcast(method, arg, options);
}
void Component::Send(std::string_view method, const Value& arg, SendOptions options) const {
    owner_->Send(method, arg, options);
}
void Component::SendUpwards(std::string_view method, const Value& arg, SendOptions options) const {
    owner_->SendUpwards(method, arg, options);
}
void Component::Broadcast(std::string_view method, const Value& arg, SendOptions options) const {
    owner_->Broadcast(method, arg, options);
}

}  // namespace engine
