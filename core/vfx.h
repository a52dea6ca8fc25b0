#pragma once
// Visual effects that remove themselves after a time, and also finish on their own
// when the object they hang from is disabled or destroyed.

#include "core/pool_master.h"
#include "engine/render/particle_system.h"

namespace velmora {

class VFX : public Pooler {
public:
    float destroyAfterTime = 1.0f;        // seconds before the effect removes itself
    bool beginCountdownOnEnable = false;  // start that delay every time it is enabled

    // The object it hangs from is going away: detach to the scene root (keeping the
    // world placement) and remove itself `destroyAfterTime` seconds later.
    virtual void ParentSuiciding();

protected:
    void OnEnable() override;
};

// An effect driven by a particle emitter (on its object or an active descendant):
// lives as long as the emitter's particles, and stops emitting when let go.
class ParticleVFX : public VFX {
public:
    void ParentSuiciding() override;

protected:
    void OnEnable() override;

private:
    engine::ParticleSystem* Emitter() const;
};

}  // namespace velmora
