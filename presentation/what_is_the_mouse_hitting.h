#pragma once
// A diagnostic: in each frame in which the primary mouse button goes down, logs one
// information line "Mouse ray hits <object>" for every collider under the pointer,
// nearest first, whether or not it carries a relay.

#include "engine/core/script.h"
#include "engine/render/camera.h"

namespace velmora {

class WhatIsTheMouseHitting : public engine::Script {
public:
    // The camera to cast from; when empty (or destroyed) the main camera, stored here on first use.
    engine::Ref<engine::Camera> from;

protected:
    void OnUpdate() override;
};

void RegisterWhatIsTheMouseHittingTypes();

}  // namespace velmora
