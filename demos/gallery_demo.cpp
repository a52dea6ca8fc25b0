/*
 * Drives the gallery's exhibits with small components that share no state with one another. Most
 * recompute their result each frame from game time, transforms or a material, while ArrowMesh
 * builds its mesh once at creation. AgentPatrol is driven by events instead: the watcher's
 * callbacks write notes or raise a flag, and OnUpdate turns that flag into the next destination.
 * References and settings come from fields registered at the end, and a component whose required
 * parts are absent does nothing or logs an error.
 */
#include "demos/gallery_demo.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/core/time.h"
#include "engine/physics/navigation_agent.h"
#include "engine/physics/rigid_body.h"
#include "engine/reflect/registry.h"
#include "engine/render/renderer.h"
#include "presentation/animated_tiled_sprite.h"
#include "presentation/navigation_agent_events.h"

namespace cricket::demo {

// Captures the pose every later rewind returns to, so changes made to the object before its first
// frame become part of it.
void Rewind::OnFirstFrame() {
    const engine::Transform& t = GetTransform();
    position_ = t.LocalPosition();
    rotation_ = t.LocalRotation();
    scale_ = t.LocalScale();
    left_ = period;
}

void Rewind::OnUpdate() {
    if (period <= 0.0f) return;
    left_ -= engine::Time::DeltaTime();
    if (left_ > 0.0f) return;
    // Adding the period rather than resetting to it carries the overshoot over: with period 3, a
    // left_ of -0.02 becomes 2.98, so rewinds do not drift. After a frame longer than the period,
    // left_ can stay at or below zero, and the next update rewinds again.
    left_ += period;
    engine::Transform& t = GetTransform();
    t.LocalPosition(position_);
    t.LocalRotation(rotation_);
    t.LocalScale(scale_);
    // The body takes the pose read back from the transform after the local values are restored, so
    // this must follow them. Clearing both velocities keeps the old motion from carrying the prop
    // off again.
    if (auto* body = GetComponent<engine::RigidBody>()) {
        body->Position(t.Position());
        body->Rotation(t.Rotation());
        body->Velocity({});
        body->AngularVelocity({});
    }
}

void RopeBetween::OnAfterFrame() {
    auto* rope = GetComponent<velmora::AnimatedTiledSprite>();
    if (!rope || !from || !to) return;
    // The strip starts at SetEndpoints' first point and runs along its right axis, which it
    // turns from the second point towards the first: the far end goes in mirrored.
    const engine::Vector3 a = from->Position(), b = to->Position();
    // The second argument is b reflected through a: with a at x = 1 and b at x = 3, it is x = -1.
    rope->SetEndpoints(a, a - (b - a));
}

void FloatReadout::OnUpdate() {
    const engine::Renderer* shown = Owner().GetComponentInChildren<engine::Renderer>();
    const engine::Material* material = shown ? shown->DrawnMaterial() : nullptr;
    // Without a renderer or a material the readout shows 0 instead of keeping its last value.
    const float value = material ? material->GetFloat(property) : 0.0f;
    if (engine::Transform* b = bar.Get()) {
        const engine::Vector3 s = b->LocalScale();
        // The floor of 0.02 keeps a thin bar for zero or negative values; x and z keep their
        // scale.
        b->LocalScale({s.x, std::max(0.02f, barScale * value), s.z});
    }
    if (engine::TextMesh* l = label.Get()) {
        char text[64];
        std::snprintf(text, sizeof text, "%s %.2f", property.c_str(), value);
        l->text = text;
    }
}

void TextCycler::OnUpdate() {
    if (!target || texts.empty() || period <= 0.0f) return;
    // The index comes from game time, not a counter, so cyclers with equal periods and text counts
    // stay in step. With period 1.5 and three texts, 4 s gives 2 and 4.5 s wraps to 0.
    const int index = static_cast<int>(engine::Time::GameTime() / period) % static_cast<int>(texts.size());
    // shown_ starts at -1, which no index equals, so the first update sets the text.
    if (index == shown_) return;
    shown_ = index;
    target->text = texts[static_cast<size_t>(index)];
}

void AgentPatrol::OnFirstFrame() {
    auto* watcher = GetComponent<velmora::NavigationAgentEvents>();
    if (!watcher) {
        engine::Log::Error("AgentPatrol on '" + Owner().Name() + "' needs NavigationAgentEvents on its object");
        return;
    }
    using Callback = velmora::NavigationAgentEvents::Callback;
    // Three of these callbacks only add a note; the last sets arrived_, which is what moves the
    // patrol on. The first entry of points is therefore used after the first arrival event, not at
    // start-up.
    watcher->onNewDestination() += Callback::Bind<&AgentPatrol::HeardNewDestination>(this);
    watcher->onPathAcquired() += Callback::Bind<&AgentPatrol::HeardPathAcquired>(this);
    watcher->onPathLost() += Callback::Bind<&AgentPatrol::HeardPathLost>(this);
    watcher->onDestinationReached() += Callback::Bind<&AgentPatrol::HeardDestinationReached>(this);
}

void AgentPatrol::OnUpdate() {
    // Handling the arrival here keeps SetDestination out of the watcher's own callback. With
    // points empty the flag stays set, so the arrival is handled once a point exists.
    if (!arrived_ || points.empty()) return;
    arrived_ = false;
    Note("destination reached");
    if (auto* agent = Owner().GetComponentInChildren<engine::NavigationAgent>()) {
        // The modulo guards against points having shrunk since next_ was stored; three points are
        // visited as 0, 1, 2, 0.
        agent->SetDestination(points[static_cast<size_t>(next_) % points.size()]);
        next_ = (next_ + 1) % static_cast<int>(points.size());
    }
}

void AgentPatrol::Note(const std::string& event) {
    events_.insert(events_.begin(), event);
    // New events go in at the front, so resizing drops the oldest; a lines value below 1 still
    // keeps one.
    if (events_.size() > static_cast<size_t>(std::max(lines, 1))) events_.resize(static_cast<size_t>(std::max(lines, 1)));
    if (engine::TextMesh* l = label.Get()) {
        std::string text;
        for (const std::string& e : events_) text += (text.empty() ? "" : "\n") + e;
        l->text = text;
    }
}

void ArrowMesh::OnCreate() {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) {
        engine::Log::Error("ArrowMesh on '" + Owner().Name() + "' needs a MeshFilter");
        return;
    }
    const float h = width / 2, l = length;
    auto& mesh = engine::World::Current().CreateAssetFor<engine::Mesh>(Owner(), Owner().Name() + " arrow");
    // The first four corners lie flat in x and z, the next four upright in y and z. With width 0.5
    // and length 1, each quad spans -0.25 to 0.25 across and 0 to 1 along z.
    mesh.Vertices({{-h, 0, 0}, {h, 0, 0}, {h, 0, l}, {-h, 0, l}, {0, -h, 0}, {0, h, 0}, {0, h, l}, {0, -h, l}});
    // Listed in the same corner order as the vertices: u is 0 at z = 0 and 1 at the far end, v
    // runs across the width.
    mesh.Uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Each quad is split along the diagonal from its first corner to its third.
    mesh.Triangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
    mesh.RecalculateBounds();
    filter->mesh = &mesh;
}

