#pragma once
// Keeps its object turned towards the main camera (or away from it).

#include "engine/core/script.h"
#include "engine/core/transform.h"

namespace velmora {

// Each frame turns the object's forward axis along (main camera − own position), or along
// (own position − main camera) when `backwards`, with world up as the up hint. Without a
// main camera, or with the camera exactly at the object, the rotation is left alone.
class FaceCamera : public engine::Script {
public:
    bool backwards = false;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    friend void RegisterLayoutComponentTypes();
    engine::Ref<engine::Transform> tx_;
};

}  // namespace velmora
