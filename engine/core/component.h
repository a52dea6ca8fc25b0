#pragma once
// Components: the parts attached to scene objects, and their life-cycle hooks.
//
// Life cycle (see World for the frame order):
//   OnCreate   once, as soon as the component exists on an object active in the
//              hierarchy (for a loaded scene or a copy: after the whole hierarchy is
//              built, so references inside it are set); for an inactive object, when
//              it first becomes active.
//   OnEnable   right after OnCreate, and on every transition to "enabled and active
//              in hierarchy"; OnDisable on every transition away from it.
//   OnFirstFrame  once, before the component's first physics step and per-frame hook.
//   OnPhysicsStep, OnUpdate, OnAfterFrame, OnGui  each frame while enabled and active.
//   OnDestroy  once, at the end of the frame in which it was destroyed (OnDisable first).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/reflect/value.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// How a by-name message treats the case that no component handles it.
enum class SendOptions { DontRequireReceiver, RequireReceiver };

class Component : public Object {
public:
    Component();
    ~Component() override;

    // The scene object this component is attached to (valid for a live component).
    GameObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;

    // Own enabled flag. Components without a switch of their own always answer true.
    bool Enabled() const { return enabled_; }
    // Enabled, and its scene object active in the hierarchy.
    bool IsActiveAndEnabled() const { return live_; }
    // Whether Destroy was asked for this component (or its object) this frame.
    bool IsBeingDestroyed() const { return destroying_; }

    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;

    // By-name messages from this component's scene object (see GameObject::Send).
    void Send(std::string_view method, const Value& arg = {}, SendOptions options = SendOptions::DontRequireReceiver) const;
    void SendUpwards(std::string_view method, const Value& arg = {}, SendOptions options = SendOptions::DontRequireReceiver) const;
    void Broadcast(std::string_view method, const Value& arg = {}, SendOptions options = SendOptions::DontRequireReceiver) const;

protected:
    // For components with an enabled switch (Behaviour and built-ins that have one).
    void SetEnabled(bool value);
    // For built-in components that implement none of the first-frame, physics-step,
    // per-frame, after-frame and GUI hooks: keeps them out of the frame's passes.
    void SkipFrameHooks() { frameHooks_ = false; }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnUpdate() {}
    virtual void OnAfterFrame() {}
    virtual void OnGui() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnContactBegin(const Collision&) {}
    virtual void OnContactStay(const Collision&) {}
    virtual void OnContactEnd(const Collision&) {}
    virtual void OnTriggerBegin(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerEnd(Collider&) {}

private:
    friend class World;
    friend class GameObject;
    friend struct ComponentAccess;

    GameObject* owner_ = nullptr;
    size_t listIndex_ = static_cast<size_t>(-1);  // slot in the world's component list
    bool enabled_ = true;
    bool created_ = false;     // OnCreate has run
    bool live_ = false;        // between OnEnable and OnDisable
    bool started_ = false;     // OnFirstFrame has run
    bool startQueued_ = false;
    bool destroying_ = false;
    bool frameHooks_ = true;
};

// A component with a public enabled switch.
class Behaviour : public Component {
public:
    using Component::Enabled;
    void Enabled(bool value) { SetEnabled(value); }
};

}  // namespace engine
