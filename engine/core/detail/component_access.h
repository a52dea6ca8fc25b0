#pragma once
// Engine-side access to a component's protected hooks and switches. Only the
// engine's own subsystems (the frame loop, copies, scene loading, physics contacts)
// use it; the frame passes call the per-frame hooks directly (World::RunPass).

#include <exception>
#include <string>

#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

struct ComponentAccess {
    // Runs one hook; an error it raises is logged and the frame goes on.
    template <class F>
    static void Guarded(Component& c, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            Log::Error(c.GetType().Name() + "." + hook + " on '" + c.Owner().Name() + "' failed: " + e.what());
        } catch (...) {
            Log::Error(c.GetType().Name() + "." + hook + " on '" + c.Owner().Name() + "' failed");
        }
    }
    static void Create(Component& c) { Guarded(c, "OnCreate", [&] { c.OnCreate(); }); }
    static void Enable(Component& c) { Guarded(c, "OnEnable", [&] { c.OnEnable(); }); }
    static void Disable(Component& c) { Guarded(c, "OnDisable", [&] { c.OnDisable(); }); }
    static void Destroyed(Component& c) { Guarded(c, "OnDestroy", [&] { c.OnDestroy(); }); }
    static void FirstFrame(Component& c) { Guarded(c, "OnFirstFrame", [&] { c.OnFirstFrame(); }); }
    static void ContactBegin(Component& c, const Collision& k) { Guarded(c, "OnContactBegin", [&] { c.OnContactBegin(k); }); }
    static void ContactStay(Component& c, const Collision& k) { Guarded(c, "OnContactStay", [&] { c.OnContactStay(k); }); }
    static void ContactEnd(Component& c, const Collision& k) { Guarded(c, "OnContactEnd", [&] { c.OnContactEnd(k); }); }
    static void TriggerBegin(Component& c, Collider& o) { Guarded(c, "OnTriggerBegin", [&] { c.OnTriggerBegin(o); }); }
    static void TriggerStay(Component& c, Collider& o) { Guarded(c, "OnTriggerStay", [&] { c.OnTriggerStay(o); }); }
    static void TriggerEnd(Component& c, Collider& o) { Guarded(c, "OnTriggerEnd", [&] { c.OnTriggerEnd(o); }); }
    static void SetEnabled(Component& c, bool value) { c.SetEnabled(value); }
    // Whether the component's type implements any contact or trigger hook.
    static bool HearsContacts(const Component& c) { return (c.frameHooks_ & kHookContacts) != 0; }
};

}  // namespace engine
