/*
 * Draws a two-state button on scene meshes and turns pointer messages into its events.
 * OnFirstFrame finds the renderers and subscribes the handlers to the relay; each handler switches
 * the look when automatic is set and then calls Down, which raises an event only on a real change.
 * OnUpdate repeats the hold event from the stored state. For a quad look, SetUp and SetDown write
 * the coordinates into UVQuad, whose UpdateUV passes them to the mesh.
 */
#include "ui/velmora_ui_button.h"

#include <string>
#include <utility>

#include "core/extensions/components.h"
#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_filter.h"

namespace velmora {

// --- UVQuad -------------------------------------------------------------------------

void UVQuad::OnCreate() { UpdateUV(); }

void UVQuad::SetUVS(std::vector<engine::Vector2> newUV) {
    uvs = std::move(newUV);
    UpdateUV();
}

void UVQuad::UpdateUV() {
    // Made once and kept, so later calls change the coordinates of the same mesh.
    if (!mesh_) mesh_ = &BaseMesh(Owner());
    engine::Mesh& mesh = *mesh_;
    // A wrong count, such as 3 coordinates for 4 corners, is logged and the quad keeps its earlier
    // ones; it is still handed to the MeshFilter below.
    if (uvs.size() != static_cast<size_t>(mesh.VertexCount())) {
        engine::Log::Error("UVQuad on '" + Owner().Name() + "': " + std::to_string(uvs.size()) +
                           " texture coordinates for a quad of " + std::to_string(mesh.VertexCount()) + " corners");
    } else {
        mesh.Uv(uvs);
    }
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) {
        engine::Log::Error("UVQuad on '" + Owner().Name() + "' needs a MeshFilter on its object");
        return;
    }
    filter->mesh = &mesh;
}

engine::Mesh& UVQuad::BaseMesh(const engine::SceneObject& user) {
    engine::Mesh& mesh = engine::World::Current().CreateAssetFor<engine::Mesh>(user, "UVQuad");
    mesh.transient = true;
    mesh.Vertices({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}});
    // Two triangles sharing the diagonal from corner 0 to corner 2. The order matches the normals:
    // for 0, 2, 1 the edges (1, 1, 0) and (1, 0, 0) have the cross product (0, 0, -1).
    mesh.Triangles({0, 2, 1, 0, 3, 2});
    mesh.Normals(std::vector<engine::Vector3>(4, engine::Vector3(0.0f, 0.0f, -1.0f)));
    return mesh;
}

// --- VelmoraUIButton ----------------------------------------------------------------

void VelmoraUIButton::Down(bool value) {
    // Lets several handlers report the same release: after the first has stored false, the next
    // one raises nothing.
    if (value == down_) return;
    // The event comes before the store, so a subscriber that reads Down() still sees the old
    // state.
    if (value)
        onDown_.Raise(this);
    else
        onUp_.Raise(this);
    down_ = value;
}

void VelmoraUIButton::SetUp() {
    if (UVQuad* quad = quad_.Get()) {
        quad->uvs = uvsUp;
        quad->UpdateUV();
    }
    if (NinesliceMeshRenderer* nmr = nmr_.Get()) {
        nmr->uvRegion = ninesliceUp;
        nmr->refresh = true;
    }
}

void VelmoraUIButton::SetDown() {
    if (UVQuad* quad = quad_.Get()) {
        quad->uvs = uvsDown;
        quad->UpdateUV();
    }
    if (NinesliceMeshRenderer* nmr = nmr_.Get()) {
        nmr->uvRegion = ninesliceDown;
        nmr->refresh = true;
    }
}

void VelmoraUIButton::OnDown(MouseMessageRelay*) {
    if (automatic) SetDown();
    Down(true);
}

void VelmoraUIButton::OnExit(MouseMessageRelay*) {
    if (automatic) SetUp();
    Down(false);
}

void VelmoraUIButton::OnUp(MouseMessageRelay*) {
    if (automatic) SetUp();
    Down(false);
}

void VelmoraUIButton::OnUpAsButton(MouseMessageRelay*) {
    if (automatic) SetUp();
    // Raised ahead of Down(false), so when the button is still down, click subscribers run before
    // those of onUp.
    onUpAsButton_.Raise(this);
    Down(false);
}

void VelmoraUIButton::OnFirstFrame() {
    // Both lookups must come before SetUp at the end, which writes through these references and
    // skips one that is null.
    quad_ = GetComponent<UVQuad>();
    nmr_ = GetComponent<NinesliceMeshRenderer>();
    // Without a collider no relay is added or subscribed to, and the state changes only through
    // calls to Down.
    if (GetComponent<engine::Collider>()) {
        MouseMessageRelay& relay = UtilityExtensions::GetOrAddComponent<MouseMessageRelay>(this);
        using Relay = MouseMessageRelay::Relay;
        relay.OnDown += Relay::Bind<&VelmoraUIButton::OnDown>(this);
        relay.OnExit += Relay::Bind<&VelmoraUIButton::OnExit>(this);
        relay.OnUp += Relay::Bind<&VelmoraUIButton::OnUp>(this);
        relay.OnUpAsButton += Relay::Bind<&VelmoraUIButton::OnUpAsButton>(this);
    }
    if (automatic) SetUp();
}

void VelmoraUIButton::OnUpdate() {
    if (down_ && onHold_.HasSubscribers()) onHold_.Raise(this);
}

void RegisterVelmoraUIButtonTypes() {
    using engine::Access;
    engine::ReflectComponent<UVQuad>("UVQuad")
        .Base<engine::Script>()
        .Field("uvs", &UVQuad::uvs)
        .Field("mesh", &UVQuad::mesh_, Access::NonPublic)
        .Method("SetUVS", &UVQuad::SetUVS)
        .Method("UpdateUV", &UVQuad::UpdateUV);
    using B = VelmoraUIButton;
    // The member behind "auto" has another name because auto is a C++ keyword. The casts on the
    // Down property pick the getter and the setter from the overloads of that name.
    engine::ReflectComponent<B>("VelmoraUIButton")
        .Base<engine::Script>()
        .Field("uvsUp", &B::uvsUp)
        .Field("uvsDown", &B::uvsDown)
        .Field("ninesliceUp", &B::ninesliceUp)
        .Field("ninesliceDown", &B::ninesliceDown)
        .Field("auto", &B::automatic)
        .Field("_down", &B::down_, Access::NonPublic)
        .Field("quad", &B::quad_, Access::NonPublic)
        .Field("nmr", &B::nmr_, Access::NonPublic)
        .Property("Down", static_cast<bool (B::*)() const>(&B::Down), static_cast<void (B::*)(bool)>(&B::Down))
        .Method("SetUp", &B::SetUp)
        .Method("SetDown", &B::SetDown);
}

}  // namespace velmora