// Only the public settings are registered; running state such as left_, shown_ and next_ is left
// out.
void RegisterGalleryDemoTypes() {
    engine::ReflectComponent<ArrowMesh>("ArrowMesh")
        .Base<engine::Script>()
        .Field("length", &ArrowMesh::length)
        .Field("width", &ArrowMesh::width);
    engine::ReflectComponent<Rewind>("Rewind").Base<engine::Script>().Field("period", &Rewind::period);
    engine::ReflectComponent<RopeBetween>("RopeBetween")
        .Base<engine::Script>()
        .Field("from", &RopeBetween::from)
        .Field("to", &RopeBetween::to);
    engine::ReflectComponent<FloatReadout>("FloatReadout")
        .Base<engine::Script>()
        .Field("property", &FloatReadout::property)
        .Field("bar", &FloatReadout::bar)
        .Field("barScale", &FloatReadout::barScale)
        .Field("label", &FloatReadout::label);
    engine::ReflectComponent<TextCycler>("TextCycler")
        .Base<engine::Script>()
        .Field("target", &TextCycler::target)
        .Field("texts", &TextCycler::texts)
        .Field("period", &TextCycler::period);
    engine::ReflectComponent<AgentPatrol>("AgentPatrol")
        .Base<engine::Script>()
        .Field("points", &AgentPatrol::points)
        .Field("label", &AgentPatrol::label)
        .Field("lines", &AgentPatrol::lines);
}

}  // namespace cricket::demo
