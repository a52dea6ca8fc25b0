#pragma once
// Removes or hides its own scene object at a chosen moment.

#include <cstdint>

#include "engine/core/script.h"

namespace velmora {

class SuicideOnStart : public engine::Script {
public:
    enum class Timing : int32_t {
        Creation = 0,    // when the component is created
        FirstFrame = 1,  // its first-frame step
        PerFrame = 2,    // its first per-frame step
        Enabled = 3,     // every time it becomes enabled
    };
    enum class Action : int32_t { Destroy = 0, Disable = 1 };

    Timing timing = Timing::Creation;
    Action action = Action::Destroy;

    // Carries out `action` now: destroys the own scene object (at the end of the
    // frame) or deactivates it.
    void Go();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
};

}  // namespace velmora
