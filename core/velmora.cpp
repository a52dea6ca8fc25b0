/*
 * Creates the library's root object on demand and uses it to host routines and to compare the
 * screen size each frame. Subscribing and starting a floating routine both pass through Instance,
 * so either can create the root. The base component's part lookup and its handover of effects on
 * disabling are here too.
 */
#include "core/velmora.h"

#include "core/vfx.h"
#include "engine/core/scene_object.h"
#include "engine/os/screen.h"

namespace velmora {

namespace {
engine::Vector2 ScreenSize() {
    return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}
}  // namespace

void Velmora::ScreenSizeEvent::Subscribe(const Empty& callback) {
    Velmora::Instance();
    event_.Subscribe(callback);
}

Velmora& Velmora::Instance() {
    // A root already being destroyed counts as missing, so a fresh one replaces it.
    if (Velmora* root = instance.Get(); root && !root->IsBeingDestroyed()) return *root;
    auto& object = engine::SceneObject::Create("Velmora");
    instance = &object.AddComponent<Velmora>();
    object.KeepAcrossLoads();
    return *instance;
}

engine::RoutineHandle Velmora::StartFloatingCoroutine(engine::Routine routine) {
    return Instance().StartRoutine(std::move(routine));
}

// Sets the baseline, so the first comparison does not take the initial size for a change.
void Velmora::OnFirstFrame() { lastScreenSize = ScreenSize(); }

void Velmora::OnUpdate() {
    if (ScreenSize() == lastScreenSize) return;
    if (onScreenSizeChanged.HasSubscribers()) onScreenSizeChanged.event_.Raise();
    // Read again after the callbacks, so a resize made by one of them is recorded without a second
    // event.
    lastScreenSize = ScreenSize();
}

void VelmoraBehaviour::OnCreate() {
    engine::SceneObject& object = Owner();
    tx = &object.GetTransform();
    rb = object.GetComponent<engine::RigidBody>();
    rb2 = object.GetComponent<engine::RigidBody2D>();
    rt = object.GetRectangleTransform();
}

namespace {
// The effects on `go` and below it, visiting only descendants that are active themselves.
void CollectEffects(engine::SceneObject& object, std::vector<engine::Ref<VFX>>& out) {
    // Components() also lists those of a hierarchy that is being destroyed.
    for (auto& c : object.Components())
        if (auto* v = dynamic_cast<VFX*>(c.get())) out.emplace_back(v);
    // An inactive child ends the descent, so active objects beneath it are skipped too.
    for (engine::Transform* child : object.GetTransform().Children())
        if (child->Owner().ActiveSelf()) CollectEffects(child->Owner(), out);
}
}  // namespace

void VelmoraBehaviour::OnDisable() {
    // Gathered before any handover, because ParentSuiciding reparents objects and would alter the
    // child lists during the walk.
    std::vector<engine::Ref<VFX>> effects;
    CollectEffects(Owner(), effects);
    for (auto& effect : effects)
        if (VFX* v = effect.Get()) v->ParentSuiciding();
}

}  // namespace velmora
