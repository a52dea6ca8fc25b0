#include "engine/render/renderer.h"

#include "engine/render/detail/live_list.h"

namespace engine {
namespace {

detail::LiveList<Renderer>& Renderers() {
    static detail::LiveList<Renderer> list;
    return list;
}

}  // namespace

Renderer::Renderer() : slot_(Renderers().Add(this, &Renderer::Reslot)) { SkipFrameHooks(); }

Renderer::~Renderer() { Renderers().Remove(slot_); }

void Renderer::Reslot(Renderer* r, size_t slot) { r->slot_ = slot; }

std::vector<Renderer*> Renderer::AllRenderers() {
    return Renderers().Items(&Renderer::Reslot);
}

}  // namespace engine
