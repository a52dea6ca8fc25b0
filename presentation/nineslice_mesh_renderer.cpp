/*
 * Generates a nine-slice mesh and keeps it in step with the object's scale. OnUpdate derives a
 * scale factor, compares it and the border with the values of the last build, and calls Rebuild
 * when they differ or a refresh is requested. Rebuild clamps the border, assembles vertex,
 * texture-coordinate and index arrays, and passes them to the mesh of the filter taken in
 * OnFirstFrame. The corners use a 4 × 4 vertex grid; stretched cells share that grid, while tiles
 * bring their own vertices.
 */
#include "presentation/nineslice_mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/annotations.h"
#include "core/extensions/components.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/math/vector4.h"

namespace velmora {

namespace {

// Vectors closer than this (squared distance) count as equal.
constexpr float kSameScale = 1e-10f;
// Tiles narrower than this (local units) are not drawn at all.
constexpr float kSmallestTile = 0.01f;
// A span's remainder below this (local units) is rounding left by adding up tile sizes,
// not a tile.
constexpr float kSliver = 1e-5f;

// Appends the two triangles of the quad whose four vertices start at `m`.
void AppendQuad(std::vector<int32_t>& triangles, int32_t m) {
    // The vertices must run around the quad, starting at its lower left and going to the lower
    // right. Both triangles then wind counter-clockwise in the XY plane, like the grid triangles,
    // so that Rebuild can flip or double all of them alike.
    for (int32_t i : {m, m + 2, m + 3, m, m + 1, m + 2}) triangles.push_back(i);
}

}  // namespace

void NinesliceMeshRenderer::OnFirstFrame() {
    tx_ = &GetTransform();
    mf_ = &UtilityExtensions::GetOrAddComponent<engine::MeshFilter>(this);
    mr_ = &UtilityExtensions::GetOrAddComponent<engine::MeshRenderer>(this);
    mf_->mesh = &NewTransientMesh();
}

void NinesliceMeshRenderer::OnDisable() { lastScale_ = engine::Vector3::Zero(); }

engine::Mesh& NinesliceMeshRenderer::NewTransientMesh() const {
    engine::Mesh& mesh = engine::World::Current().CreateAssetFor<engine::Mesh>(Owner(), Owner().Name() + " nineslice");
    mesh.transient = true;
    return mesh;
}

void NinesliceMeshRenderer::OnUpdate() {
    if (!tx_) return;
    if (scale > 0.0f) {
        const engine::Vector3 world = tx_->WorldScale();
        // Dividing a border fraction by this factor gives its width in local units. With world
        // scale 4 and scale 2 the factor is 2, so a border of 0.25 is 0.125 wide locally and 0.125
        // × 4 = 0.5 in the world, which equals 0.25 × scale.
        scaleFactor_ = engine::Vector3(world.x / scale, world.y / scale, world.z / scale);
    }
    if (!(material == lastMaterial_)) {
        lastMaterial_ = material;
        if (mr_) mr_->SharedMaterial(material.Get());
    }
    if (!refresh && (scaleFactor_ - lastScale_).SqrMagnitude() < kSameScale && border == lastBorder_) return;
    // The vertex positions divide by x and y of this factor. Returning before Rebuild leaves
    // refresh and the last-seen values as they were, so a pending rebuild happens once the scale
    // is no longer zero.
    if (scaleFactor_.x == 0.0f || scaleFactor_.y == 0.0f || scaleFactor_.z == 0.0f) return;
    Rebuild();
}

engine::Vector2 NinesliceMeshRenderer::UV(float u, float v) const {
    return {uvRegion.x + uvRegion.width * u, uvRegion.y + uvRegion.height * v};
}

std::vector<engine::Vector3> NinesliceMeshRenderer::BaseVertices() const {
    const float xs[4] = {-0.5f, border.x / scaleFactor_.x - 0.5f, 0.5f - border.width / scaleFactor_.x, 0.5f};
    const float ys[4] = {-0.5f, border.y / scaleFactor_.y - 0.5f, 0.5f - border.height / scaleFactor_.y, 0.5f};
    std::vector<engine::Vector3> out;
    out.reserve(16);
    for (float y : ys)
        for (float x : xs) out.emplace_back(x, y, 0.0f);
    return out;
}

// Uses the same row and column order as BaseVertices. The border fractions are not divided by the
// scale factor here, so a corner shows the same part of the texture at every size.
std::vector<engine::Vector2> NinesliceMeshRenderer::BaseUVs() const {
    const float us[4] = {0.0f, border.x, 1.0f - border.width, 1.0f};
    const float qs[4] = {0.0f, border.y, 1.0f - border.height, 1.0f};
    std::vector<engine::Vector2> out;
    out.reserve(16);
    for (float q : qs)
        for (float u : us) out.push_back(UV(u, q));
    return out;
}

// Two triangles per corner cell; the first cell, lower left, has the grid vertices 0, 1, 4 and 5.
std::vector<int32_t> NinesliceMeshRenderer::BaseTriangles() {
    return {4, 0, 5, 5, 0, 1, 6, 2, 7, 7, 2, 3, 12, 8, 13, 13, 8, 9, 14, 10, 15, 15, 10, 11};
}

std::vector<int32_t> NinesliceMeshRenderer::StretchTriangles() {
    return {5, 10, 9, 5, 6, 10, 1, 6, 5, 1, 2, 6, 4, 9, 8, 4, 5, 9, 6, 11, 10, 6, 7, 11, 9, 14, 13, 9, 10, 14};
}

// Lays tiles from left to right and bottom to top between the corners. Each tile needs its own
// four vertices, because at a shared edge one tile ends at the far side of the texture's centre
// while the next begins at the near side.
void NinesliceMeshRenderer::AppendTiles(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector2>& uvs,
                                        std::vector<int32_t>& triangles) const {
    const float L = border.x, B = border.y, R = border.width, T = border.height;
    const float x0 = -0.5f, x1 = L / scaleFactor_.x - 0.5f, x2 = 0.5f - R / scaleFactor_.x, x3 = 0.5f;
    const float y0 = -0.5f, y1 = B / scaleFactor_.y - 0.5f, y2 = 0.5f - T / scaleFactor_.y, y3 = 0.5f;
    const float u0 = 0.0f, u1 = L, u2 = 1.0f - R, u3 = 1.0f;
    const float q0 = 0.0f, q1 = B, q2 = 1.0f - T, q3 = 1.0f;

    // The natural tile shows the texture's centre at the size it has in the corners.
    float tw = (1.0f - L - R) / scaleFactor_.x;
    float th = (1.0f - B - T) / scaleFactor_.y;
    // With L = R = 0.25 and a factor of 1.25, the span is 0.6 and the natural tile 0.4. That makes
    // 1.5 tiles, rounded up to 2 of width 0.3; without this option the tiles are 0.4 and 0.2 wide.
    // The checks for a positive size avoid dividing by zero when the borders use up the whole
    // texture.
    if (stretchPartials) {
        if (tw > 0.0f) tw = (x2 - x1) / std::ceil((x2 - x1) / tw);
        if (th > 0.0f) th = (y2 - y1) / std::ceil((y2 - y1) / th);
    }

    auto quad = [&](float xa, float ya, float xb, float yb, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                    engine::Vector2 d) {
        const auto m = static_cast<int32_t>(vertices.size());
        vertices.insert(vertices.end(), {{xa, ya, 0.0f}, {xb, ya, 0.0f}, {xb, yb, 0.0f}, {xa, yb, 0.0f}});
        uvs.insert(uvs.end(), {a, b, c, d});
        AppendQuad(triangles, m);
    };

    if (tw > kSmallestTile) {
        for (float x = x1; x2 - x > kSliver; x += tw) {
            // Cuts the last tile at the right corner's edge. Its texture coordinates still cover
            // the full centre, so the picture is squeezed, not cropped.
            const float w = x + tw > x2 ? x2 - x : tw;
            quad(x, y0, x + w, y1, UV(u1, q0), UV(u2, q0), UV(u2, q1), UV(u1, q1));
            quad(x, y2, x + w, y3, UV(u1, q2), UV(u2, q2), UV(u2, q3), UV(u1, q3));
            // Centre tiles are laid column by column inside the horizontal loop, so they need both
            // tile sizes to be above the minimum.
            if (th > kSmallestTile) {
                for (float y = y1; y2 - y > kSliver; y += th) {
                    const float h = y + th > y2 ? y2 - y : th;
                    quad(x, y, x + w, y + h, UV(u1, q1), UV(u2, q1), UV(u2, q2), UV(u1, q2));
                }
            }
        }
    }
    // The left and right edges depend on the tile height alone. They stand outside the horizontal
    // loop, which would otherwise add them once per column, or not at all when the tiles are too
    // narrow.
    if (th > kSmallestTile) {
        for (float y = y1; y2 - y > kSliver; y += th) {
            const float h = y + th > y2 ? y2 - y : th;
            quad(x0, y, x1, y + h, UV(u0, q1), UV(u1, q1), UV(u1, q2), UV(u0, q2));
            quad(x2, y, x3, y + h, UV(u2, q1), UV(u3, q1), UV(u3, q2), UV(u2, q2));
        }
    }
}

// Has to run after the vertices are assigned, since the length of each array comes from the mesh's
// vertex count.
void NinesliceMeshRenderer::FillMesh(engine::Mesh& m) {
    const auto n = static_cast<size_t>(m.VertexCount());
    m.Colors(std::vector<engine::Color>(n, engine::Color(1.0f, 1.0f, 1.0f, 1.0f)));
    m.Normals(std::vector<engine::Vector3>(n, engine::Vector3(0.0f, 1.0f, 0.0f)));
    m.Tangents(std::vector<engine::Vector4>(n, engine::Vector4::Zero()));
}

void NinesliceMeshRenderer::Rebuild() {
    // R and T are clamped against L and B as they were before their own clamp.
    const float L = border.x, B = border.y;
    // L = 0.7 with R = 0.5 reduces R to 0.3. L = 1.2 becomes 1 and leaves R a limit of -0.2, which
    // is raised to 0 because std::clamp requires an upper bound no lower than the lower one.
    border = engine::Rect(std::clamp(L, 0.0f, 1.0f), std::clamp(B, 0.0f, 1.0f),
                          std::clamp(border.width, 0.0f, std::max(0.0f, 1.0f - L)),
                          std::clamp(border.height, 0.0f, std::max(0.0f, 1.0f - B)));
    // Remembers the clamped border, not the one that was set. Otherwise an out-of-range border
    // would differ from it on every frame and rebuild the mesh each time.
    lastBorder_ = border;
    refresh = false;
    lastScale_ = scaleFactor_;

    std::vector<engine::Vector3> vertices = BaseVertices();
    std::vector<engine::Vector2> uvs = BaseUVs();
    std::vector<int32_t> triangles = BaseTriangles();
    if (stretch) {
        const std::vector<int32_t> cells = StretchTriangles();
        triangles.insert(triangles.end(), cells.begin(), cells.end());
    } else if (scaleFactor_.x > 0.0f && scaleFactor_.y > 0.0f) {
        AppendTiles(vertices, uvs, triangles);
    }  // else a mirrored object: the corners alone

    if (flipDirection) {
        // Swapping two corners of a triangle reverses its winding without touching the vertices.
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) std::swap(triangles[t + 1], triangles[t + 2]);
    } else if (doubleSided) {
        // The count is taken before the loop because the array grows inside it. The back faces
        // reuse the front vertices, so only the index count doubles.
        const size_t front = triangles.size();
        triangles.reserve(front * 2);
        for (size_t t = 0; t + 2 < front; t += 3)
            triangles.insert(triangles.end(), {triangles[t], triangles[t + 2], triangles[t + 1]});
    }

