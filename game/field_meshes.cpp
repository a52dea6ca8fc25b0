/*
 * Builds field geometry from a few component settings when the objects are created. GridMesh makes
 * a flat grid and BandMesh a curved strip; both collect quads in a MeshData and hand it to
 * Install, which creates the mesh and puts it on the object's MeshFilter. ColliderRing makes no
 * mesh but a ring of child objects with box colliders. The shapes are computed once in OnCreate,
 * so settings changed later do not alter them.
 */
#include "game/field_meshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

namespace cricket {

using engine::Vector2;
using engine::Vector3;

namespace {

// The vertex, uv and color lists run in parallel, one entry of each per vertex, while triangles
// holds indices into them in threes. Quad keeps them in step.
struct MeshData {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<engine::Color> colors;
    std::vector<int32_t> triangles;

    // A quad a-b-c-d (in order around it) with its own texture corners.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 ta, Vector2 tb, Vector2 tc, Vector2 td,
              engine::Color color) {
        // Taken before the new vertices go in, so it is the index of corner a. For the second quad
        // it is 4, giving the triangles 4, 5, 6 and 4, 6, 7. Quads share no vertices, which lets
        // neighbours have different texture corners at the same point.
        const auto base = static_cast<int32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        uv.insert(uv.end(), {ta, tb, tc, td});
        colors.insert(colors.end(), 4, color);
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
};

// Gives the object's MeshFilter the mesh; false (with an error) without a filter.
bool Install(engine::Component& owner, const char* kind, MeshData&& data) {
    auto* filter = owner.GetComponent<engine::MeshFilter>();
    if (!filter) {
        engine::Log::Error(std::string(kind) + " on '" + owner.Owner().Name() + "' needs a MeshFilter");
        return false;
    }
    auto& mesh = engine::World::Current().CreateAssetFor<engine::Mesh>(owner.Owner(), owner.Owner().Name() + " mesh");
    mesh.Vertices(std::move(data.vertices));
    mesh.Uv(std::move(data.uv));
    mesh.Colors(std::move(data.colors));
    mesh.Triangles(std::move(data.triangles));
    mesh.RecalculateBounds();
    filter->mesh = &mesh;
    return true;
}

}  // namespace

void GridMesh::OnCreate() {
    // At least one cell each way avoids a division by zero below. The upper limit holds the grid
    // to 512 * 512 cells, or 1,048,576 vertices.
    const int nx = std::clamp(cellsX, 1, 512), nz = std::clamp(cellsZ, 1, 512);
    MeshData data;
    const float cw = size.x / static_cast<float>(nx), cd = size.y / static_cast<float>(nz);
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            // The grid is centred on the object's origin. With size.x 10 and 4 cells, cw is 2.5
            // and x0 runs -5, -2.5, 0, 2.5.
            float x0 = -size.x / 2 + static_cast<float>(x) * cw, z0 = -size.y / 2 + static_cast<float>(z) * cd;
            Vector2 t0{0, 0}, t1{1, 1};
            // With repeat each cell shows the whole texture; otherwise the texture is spread once
            // over the grid, so cell 1 of 4 covers 0.25 to 0.5 across.
            if (!repeat)
                t0 = {static_cast<float>(x) / static_cast<float>(nx), static_cast<float>(z) / static_cast<float>(nz)},
                t1 = {static_cast<float>(x + 1) / static_cast<float>(nx), static_cast<float>(z + 1) / static_cast<float>(nz)};
            data.Quad({x0, 0, z0}, {x0, 0, z0 + cd}, {x0 + cw, 0, z0 + cd}, {x0 + cw, 0, z0}, {t0.x, t0.y},
                      {t0.x, t1.y}, {t1.x, t1.y}, {t1.x, t0.y}, color);
        }
    Install(*this, "GridMesh", std::move(data));
}

