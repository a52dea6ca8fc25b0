#include "core/vfx.h"

namespace velmora {

void VFX::OnEnable() {
    if (beginCountdownOnEnable && destroyAfterTime > 0.0f) PoolMaster::Destroy(&Owner(), destroyAfterTime);
}

void VFX::ParentSuiciding() {
    GetTransform().SetParent(nullptr, true);
    PoolMaster::Destroy(&Owner(), destroyAfterTime);
}

namespace {
// Depth first through the object and its descendants that are active themselves; also
// finds the emitter of a hierarchy that is being destroyed.
engine::ParticleSystem* FindEmitter(const engine::SceneObject& object) {
    for (auto& c : object.Components())
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(c.get())) return p;
    for (engine::Transform* child : object.GetTransform().Children())
        if (child->Owner().ActiveSelf())
            if (auto* p = FindEmitter(child->Owner())) return p;
    return nullptr;
}
}  // namespace

engine::ParticleSystem* ParticleVFX::Emitter() const { return FindEmitter(Owner()); }

void ParticleVFX::OnEnable() {
    if (engine::ParticleSystem* emitter = Emitter()) {
        destroyAfterTime = emitter->startLifetime;
        emitter->EmissionEnabled(true);
        if (emitter->IsPlaying()) emitter->Stop();
        emitter->Play();
    }
    VFX::OnEnable();
}

void ParticleVFX::ParentSuiciding() {
    if (!engine::IsAlive(this)) return;
    if (engine::ParticleSystem* emitter = Emitter()) emitter->EmissionEnabled(false);
    VFX::ParentSuiciding();
}

}  // namespace velmora
