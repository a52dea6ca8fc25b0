#pragma once
// Stagehands of the component gallery scene: small components that keep each exhibit
// going (putting a prop back where it started, stretching a rope between two markers,
// walking an agent to and fro, showing a material's value, changing a caption) so that
// the library's components can be watched at work frame after frame.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/navigation_agent.h"
#include "engine/render/text_mesh.h"

namespace cricket::demo {

// Every `period` seconds of game time puts its object back at the local position,
// rotation and scale it had at its first frame (and stops its rigid body), so that a
// prop moved by a one-way rule (growing, drifting, chasing) plays again.
class Rewind : public engine::Script {
public:
    float period = 3.0f;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    float left_ = 0.0f;
    engine::Vector3 position_, scale_;
    engine::Quaternion rotation_;
};

// Lays the tiled sprite on its object between two markers every frame, after they moved.
class RopeBetween : public engine::Script {
public:
    engine::Ref<engine::Transform> from;
    engine::Ref<engine::Transform> to;

protected:
    void OnAfterFrame() override;
};

// Shows a float property of the material of the first renderer on its object or below:
// as the height of `bar` (its local y scale: `barScale` × the value) and as text.
class FloatReadout : public engine::Script {
public:
    std::string property = "_Glow";
    engine::Ref<engine::Transform> bar;
    float barScale = 1.0f;
    engine::Ref<engine::TextMesh> label;

protected:
    void OnUpdate() override;
};

// Shows the texts of `texts` in turn on `target`, one every `period` seconds.
class TextCycler : public engine::Script {
public:
    engine::Ref<engine::TextMesh> target;
    std::vector<std::string> texts;
    float period = 1.5f;

protected:
    void OnUpdate() override;

private:
    int shown_ = -1;
};

// Walks the navigation agent on its object between `points` in turn, and lists the
// events of the agent's event watcher on `label`, newest first.
class AgentPatrol : public engine::Script {
public:
    std::vector<engine::Vector3> points;
    engine::Ref<engine::TextMesh> label;
    // Lines shown on the label.
    int lines = 3;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void HeardNewDestination(engine::NavigationAgent*) { Note("new destination"); }
    void HeardPathAcquired(engine::NavigationAgent*) { Note("path acquired"); }
    void HeardPathLost(engine::NavigationAgent*) { Note("path lost"); }
    void HeardDestinationReached(engine::NavigationAgent*) { arrived_ = true; }
    void Note(const std::string& event);

    std::vector<std::string> events_;
    int next_ = 0;
    bool arrived_ = false;
};

// Gives the mesh filter on its object an arrow along its local +z axis, seen from any side:
// two crossed quads (one in the x–z plane, one in the y–z plane), `length` long and `width`
// wide, with the texture's +x running along +z (a picture of an arrow pointing right).
class ArrowMesh : public engine::Script {
public:
    float length = 1.0f;
    float width = 0.5f;

protected:
    void OnCreate() override;
};

void RegisterGalleryDemoTypes();

}  // namespace cricket::demo
