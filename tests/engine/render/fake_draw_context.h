#pragma once
// A DrawContext that keeps what renderers submit, drawing for a camera of its own.

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"

namespace engine::testing {

class FakeDrawContext : public DrawContext {
public:
    // A perspective camera at the origin looking along +Z (needs a current world).
    FakeDrawContext() : camera_(&SceneObject::Create("Test camera").AddComponent<Camera>()) {}

    const Camera& CurrentCamera() const override { return *camera_; }
    Camera& GetCamera() { return *camera_; }
    void Submit(DrawItem item) override { items.push_back(std::move(item)); }
    DrawItem& Add() override { return items.emplace_back(); }

    std::vector<DrawItem> items;

private:
    Camera* camera_;
};

}  // namespace engine::testing
