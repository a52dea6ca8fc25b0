/*
 * Turns a mesh and a material into one self-contained draw item. Drawing looks up the sibling
 * filter's mesh afresh, checks it, then bakes the transform, tint and texture placement into a new
 * vertex list, so the submitted item holds world-space positions and the mesh itself stays
 * unchanged. The world box supplies the item's sort point.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

namespace engine {

const Mesh* MeshRenderer::DrawnMesh() const {
    const MeshFilter* filter = Owner().GetComponent<MeshFilter>();
    return filter ? filter->mesh.Get() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform& t = GetTransform();
    const Mesh* mesh = DrawnMesh();
    if (!mesh) return Bounds(t.Position(), Vector3());
    // A rotation can make any corner the outermost, so all eight are transformed. Bits 0, 1 and 2
    // of i pick max over min for x, y and z: i = 5 gives (max.x, min.y, max.z). Corner 0 seeds the
    // box, which keeps the world origin out of it.
    Vector3 min = mesh->bounds.Min(), max = mesh->bounds.Max();
    Bounds box(t.TransformPoint(min), Vector3());
    for (int i = 1; i < 8; ++i)
        box.Encapsulate(t.TransformPoint({i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z}));
    return box;
}

void MeshRenderer::Draw(DrawContext& context) const {
    const Mesh* mesh = DrawnMesh();
    if (!mesh || mesh->Triangles().empty()) return;
    // Must precede the vertex loop, which indexes colours and uv by vertex after testing only that
    // they are not empty.
    if (std::string problem = mesh->Validate(); !problem.empty()) {
        if (reported_ != mesh->InstanceId()) {
            reported_ = mesh->InstanceId();
            Log::Error("MeshRenderer on " + Owner().Name() + " draws nothing: " + problem);
        }
        return;
    }
    const Material* material = DrawnMaterial();
    Color tint = material && material->HasColor("_Color") ? material->MainColor() : Color::White();
    Vector2 offset = material ? material->GetTextureOffset("_MainTex") : Vector2(0.0f, 0.0f);
    Vector2 scale = material ? material->GetTextureScale("_MainTex") : Vector2(1.0f, 1.0f);

    const Transform& t = GetTransform();
    const Matrix4 toWorld = t.LocalToWorldMatrix();
    const auto& vertices = mesh->Vertices();
    const auto& uv = mesh->Uv();
    const auto& colors = mesh->Colors();
    DrawItem item;
    item.texture = material ? material->MainTexture() : nullptr;
    item.vertices.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        DrawVertex v;
        v.position = toWorld.MultiplyPointAffine(vertices[i]);
        v.color = (colors.empty() ? Color::White() : colors[i]) * tint;
        // With scale 2 and offset 0.25, a coordinate of 0.5 becomes 1.25.
        if (!uv.empty()) v.uv = Vector2(uv[i].x * scale.x + offset.x, uv[i].y * scale.y + offset.y);
        item.vertices.push_back(v);
    }
    item.indices = mesh->Triangles();
    item.renderQueue = material ? material->RenderQueue() : Material::kGeometryQueue;
    item.sortingOrder = sortingOrder;
    item.sortPoint = WorldBounds().center;
    context.Submit(std::move(item));
}

}  // namespace engine