    if (!mf_) return;  // the filter was removed: nothing to fill
    engine::Mesh* mesh = mf_->mesh.Get();
    if (!mesh) mesh = &NewTransientMesh();
    // The number of tiles, and with it the vertex count, can change between builds, so the old
    // contents go first. The vertices then come before the triangles that index them.
    mesh->Clear();
    mesh->Vertices(std::move(vertices));
    mesh->Triangles(std::move(triangles));
    mesh->Uv(std::move(uvs));
    FillMesh(*mesh);
    // Needed when the filter had lost its mesh and a new one was created above.
    mf_->mesh = mesh;
}

void RegisterNinesliceMeshRendererType() {
    using N = NinesliceMeshRenderer;
    using engine::Access;
    engine::ReflectComponent<N>("NinesliceMeshRenderer")
        .Base<engine::Script>()
        .Field("material", &N::material)
        .Field("scale", &N::scale)
        .Field("uvRegion", &N::uvRegion)
        .Field("border", &N::border)
        .Field("stretch", &N::stretch)
        .Field("stretchCenter", &N::stretchCenter).Annotate(DisplayIf("stretch", false))
        .Field("stretchPartials", &N::stretchPartials).Annotate(DisplayIf("stretch", false))
        .Field("refresh", &N::refresh)
        .Field("doubleSided", &N::doubleSided).Annotate(DisplayIf("flipDirection", false))
        .Field("flipDirection", &N::flipDirection).Annotate(DisplayIf("doubleSided", false))
        .Field("lastScale", &N::lastScale_, Access::NonPublic)
        .Field("tx", &N::tx_, Access::NonPublic)
        .Field("mf", &N::mf_, Access::NonPublic)
        .Field("mr", &N::mr_, Access::NonPublic)
        .Field("lastMaterial", &N::lastMaterial_, Access::NonPublic)
        .Field("lastBorder", &N::lastBorder_, Access::NonPublic)
        .Field("scaleFactor", &N::scaleFactor_, Access::NonPublic);
}

}  // namespace velmora
