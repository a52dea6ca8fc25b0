#pragma once
// Loads another scene by itself at a chosen step of its life, once.

#include <cstdint>
#include <string>

#include "engine/core/script.h"

namespace velmora {

class LoadScene : public engine::Script {
public:
    enum class Timestyle : int32_t {
        PerFrame = 0,    // its first per-frame step
        FirstFrame = 1,  // its first-frame step, before the first frame
        Creation = 2,    // at creation
        AfterFrame = 3,  // its first after-frame step
    };

    Timestyle when = Timestyle::PerFrame;
    std::string loadName;  // used when loadIndex is negative
    int32_t loadIndex = -1;
    // Load in the background: the scene's file is read on a worker thread while the
    // current scene runs on, and the scene is built at the end of a later frame (see
    // World::RequestSceneLoadInBackground). Otherwise at the end of this frame.
    bool asynchronous = false;

    // Removes this component, then asks for scene number `loadIndex` (or, when it is
    // negative, the scene named `loadName`), in the background when `asynchronous`.
    void Load();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnAfterFrame() override;

private:
    void LoadAt(Timestyle step);
};

}  // namespace velmora
