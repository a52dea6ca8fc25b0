/*
 * Arranges nine separate cell objects into a frame around this object and, on request, maps a
 * matching part of the texture onto each. OnUpdate compares three scales with those of the last
 * layout and calls Layout when one differs. Layout detaches the cells, sizes and places them, lets
 * BuildMeshUVs set their texture coordinates, and attaches them to this object again. Registration
 * here also covers the mesh-based nine-slice component.
 */
#include "presentation/nineslice_renderer.h"

#include <array>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "presentation/nineslice_mesh_renderer.h"

namespace velmora {

namespace {

// Vectors closer than this (squared distance) count as equal.
constexpr float kSame = 1e-10f;

// The limit applies to the squared length, so a difference of about 0.00001 units counts as a
// change.
bool Differs(const engine::Vector3& a, const engine::Vector3& b) { return (a - b).SqrMagnitude() >= kSame; }

}  // namespace

void NinesliceRenderer::OnFirstFrame() { tx_ = &GetTransform(); }

void NinesliceRenderer::OnUpdate() {
    if (!tx_) return;
    const engine::Vector3 s = tx_->LocalScale();
    // Only scales trigger a layout. Moving the object needs none, since the cells are its
    // children, and switching rebuildUV on takes effect at the next scale change.
    if (!Differs(s, lastScale_) && !Differs(lowerLeftScale, lastLLScale_) && !Differs(upperRightScale, lastURScale_))
        return;
    Layout();
}

void NinesliceRenderer::Layout() {
    const std::array<engine::Transform*, 9> cells = {lowerLeft.Get(), left.Get(),       upperLeft.Get(),
                                                     upper.Get(),     upperRight.Get(), right.Get(),
                                                     lowerRight.Get(), lower.Get(),     center.Get()};
    // All nine cells must be set before anything is detached or the last-seen scales are recorded;
    // that is why an incomplete frame is still pending on the next update.
    for (engine::Transform* cell : cells)
        if (!cell) return;  // tried again next frame
    // Without a parent, a cell's local scale is not multiplied by this object's scale, so the
    // sizes computed below apply directly.
    for (engine::Transform* cell : cells) cell->SetParent(nullptr, true);

    const engine::Vector3 S = tx_->LocalScale(), LL = lowerLeftScale, UR = upperRightScale, P = tx_->Position();
    lastScale_ = S;
    lastLLScale_ = LL;
    lastURScale_ = UR;

    // cw and ch are what the two margins leave over, and mx and my the midpoint of that span. With
    // S.x = 10, LL.x = 1 and UR.x = 3, the span runs from -4 to 2, so cw = 6 and mx = -1.
    const float cw = S.x - LL.x - UR.x, ch = S.y - LL.y - UR.y;
    const float mx = (LL.x - UR.x) / 2.0f, my = (LL.y - UR.y) / 2.0f;
    const float hx = S.x / 2.0f, hy = S.y / 2.0f;
    auto place = [&](engine::Transform* cell, engine::Vector3 scale, engine::Vector3 offset) {
        cell->LocalScale(scale);
        cell->Position(P + offset);
    };
    // The outer cells are positioned on the outline, at half the object's scale from its position,
    // not half a cell inside it.
    place(lowerLeft.Get(), {LL.x, LL.y, LL.z}, {-hx, -hy, 0.0f});
    place(left.Get(), {LL.x, ch, LL.z}, {-hx, my, 0.0f});
    place(upperLeft.Get(), {LL.x, UR.y, LL.z}, {-hx, hy, 0.0f});
    place(upper.Get(), {cw, UR.y, UR.z}, {mx, hy, 0.0f});
    place(upperRight.Get(), {UR.x, UR.y, UR.z}, {hx, hy, 0.0f});
    place(right.Get(), {UR.x, ch, UR.z}, {hx, my, 0.0f});
    place(lowerRight.Get(), {UR.x, LL.y, LL.z}, {hx, -hy, 0.0f});
    place(lower.Get(), {cw, LL.y, LL.z}, {mx, -hy, 0.0f});
    place(center.Get(), {cw, ch, UR.z}, {0.0f, 0.0f, 0.0f});

    if (rebuildUV) {
        // The corner scales double as texture fractions: LL.x = 0.2 and UR.x = 0.3 give the upper
        // cell u from 0.2 to 0.7. The areas must stay in the order of the cells array, because the
        // loop pairs them by index.
        const engine::Vector2 ll(LL.x, LL.y), ur(UR.x, UR.y);
        const std::pair<engine::Vector2, engine::Vector2> areas[9] = {
            {{0.0f, 0.0f}, {ll.x, ll.y}},                      // lowerLeft
            {{0.0f, ll.y}, {ll.x, 1.0f - ur.y}},               // left
            {{0.0f, 1.0f - ur.y}, {ll.x, 1.0f}},               // upperLeft
            {{ll.x, 1.0f - ur.y}, {1.0f - ur.x, 1.0f}},        // upper
            {{1.0f - ur.x, 1.0f - ur.y}, {1.0f, 1.0f}},        // upperRight
            {{1.0f - ur.x, ll.y}, {1.0f, 1.0f - ur.y}},        // right
            {{1.0f - ur.x, 0.0f}, {1.0f, ll.y}},               // lowerRight
            {{ll.x, 0.0f}, {1.0f - ur.x, ll.y}},               // lower
            {{ll.x, ll.y}, {1.0f - ur.x, 1.0f - ur.y}},        // center
        };
        for (size_t i = 0; i < cells.size(); ++i) {
            auto* mf = cells[i]->Owner().GetComponentInChildren<engine::MeshFilter>();
            if (!mf) {
                engine::Log::Error("NinesliceRenderer on '" + Owner().Name() + "': cell '" + cells[i]->Owner().Name() +
                                   "' has no MeshFilter on it or below it");
                // Skips this cell only. Returning here would leave all nine cells detached from
                // the object.
                continue;
            }
            BuildMeshUVs(mf, areas[i].first, areas[i].second);
        }
    }

    for (engine::Transform* cell : cells) cell->SetParent(tx_.Get(), true);
}

void NinesliceRenderer::BuildMeshUVs(engine::MeshFilter* mf, engine::Vector2 lowerLeft, engine::Vector2 upperRight) {
    const std::string where = "NinesliceRenderer on '" + Owner().Name() + "'";
    engine::Mesh* mesh = mf ? mf->mesh.Get() : nullptr;
    if (!mesh) {
        engine::Log::Error(where + ": the MeshFilter on '" + (mf ? mf->Owner().Name() : std::string("?")) +
                           "' has no mesh to map");
        return;
    }
    if (mesh->VertexCount() != 4) {
        engine::Log::Error(where + ": mesh " + mesh->Name() + " on '" + mf->Owner().Name() + "' has " +
                           std::to_string(mesh->VertexCount()) + " vertices; a cell needs a four-vertex quad");
        return;
    }
    // The name marks a mesh that was already copied, so later layouts update that copy and do not
    // create another asset each time.
    if (mesh->Name() != kGeneratedMeshName) {
        // Never modify a shared quad asset: work on a named copy of it.
        engine::Mesh& copy = engine::World::Current().CreateAssetFor<engine::Mesh>(mf->Owner(), kGeneratedMeshName);
        copy.Vertices(mesh->Vertices());
        copy.Normals(mesh->Normals());
        copy.Triangles(mesh->Triangles());
        copy.Tangents(mesh->Tangents());
        mesh = &copy;
    }
    // One coordinate per vertex, in the order lower right, upper left, lower left, upper right.
    // The quad's vertices must follow the same order, or the picture is twisted across the cell.
    mesh->Uv({{upperRight.x, lowerLeft.y}, {lowerLeft.x, upperRight.y}, lowerLeft, upperRight});
    mf->mesh = mesh;
}

void RegisterNinesliceTypes() {
    RegisterNinesliceMeshRendererType();
    using N = NinesliceRenderer;
    using engine::Access;
    engine::ReflectComponent<N>("NinesliceRenderer")
        .Base<engine::Script>()
        .Field("lowerLeft", &N::lowerLeft)
        .Field("left", &N::left)
        .Field("upperLeft", &N::upperLeft)
        .Field("upper", &N::upper)
        .Field("upperRight", &N::upperRight)
        .Field("right", &N::right)
        .Field("lowerRight", &N::lowerRight)
        .Field("lower", &N::lower)
        .Field("center", &N::center)
        .Field("lowerLeftScale", &N::lowerLeftScale)
        .Field("upperRightScale", &N::upperRightScale)
        .Field("rebuildUV", &N::rebuildUV)
        .Field("lastScale", &N::lastScale_, Access::NonPublic)
        .Field("lastLLScale", &N::lastLLScale_, Access::NonPublic)
        .Field("lastURScale", &N::lastURScale_, Access::NonPublic)
        .Field("tx", &N::tx_, Access::NonPublic);
}

}  // namespace velmora