void BandMesh::OnCreate() {
    // Each segment shows one part of one repeat of the texture (texture corners stay in
    // 0..1): `tiles` repeats of k segments each.
    const int repeats = std::clamp(static_cast<int>(std::lround(tiles)), 1, 1024);
    // Rounding keeps a whole number of segments in each repeat, so the total can differ from
    // `segments`: 64 segments over 10 tiles give k = 6 and n = 60.
    const int k = std::clamp(static_cast<int>(std::lround(static_cast<float>(segments) / static_cast<float>(repeats))), 1, 64);
    const int n = repeats * k;
    const float arc = std::clamp(arcDegrees, 0.0f, 360.0f) * std::numbers::pi_v<float> / 180.0f;
    MeshData data;
    for (int i = 0; i < n; ++i) {
        // Angles measured from the forward axis (+z) towards +x.
        float a0 = -arc / 2 + arc * static_cast<float>(i) / static_cast<float>(n);
        // Uses the same formula as a0 with i + 1, so one segment's end is exactly the next one's
        // start and no gap opens between them.
        float a1 = -arc / 2 + arc * static_cast<float>(i + 1) / static_cast<float>(n);
        auto at = [&](float a, float r, float h) { return Vector3{std::sin(a) * r, h, std::cos(a) * r}; };
        float u0 = static_cast<float>(i % k) / static_cast<float>(k);
        // Adds 1 after the remainder, so the last segment of a repeat ends at 1. Taking (i + 1) %
        // k would bring it back to 0 and run the texture backwards across that segment.
        float u1 = static_cast<float>(i % k + 1) / static_cast<float>(k);
        data.Quad(at(a0, innerRadius, innerHeight), at(a0, outerRadius, outerHeight), at(a1, outerRadius, outerHeight),
                  at(a1, innerRadius, innerHeight), {u0, 0}, {u0, 1}, {u1, 1}, {u1, 0}, color);
    }
    Install(*this, "BandMesh", std::move(data));
}

void ColliderRing::OnCreate() {
    // Three sides are the fewest that enclose an area; the tangent below also needs more than two,
    // as it grows without bound towards a quarter turn.
    const int n = std::clamp(count, 3, 512);
    // 2 * r * tan(pi / n) is the side of a regular n-sided polygon drawn around a circle of that
    // radius. With n = 4 and radius 10 it is 20. The added thickness makes neighbouring boxes
    // overlap at the corners, where the ball could otherwise find a gap.
    const float width = 2.0f * radius * std::tan(std::numbers::pi_v<float> / static_cast<float>(n)) + thickness;
    for (int i = 0; i < n; ++i) {
        float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(n);
        float a = degrees * std::numbers::pi_v<float> / 180.0f;
        auto& object = engine::SceneObject::Create(Owner().Name() + " " + std::to_string(i));
        object.Tag(tag);
        object.Layer(Owner().Layer());
        object.GetTransform().SetParent(&GetTransform(), false);
        // Pushed out by half the thickness, so the middle of the inner face lies at `radius`, and
        // up by half the height, so the bottom rests at baseHeight.
        object.GetTransform().LocalPosition({std::sin(a) * (radius + thickness / 2), baseHeight + height / 2,
                                         std::cos(a) * (radius + thickness / 2)});
        // Turned by the same angle used for the position, so the box's thin side points along the
        // radius.
        object.GetTransform().LocalRotation(engine::Quaternion::Euler(0, degrees, 0));
        object.AddComponent<engine::BoxCollider>().size = {width, height, thickness};
    }
}

// Registers the settings of the three components under the names of their fields.
void RegisterFieldMeshTypes() {
    engine::ReflectComponent<GridMesh>("GridMesh")
        .Base<engine::Script>()
        .Field("size", &GridMesh::size)
        .Field("cellsX", &GridMesh::cellsX)
        .Field("cellsZ", &GridMesh::cellsZ)
        .Field("repeat", &GridMesh::repeat)
        .Field("color", &GridMesh::color);
    engine::ReflectComponent<BandMesh>("BandMesh")
        .Base<engine::Script>()
        .Field("innerRadius", &BandMesh::innerRadius)
        .Field("outerRadius", &BandMesh::outerRadius)
        .Field("innerHeight", &BandMesh::innerHeight)
        .Field("outerHeight", &BandMesh::outerHeight)
        .Field("arcDegrees", &BandMesh::arcDegrees)
        .Field("segments", &BandMesh::segments)
        .Field("tiles", &BandMesh::tiles)
        .Field("color", &BandMesh::color);
    engine::ReflectComponent<ColliderRing>("ColliderRing")
        .Base<engine::Script>()
        .Field("radius", &ColliderRing::radius)
        .Field("height", &ColliderRing::height)
        .Field("thickness", &ColliderRing::thickness)
        .Field("baseHeight", &ColliderRing::baseHeight)
        .Field("count", &ColliderRing::count)
        .Field("tag", &ColliderRing::tag);
}

}  // namespace cricket
