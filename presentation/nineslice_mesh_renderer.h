#pragma once
// Draws a framed image (a panel, a button) as one generated mesh whose four corners keep
// their world size whatever the object's scale, while the edges and the centre fill the
// rest, stretched or tiled. The mesh is rebuilt only when the object's scale, the border
// or `refresh` changes, and once after each re-enable.
//
// The mesh spans the unit square centred on the object's origin in its XY plane. The
// border is read as four fractions of the texture region: L = border.x (left),
// B = border.y (bottom), R = border.width (right), T = border.height (top).

#include <cstdint>
#include <vector>

#include "engine/core/ref_traits.h"
#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace velmora {

class NinesliceMeshRenderer : public engine::Script {
public:
    // Drawn with; pushed to the mesh renderer as its shared material when it changes.
    engine::Ref<engine::Material> material;
    // World size of the whole texture region: a border of fraction f is f × scale world
    // units wide. At or below 0 the last scale factor is kept.
    float scale = 1.0f;
    // The part of the texture used, in texture coordinates.
    engine::Rect uvRegion{0.0f, 0.0f, 1.0f, 1.0f};
    // L, B, R, T (see above); clamped, and written back, at each rebuild.
    engine::Rect border{0.0f, 0.0f, 0.0f, 0.0f};
    // Stretch the edges and centre (true) or tile them (false).
    bool stretch = true;
    // Kept with the component; nothing reads it.
    bool stretchCenter = false;
    // When tiling: shrink tiles so that a whole number fills each span (true), or keep
    // their natural size and squeeze the last one (false).
    bool stretchPartials = false;
    // Forces one rebuild; cleared by it.
    bool refresh = true;
    // Adds back faces (ignored while flipDirection is set).
    bool doubleSided = true;
    // Reverses the winding instead.
    bool flipDirection = false;

    // The transient mesh this component fills, or nullptr before its first frame.
    engine::Mesh* BuiltMesh() const { return mf_ ? mf_->mesh.Get() : nullptr; }

protected:
    // Takes the own transform, mesh filter and mesh renderer (adding the last two when
    // absent) and gives the filter a new empty transient mesh.
    void OnFirstFrame() override;
    // Pushes a changed material and rebuilds the mesh when something it depends on changed.
    void OnUpdate() override;
    // Forgets the scale, so that the first frame after re-enabling rebuilds.
    void OnDisable() override;

private:
    friend void RegisterNinesliceMeshRendererType();

    // The 16 grid vertices, bottom row first, left to right, for the current border.
    std::vector<engine::Vector3> BaseVertices() const;
    // The four corner cells' triangles (24 indices).
    static std::vector<int32_t> BaseTriangles();
    // The centre, bottom, left, right and top cells' triangles (30 indices).
    static std::vector<int32_t> StretchTriangles();
    // The texture coordinates of the 16 grid vertices.
    std::vector<engine::Vector2> BaseUVs() const;
    // Maps (u, v) of the unit square onto uvRegion.
    engine::Vector2 UV(float u, float v) const;
    // Appends the tiled edge and centre cells to the three arrays.
    void AppendTiles(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector2>& uvs,
                     std::vector<int32_t>& triangles) const;
    // White colours, (0, 1, 0) normals and zero tangents for every vertex of `m`.
    static void FillMesh(engine::Mesh& m);
    // A new empty mesh owned by the world, marked transient.
    engine::Mesh& NewTransientMesh() const;
    void Rebuild();

    engine::Vector3 lastScale_;    // scaleFactor_ at the last rebuild
    engine::Ref<engine::Transform> tx_;
    engine::Ref<engine::MeshFilter> mf_;
    engine::Ref<engine::MeshRenderer> mr_;
    engine::Ref<engine::Material> lastMaterial_;  // material last pushed
    engine::Rect lastBorder_;      // border at the last rebuild
    engine::Vector3 scaleFactor_;  // the object's world scale ÷ scale
};

void RegisterNinesliceMeshRendererType();

}  // namespace velmora
