#pragma once
// The base of every component that draws: its material and its order among the
// drawn things. The drawing itself is the render subsystem's.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/render/draw_context.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public SwitchableComponent {
public:
    // Every renderer is listed from construction to destruction, so that drawing walks
    // the list instead of the scene.
    Renderer();
    ~Renderer() override;

    // Every listed renderer, in creation order (enabled or not, active or not).
    static std::vector<Renderer*> AllRenderers();

    // The material shared with other renderers (an asset); may be empty.
    Material* SharedMaterial() const { return sharedMaterial_.Get(); }
    // Sets the shared material and forgets this renderer's own copy.
    void SharedMaterial(Material* material);
    // This renderer's own material: made on first access as a copy of the shared one
    // (a default material when there is none) and drawn from then on. Changing it
    // changes this renderer alone.
    Material& OwnMaterial();
    bool HasOwnMaterial() const { return ownMaterial_ != nullptr; }
    // The material the renderer draws with: its own copy once made, else the shared one.
    Material* DrawnMaterial() const { return ownMaterial_ ? ownMaterial_.get() : SharedMaterial(); }

    // Order among renderers of the same draw queue: higher draws later (on top).
    int sortingOrder = 0;
    // Only cameras whose culling mask holds this bit draw it: the object's layer.
    int Layer() const;

    // Submits what this renderer draws for the context's camera (nothing by default).
    virtual void Draw(DrawContext& context) const;
    // The world-space box around what it draws; a point at the object's position by default.
    virtual Bounds WorldBounds() const;

private:
    friend void RegisterRenderTypes();
    Ref<Material> sharedMaterial_;
    std::unique_ptr<Material> ownMaterial_;
    // Told its new place in the list of live renderers when the list closes its holes.
    static void Reslot(Renderer* r, size_t slot);
    size_t slot_;
};

}  // namespace engine
