#pragma once
// A button built from meshes in the scene: a scene object with a collider and a UVQuad
// or a NinesliceMeshRenderer. It hears the pointer messages that the MouseMessageRelay
// on its object forwards, shows an up or a down look by swapping texture regions, and
// raises pressed, released, held and clicked events.
//
// UVQuad gives its scene object a quad mesh of its own whose four texture coordinates
// are set on demand.

#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/ref_traits.h"
#include "engine/core/script.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/render/mesh.h"
#include "presentation/mouse_message_relay.h"
#include "presentation/nineslice_mesh_renderer.h"

namespace velmora {

class UVQuad : public engine::Script {
public:
    // Texture coordinates, one per corner in the quad's vertex order (lower left, then
    // counter-clockwise).
    std::vector<engine::Vector2> uvs = std::vector<engine::Vector2>(4);

    // uvs := newUV, then UpdateUV().
    void SetUVS(std::vector<engine::Vector2> newUV);
    // Makes the own quad on first use, gives it `uvs` and hands it to the MeshFilter on
    // this object. Errors on the log (mesh left as it was) for a count other than four or
    // a missing MeshFilter.
    void UpdateUV();
    // A new transient unit quad for `user` centred on the origin in the XY plane, facing -Z, with
    // vertices (-.5,-.5), (.5,-.5), (.5,.5), (-.5,.5) and normals (0, 0, -1).
    static engine::Mesh& BaseMesh(const engine::SceneObject& user);

    // The own quad, or nullptr before it is made.
    engine::Mesh* QuadMesh() const { return mesh_.Get(); }

protected:
    void OnCreate() override;

private:
    friend void RegisterVelmoraUIButtonTypes();

    engine::Ref<engine::Mesh> mesh_;
};

class VelmoraUIButton : public engine::Script {
public:
    // Called with the button that raises the event.
    using Callback = engine::Delegate<void(VelmoraUIButton* button)>;
    using Events = engine::EventSubscriptions<VelmoraUIButton*>;

    // The quad's texture coordinates for the up and the down look.
    std::vector<engine::Vector2> uvsUp = std::vector<engine::Vector2>(4);
    std::vector<engine::Vector2> uvsDown = std::vector<engine::Vector2>(4);
    // The nine-slice texture regions for the up and the down look.
    engine::Rect ninesliceUp{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Rect ninesliceDown{0.0f, 0.0f, 1.0f, 1.0f};
    // Switch the look by itself on pointer messages ("auto" in scene files).
    bool automatic = true;

    // Raised when the button goes from up to down.
    Events onDown() { return Events(onDown_); }
    // Raised when the button goes from down to up.
    Events onUp() { return Events(onUp_); }
    // Raised every frame while the button is down.
    Events onHold() { return Events(onHold_); }
    // Raised when the pointer is released over the button (a click), before it goes up.
    Events onUpAsButton() { return Events(onUpAsButton_); }

    // Whether the button is pressed.
    bool Down() const { return down_; }
    // Raises onDown or onUp, before storing, when the value changes; nothing otherwise.
    void Down(bool value);

    // Shows the up look: the quad gets uvsUp, the nine-slice renderer ninesliceUp (and a rebuild).
    void SetUp();
    // Shows the down look with uvsDown and ninesliceDown.
    void SetDown();

    // Pointer handlers, subscribed to the relay on this object.
    // A press: the down look (when automatic), then Down := true.
    void OnDown(MouseMessageRelay* mmr);
    // The pointer left: the up look (when automatic), then Down := false.
    void OnExit(MouseMessageRelay* mmr);
    // A release: the up look (when automatic), then Down := false.
    void OnUp(MouseMessageRelay* mmr);
    // A click: the up look (when automatic), onUpAsButton, then Down := false.
    void OnUpAsButton(MouseMessageRelay* relayer);

protected:
    // Finds the quad and the nine-slice renderer, subscribes to the relay when the
    // object has a collider (adding the relay when absent), and shows the up look.
    void OnFirstFrame() override;
    // Raises onHold while down.
    void OnUpdate() override;

private:
    friend void RegisterVelmoraUIButtonTypes();

    engine::Event<VelmoraUIButton*> onUp_;
    engine::Event<VelmoraUIButton*> onHold_;
    engine::Event<VelmoraUIButton*> onUpAsButton_;
    engine::Event<VelmoraUIButton*> onDown_;
    bool down_ = false;
    engine::Ref<UVQuad> quad_;
    engine::Ref<NinesliceMeshRenderer> nmr_;
};

// Registers UVQuad and VelmoraUIButton.
void RegisterVelmoraUIButtonTypes();

}  // namespace velmora
