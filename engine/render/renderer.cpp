#include "engine/render/renderer.h"

#include "engine/render/detail/live_list.h"

namespace engine {
namespace {

detail::LiveList<Renderer>& Renderers() {
    static detail::LiveList<Renderer> list;
    return list;
}

}  // namespace

// The frame's passes skip renderers that implement none of the frame hooks (the hook
// mask of the concrete type says so), so a renderer that records as it goes may have them.
Renderer::Renderer() : slot_(Renderers().Add(this, &Renderer::Reslot)) {}

Renderer::~Renderer() { Renderers().Remove(slot_); }

void Renderer::Reslot(Renderer* r, size_t slot) { r->slot_ = slot; }

std::vector<Renderer*> Renderer::AllRenderers() {
    return Renderers().Items(&Renderer::Reslot);
}

}  // namespace engine
