#include "core/persistent_debug_line.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/render/debug.h"

namespace velmora {

using engine::Color;
using engine::Vector3;

PersistentDebugLine* PersistentDebugLine::Drawer() {
    PersistentDebugLine* drawer = instance.Get();
    // A drawer on its way out counts as none, so the next registration makes a new one.
    return drawer && !drawer->IsBeingDestroyed() ? drawer : nullptr;
}

void PersistentDebugLine::EnsureInstance() {
    if (Drawer()) return;
    engine::SceneObject& object = engine::SceneObject::Create("Line Drawer");
    instance = &object.AddComponent<PersistentDebugLine>();
}

PersistentDebugLine::SegmentHandle PersistentDebugLine::RegisterLine(const Vector3& from, const Vector3& to,
                                                                     const Color& color) {
    auto segment = std::make_shared<Segment>(from, to, color);
    if (!engine::World::TryCurrent()) {
        engine::Log::Error("PersistentDebugLine::RegisterLine: no world exists to draw in; the line is not registered");
        return segment;
    }
    // A new drawer empties the list in OnCreate, so it has to be made before the segment is
    // appended.
    EnsureInstance();
    segments.push_back(segment);
    return segment;
}

void PersistentDebugLine::UnregisterLine(const std::vector<SegmentHandle>& lines) {
    for (const SegmentHandle& line : lines) {
        // Handles compare by pointer, so an equal line registered separately stays; erasing keeps
        // the order of the rest.
        auto it = std::find(segments.begin(), segments.end(), line);
        if (it != segments.end()) segments.erase(it);
    }
}

std::vector<PersistentDebugLine::SegmentHandle> PersistentDebugLine::RegisterBounds(const engine::Bounds& b,
                                                                                    const Color& c) {
    const Vector3 min = b.Min(), max = b.Max();
    // A braced list is evaluated left to right, so the edges are registered in the same order as
    // they are returned.
    return {
        RegisterLine(min, {max.x, min.y, min.z}, c), RegisterLine(min, {min.x, max.y, min.z}, c),
        RegisterLine(min, {min.x, min.y, max.z}, c), RegisterLine(max, {min.x, max.y, max.z}, c),
        RegisterLine(max, {max.x, min.y, max.z}, c), RegisterLine(max, {max.x, max.y, min.z}, c),
    };
}

void PersistentDebugLine::RegisterArrow(const Vector3& from, const Vector3& to, const Color& color) {
    arrowColor = color;
    const Vector3 d = to - from;
    const float length = d.Magnitude();
    RegisterLine(from, to, arrowColor);
    // Quaternion::AngleAxis turns by nothing about a zero axis, so an arrow along the
    // vertical (or of no length) gets a cap along its own line, never NaN.
    const Vector3 reference = from - to == Vector3::Up() ? Vector3::Right() : Vector3::Up();
    // d already carries the length, so scaling it by 0.2 * length makes the cap grow with the
    // square: a shaft of 2 gets 0.8, one of 5 gets 5.
    Vector3 cap = d * (0.2f * length);
    // Turning by 165 degrees points the cap line back along the shaft, 15 degrees off it.
    cap = engine::Quaternion::AngleAxis(180.0f - 15.0f, Vector3::Cross(cap, reference)) * cap;
    // Twelve steps of 30 degrees about the shaft take the cap line once around, forming a cone.
    const engine::Quaternion step = engine::Quaternion::AngleAxis(360.0f / 12.0f, d);
    for (int i = 0; i < 12; ++i) {
        RegisterLine(to, to + cap, arrowColor);
        cap = step * cap;
    }
}

void PersistentDebugLine::Clear() { segments.clear(); }

void PersistentDebugLine::OnCreate() {
    segments.clear();
    if (!Drawer()) instance = this;
}

void PersistentDebugLine::OnUpdate() {
    if (instance.Get() != this) return;  // a second drawer would draw every line twice
    // The handle shares the record, so a caller that changes a segment's ends or colour sees it in
    // the next update.
    for (const SegmentHandle& s : segments) engine::Debug::DrawLine(s->from, s->to, s->color);
}

}  // namespace velmora
