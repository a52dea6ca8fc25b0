#pragma once
// A particle emitter: plays for `duration` seconds (again and again when looping),
// emitting particles that live `startLifetime` seconds while emission is on.

#include "engine/core/component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    ParticleSystem() { SkipFrameHooks(); }

    float startLifetime = 5.0f;  // seconds a particle lives
    float duration = 5.0f;       // seconds of one cycle
    bool loop = true;
    bool playOnCreate = true;     // starts playing when created
    float rateOverTime = 10.0f;  // particles per second

    bool EmissionEnabled() const { return emissionEnabled_; }
    void EmissionEnabled(bool value) { emissionEnabled_ = value; }
    bool IsPlaying() const { return playing_; }
    // Starts (or restarts) a cycle from its beginning.
    void Play();
    // Stops emitting; particles already emitted live on.
    void Stop() { playing_ = false; }
    // Game time at which the current cycle began.
    double PlayStartTime() const { return playStart_; }

protected:
    void OnCreate() override;

private:
    friend void RegisterRenderTypes();
    bool emissionEnabled_ = true;
    bool playing_ = false;
    double playStart_ = 0.0;
};

void RegisterRenderTypes();

}  // namespace engine
