#pragma once
// Start-up arrangements: switch sets of objects on and off, keep the own object
// across scene loads, draw the renderers below an object in a later pass, and hold a
// list of components to switch with an object.

#include <cstdint>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/script.h"

namespace velmora {

// In its first-frame step: activates `setActive`, then deactivates `setInactive`
// (an object in both ends up inactive).
class SetActiveOnStart : public engine::Script {
public:
    std::vector<engine::Ref<engine::SceneObject>> setActive;
    std::vector<engine::Ref<engine::SceneObject>> setInactive;

protected:
    void OnFirstFrame() override;
};

// In its first-frame step: keeps the hierarchy its object belongs to across scene loads.
class DontDestroyOnLoad : public engine::Script {
protected:
    void OnFirstFrame() override;
};

// After `waitFrames` frames (counted down in place): every renderer on the own object
// and its active children whose shared material draws at or below `ensureAbove` gets
// its own material with the draw queue raised by `ensureAbove`.
class SetRenderQueueOfChildren : public engine::Script {
public:
    int32_t ensureAbove = 0;
    int32_t waitFrames = 0;

protected:
    void OnFirstFrame() override;

private:
    engine::Routine Raise();
};

// A list of components that go with this object; no behaviour of its own.
class WhileActiveAlsoEnable : public engine::Script {
public:
    std::vector<engine::Ref<engine::Component>> targets;
};

}  // namespace velmora
