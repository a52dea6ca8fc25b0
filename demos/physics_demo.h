#pragma once
// The physics demo: a ball waits on a tee; a tap on it (or Space) launches it into a
// head wind; it flies, leaves a trail, and vanishes when it hits the wall tagged
// "HideBall", then comes back to the tee for another go.

#include <vector>

#include "core/persistent_debug_line.h"
#include "engine/core/script.h"
#include "engine/math/vector3.h"
#include "engine/physics/collision.h"
#include "engine/render/text_mesh.h"

namespace velmora {
class ColliderMessageRelay;
class MouseMessageRelay;
}  // namespace velmora

namespace cricket::demo {

class BallLauncher : public engine::Script {
public:
    engine::Ref<engine::SceneObject> ball;   // with a sphere collider and a rigid body
    engine::Ref<engine::TextMesh> label;    // tells the player what is going on
    engine::Vector3 launchVelocity{10.0f, 8.0f, 0.0f};  // metres per second
    engine::Vector3 wind{-1.5f, 0.0f, 0.0f};            // newtons, while the ball flies
    float respawnDelay = 1.5f;               // seconds from the hit back to the tee
    float flightLimit = 6.0f;                // seconds before a ball that missed comes back
    int launches = 0;
    int wallHits = 0;

    // Launches the ball from the tee (ignored while it flies).
    void Launch();
    // Puts the ball back on the tee, at rest.
    void Respawn();

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void Tapped(velmora::MouseMessageRelay* relay);
    void Touched(velmora::ColliderMessageRelay* relay, const engine::Collision& collision);
    void Say(const std::string& text);

    engine::Vector3 tee_;
    engine::Vector3 last_;
    bool flying_ = false;
    double launchedAt_ = 0.0;
    std::vector<velmora::PersistentDebugLine::SegmentHandle> trail_;
};

void RegisterPhysicsDemoTypes();

}  // namespace cricket::demo
