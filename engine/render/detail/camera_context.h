#pragma once
// The render subsystem's DrawContext: collects what the renderers submit for one camera.
// It lives as long as the subsystem and keeps its items from frame to frame, so that an
// item added in place (DrawContext::Add) finds the room of the one drawn there before and
// a frame of the same sprites allocates nothing.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/render/draw_context.h"

namespace engine::detail {

class CameraContext final : public DrawContext {
public:
    // Starts the items of `camera`, forgetting those of the camera before.
    void Begin(const Camera& camera) {
        camera_ = &camera;
        count_ = 0;
    }

    const Camera& CurrentCamera() const override { return *camera_; }
    void Submit(DrawItem item) override { Next() = std::move(item); }
    DrawItem& Add() override {
        DrawItem& item = Next();
        std::vector<DrawVertex> vertices = std::move(item.vertices);
        std::vector<int32_t> indices = std::move(item.indices);
        vertices.clear();
        indices.clear();
        item = DrawItem{};
        item.vertices = std::move(vertices);
        item.indices = std::move(indices);
        return item;
    }

    // The items submitted since Begin, in submission order.
    const DrawItem* begin() const { return items_.data(); }
    const DrawItem* end() const { return items_.data() + count_; }
    size_t size() const { return count_; }

private:
    DrawItem& Next() {
        if (count_ == items_.size()) items_.emplace_back();
        return items_[count_++];
    }

    const Camera* camera_ = nullptr;
    std::vector<DrawItem> items_;  // the first count_ are this camera's; the rest keep their room
    size_t count_ = 0;
};

}  // namespace engine::detail
