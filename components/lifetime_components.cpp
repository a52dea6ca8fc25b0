/*
 * Switches objects on or off, destroys them, keeps them across loads or raises their render queue
 * at set points of their life. Where the moment is selectable, each hook compares `timing` with
 * its own value, so only the matching one acts.
 */
#include "components/set_active_on_start.h"
#include "components/suicide_on_start.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

namespace velmora {

void SuicideOnStart::Go() {
    if (action == Action::Destroy)
        engine::Destroy(Owner());
    else
        Owner().SetActive(false);
}

void SuicideOnStart::OnCreate() {
    if (timing == Timing::Creation) Go();
}
void SuicideOnStart::OnEnable() {
    if (timing == Timing::Enabled) Go();
}
void SuicideOnStart::OnFirstFrame() {
    if (timing == Timing::FirstFrame) Go();
}
void SuicideOnStart::OnUpdate() {
    if (timing == Timing::PerFrame) Go();
}

void SetActiveOnStart::OnFirstFrame() {
    // Activation runs first, so an object in both lists ends up inactive.
    for (auto& object : setActive)
        if (object) object->SetActive(true);
    for (auto& object : setInactive)
        if (object) object->SetActive(false);
}

void DontDestroyOnLoad::OnFirstFrame() { GetTransform().Root().Owner().KeepAcrossLoads(); }

void SetRenderQueueOfChildren::OnFirstFrame() { StartRoutine(Raise()); }

engine::Routine SetRenderQueueOfChildren::Raise() {
    while (waitFrames > 0) {
        --waitFrames;
        co_await engine::NextFrame{};
    }
    for (engine::Renderer* r : Owner().GetComponentsInChildren<engine::Renderer>()) {
        // Read through the shared material, so skipped renderers never reach OwnMaterial. Without
        // a material the geometry queue is assumed.
        const engine::Material* shared = r->SharedMaterial();
        int queue = shared ? shared->RenderQueue() : engine::Material::kGeometryQueue;
        if (ensureAbove < queue) continue;
        engine::Material& own = r->OwnMaterial();
        own.RenderQueue(own.RenderQueue() + ensureAbove);
    }
}

}  // namespace velmora
