#pragma once
// Mirrors the text of another text widget into the text widget of its own scene object,
// every frame: a drop shadow, or the same number shown in a second place, that follows
// its source without the source knowing.

#include <string>

#include "engine/core/ref_traits.h"
#include "engine/core/script.h"
#include "engine/widgets/text.h"

namespace velmora {

class ShadowTextMesh : public engine::Script {
public:
    // The mirrored text; may be empty (then the copy keeps its last text). Re-pointing
    // it takes effect from the next frame.
    engine::Ref<engine::Text> shadowTarget;

protected:
    // Finds the own text widget (an error on the log when there is none).
    void OnFirstFrame() override;
    // Copies the target's text when it differs from the text last copied.
    void OnUpdate() override;

private:
    std::string lastText;
    engine::Ref<engine::Text> myMesh;
};

void RegisterShadowTextMeshType();

}  // namespace velmora
