#pragma once
// Holds the mesh a MeshRenderer on the same object draws.

#include "engine/core/component.h"
#include "engine/core/ref_traits.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() { SkipFrameHooks(); }

    // The mesh drawn (an asset; a mesh made at run time belongs to the world).
    Ref<Mesh> mesh;
};

}  // namespace engine
