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

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/message_name.h"
#include "engine/core/object.h"
#include "engine/reflect/value.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;

// How a by-name message treats the case that no component handles it.
enum class SendOptions { DontRequireReceiver, RequireReceiver };

// The frame hooks a component type implements; the frame's passes visit only the
// components that implement theirs.
enum FrameHook : uint8_t {
    kHookFirstFrame = 1 << 0,
    kHookPhysicsStep = 1 << 1,
    kHookUpdate = 1 << 2,
    kHookAfterFrame = 1 << 3,
    kHookGui = 1 << 4,
    kHookContacts = 1 << 5,  // any of the contact and trigger hooks
    kAllFrameHooks = 0x3f,
};

// Type annotation recording a component type's frame hooks (see ReflectComponent);
// types without it are treated as implementing all of them.
struct FrameHookMask {
    uint8_t mask = kAllFrameHooks;
};

class Component : public Object {
public:
    Component();
    ~Component() override;

    // The scene object this component is attached to (valid for a live component).
    SceneObject& Owner() const { return *owner_; }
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

    // The frame hooks T overrides (or hides) anywhere below Component, found at
    // compile time: a hook that T cannot name from here is one that it redeclared.
    template <class T>
    static constexpr uint8_t FrameHooksOf() {
        uint8_t mask = 0;
        if constexpr (!requires { &T::OnFirstFrame; })
            mask |= kHookFirstFrame;
        else if constexpr (!std::is_same_v<decltype(&T::OnFirstFrame), void (Component::*)()>)
            mask |= kHookFirstFrame;
        if constexpr (!requires { &T::OnPhysicsStep; })
            mask |= kHookPhysicsStep;
        else if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>)
            mask |= kHookPhysicsStep;
        if constexpr (!requires { &T::OnUpdate; })
            mask |= kHookUpdate;
        else if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>)
            mask |= kHookUpdate;
        if constexpr (!requires { &T::OnAfterFrame; })
            mask |= kHookAfterFrame;
        else if constexpr (!std::is_same_v<decltype(&T::OnAfterFrame), void (Component::*)()>)
            mask |= kHookAfterFrame;
        if constexpr (!requires { &T::OnGui; })
            mask |= kHookGui;
        else if constexpr (!std::is_same_v<decltype(&T::OnGui), void (Component::*)()>)
            mask |= kHookGui;
        if constexpr (!requires { &T::OnContactBegin; } || !requires { &T::OnContactStay; } ||
                      !requires { &T::OnContactEnd; } || !requires { &T::OnTriggerBegin; } ||
                      !requires { &T::OnTriggerStay; } || !requires { &T::OnTriggerEnd; })
            mask |= kHookContacts;
        else if constexpr (!std::is_same_v<decltype(&T::OnContactBegin), void (Component::*)(const Collision&)> ||
                           !std::is_same_v<decltype(&T::OnContactStay), void (Component::*)(const Collision&)> ||
                           !std::is_same_v<decltype(&T::OnContactEnd), void (Component::*)(const Collision&)> ||
                           !std::is_same_v<decltype(&T::OnTriggerBegin), void (Component::*)(Collider&)> ||
                           !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)> ||
                           !std::is_same_v<decltype(&T::OnTriggerEnd), void (Component::*)(Collider&)>)
            mask |= kHookContacts;
        return mask;
    }

    // Components are allocated from pools of equal-sized blocks, so the ones made in a
    // row lie side by side in memory (the frame's passes walk them in that order).
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;

    // By-name messages from this component's scene object (see SceneObject::Send).
    void Send(MessageName method, const Value& arg = {}, SendOptions options = SendOptions::DontRequireReceiver) const;
    void SendUpwards(MessageName method, const Value& arg = {}, SendOptions options = SendOptions::DontRequireReceiver) const;
    void Broadcast(MessageName method, const Value& arg = {}, SendOptions options = SendOptions::DontRequireReceiver) const;
    void Send(std::string_view method, const Value& arg = {}, SendOptions options = SendOptions::DontRequireReceiver) const;
    void SendUpwards(std::string_view method, const Value& arg = {}, SendOptions options = SendOptions::DontRequireReceiver) const;
    void Broadcast(std::string_view method, const Value& arg = {}, SendOptions options = SendOptions::DontRequireReceiver) const;

protected:
    // For components with an enabled switch (SwitchableComponent and built-ins that have one).
    void SetEnabled(bool value);
    // For built-in components that implement none of the first-frame, physics-step,
    // per-frame, after-frame, GUI and contact hooks: keeps them out of the frame's passes.
    void SkipFrameHooks() { frameHooks_ = 0; }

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
    friend class SceneObject;
    friend struct ComponentAccess;

    // Kept to 32 bytes, so that with Object's 24 a small component fits one cache line.
    SceneObject* owner_ = nullptr;
    static constexpr uint32_t kNoSlot = static_cast<uint32_t>(-1);
    uint32_t hookSlots_[4] = {kNoSlot, kNoSlot, kNoSlot, kNoSlot};  // slots in the world's hook lists
    bool enabled_ = true;
    bool created_ = false;     // OnCreate has run
    bool live_ = false;        // between OnEnable and OnDisable
    bool started_ = false;     // OnFirstFrame has run
    bool startQueued_ = false;
    bool destroying_ = false;
    uint8_t frameHooks_ = kAllFrameHooks;
};

// A component with a public enabled switch.
class SwitchableComponent : public Component {
public:
    using Component::Enabled;
    void Enabled(bool value) { SetEnabled(value); }
};

// The contact and trigger hooks, for the physics subsystem, which reports contacts after
// each of its steps: the hooks are protected, and this is the way in from outside the core.
// Each runs one hook; an error it raises is logged and the step goes on.
struct ContactHooks {
    // Whether the component's type implements any of these hooks.
    static bool Hears(const Component& c);
    static void ContactBegin(Component& c, const Collision& collision);
    static void ContactStay(Component& c, const Collision& collision);
    static void ContactEnd(Component& c, const Collision& collision);
    static void TriggerBegin(Component& c, Collider& other);
    static void TriggerStay(Component& c, Collider& other);
    static void TriggerEnd(Component& c, Collider& other);
};

}  // namespace engine
