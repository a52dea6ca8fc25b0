#pragma once
// Shows the links of a hierarchy: while `always` is set, a one-frame debug line from
// every object below this one (inactive ones too) to its parent, every frame.

#include "engine/core/script.h"

namespace velmora {

class ShowBones : public engine::Script {
public:
    // Draw the links every frame; when false nothing is drawn (there is no selection
    // to draw them for).
    bool always = true;

protected:
    // Walks the hierarchy below the object breadth first, drawing child-to-parent lines.
    void OnAfterFrame() override;
};

}  // namespace velmora
