#include "core/velmora.h"

#include "core/vfx.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"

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
    if (Velmora* root = instance.Get(); root && !root->IsBeingDestroyed()) return *root;
    auto& go = engine::SceneObject::Create("Velmora");
    instance = &go.AddComponent<Velmora>();
    go.KeepAcrossLoads();
    return *instance;
}

engine::RoutineHandle Velmora::StartFloatingCoroutine(engine::Routine routine) {
    return Instance().StartRoutine(std::move(routine));
}

void Velmora::OnFirstFrame() { lastScreenSize = ScreenSize(); }

void Velmora::OnUpdate() {
    if (ScreenSize() == lastScreenSize) return;
    if (onScreenSizeChanged.HasSubscribers()) onScreenSizeChanged.event_.Raise();
    lastScreenSize = ScreenSize();
}

void VelmoraBehaviour::OnCreate() {
    engine::SceneObject& go = Owner();
    tx = &go.GetTransform();
    rb = go.GetComponent<engine::RigidBody>();
    rb2 = go.GetComponent<engine::RigidBody2D>();
    rt = go.GetRectangleTransform();
}

namespace {
// The effects on `go` and below it, visiting only descendants that are active themselves.
void CollectEffects(engine::SceneObject& go, std::vector<engine::Ref<VFX>>& out) {
    // Components() also lists those of a hierarchy that is being destroyed.
    for (auto& c : go.Components())
        if (auto* v = dynamic_cast<VFX*>(c.get())) out.emplace_back(v);
    for (engine::Transform* child : go.GetTransform().Children())
        if (child->Owner().ActiveSelf()) CollectEffects(child->Owner(), out);
}
}  // namespace

void VelmoraBehaviour::OnDisable() {
    std::vector<engine::Ref<VFX>> effects;
    CollectEffects(Owner(), effects);
    for (auto& effect : effects)
        if (VFX* v = effect.Get()) v->ParentSuiciding();
}

}  // namespace velmora
