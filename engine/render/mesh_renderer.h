#pragma once
// Draws the mesh of the MeshFilter on the same object at its transform, with the drawn
// material's "_MainTex" texture (uv × scale + offset of that property) and every vertex
// colour (white without colours) multiplied by the material's "_Color".

#include "engine/math/bounds.h"
#include "engine/render/renderer.h"

namespace engine {

class Mesh;

class MeshRenderer : public Renderer {
public:
    // The mesh drawn: the one of the object's MeshFilter, or nullptr.
    const Mesh* DrawnMesh() const;
    // The world box around the drawn mesh (its local bounds under the transform); a
    // point at the object's position without a mesh.
    Bounds WorldBounds() const override;

    void Draw(DrawContext& context) const override;

private:
    // Id of the last inconsistent mesh reported on the log, so it is reported once.
    mutable ObjectId reported_ = 0;
};

}  // namespace engine
