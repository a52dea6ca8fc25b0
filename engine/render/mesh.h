#pragma once
// Meshes: triangles over a vertex array with optional per-vertex texture coordinates,
// colours and normals, in the mesh's own (local) space. An asset: owned by the world
// (World::CreateAsset<Mesh>()) or the resources, never by a scene object.
//
// Consistency rules, checked when data is set (InvalidOperation naming the mesh):
// triangle indices come in threes and lie in [0, vertex count); uv, colours, normals and
// tangents are empty or hold one entry per vertex. Setting vertices of a new count while the
// other arrays still hold the old one is allowed (set them next); Validate() reports
// such a mesh, and renderers draw nothing for it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

class Mesh : public Object {
public:
    explicit Mesh(std::string name = "Mesh") : Object(std::move(name)) {}

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    // Replaces the vertices and recalculates `bounds`; raises InvalidOperation (mesh
    // unchanged) when the triangles refer to a vertex beyond the new count.
    void Vertices(std::vector<Vector3> value);
    int VertexCount() const { return static_cast<int>(vertices_.size()); }

    // Three vertex indices per triangle, clockwise seen from the front (left-handed).
    const std::vector<int32_t>& Triangles() const { return triangles_; }
    // Raises InvalidOperation (mesh unchanged) for a count not divisible by three or an
    // index outside [0, VertexCount()).
    void Triangles(std::vector<int32_t> value);

    // Texture coordinates, (0, 0) the texture's lower-left corner.
    const std::vector<Vector2>& Uv() const { return uv_; }
    void Uv(std::vector<Vector2> value);
    const std::vector<Color>& Colors() const { return colors_; }
    void Colors(std::vector<Color> value);
    const std::vector<Vector3>& Normals() const { return normals_; }
    void Normals(std::vector<Vector3> value);
    // Per-vertex tangents: xyz the direction, w the sign of the bitangent (±1).
    const std::vector<Vector4>& Tangents() const { return tangents_; }
    void Tangents(std::vector<Vector4> value);

    // Empties every array and resets `bounds`.
    void Clear();
    // Sets `bounds` to the box around the vertices (an empty box at the origin without any).
    void RecalculateBounds();
    // Sets each normal to the normalised sum of the faces' normals around the vertex.
    void RecalculateNormals();
    // "" for a consistent mesh, else what is wrong, naming the mesh.
    std::string Validate() const;

    // The local box around the vertices; kept up to date by Vertices() and RecalculateBounds().
    Bounds bounds;
    // Made by a component at run time for its own use: kept out of scene listings and
    // saves, not edited by tools, and never released as an unreferenced asset.
    bool transient = false;

private:
    void Check(size_t count, const char* what) const;

    std::vector<Vector3> vertices_;
    std::vector<int32_t> triangles_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
};

// Registers the mesh, text mesh, debug line and animator types (part of RegisterRenderTypes).
void RegisterMeshTypes();

}  // namespace engine
