/*
 * Draws a line from each transform below the object to its parent by means of a queue: a child is
 * linked when found, then queued so its own children follow.
 */
#include "core/show_bones.h"

#include <deque>

#include "engine/core/transform.h"
#include "engine/render/debug.h"

namespace velmora {

void ShowBones::OnAfterFrame() {
    if (!always) return;
    std::deque<const engine::Transform*> open{&GetTransform()};
    while (!open.empty()) {
        const engine::Transform* parent = open.front();
        open.pop_front();
        for (const engine::Transform* child : parent->Children()) {
            engine::Debug::DrawLine(child->Position(), parent->Position());
            open.push_back(child);
        }
    }
}

}  // namespace velmora
