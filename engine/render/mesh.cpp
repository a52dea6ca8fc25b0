/*
 * Keeps a mesh's arrays consistent as they are replaced. Each setter checks the new data first and
 * moves it in only when it passes, so an exception leaves the mesh as it was. Indices are checked
 * against the vertices from both sides, which fixes the order of calls: to grow a mesh, set the
 * vertices before the triangles; to shrink it, replace the triangles first or call Clear.
 */
#include "engine/render/mesh.h"

#include "engine/base/errors.h"

namespace engine {

namespace {

// The first triangle entry outside [0, vertexCount), or -1.
long FirstBadIndex(const std::vector<int32_t>& triangles, size_t vertexCount) {
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertexCount) return static_cast<long>(i);
    return -1;
}

std::string BadIndexText(const std::string& mesh, const std::vector<int32_t>& triangles, long entry,
                         size_t vertexCount) {
    return "Mesh " + mesh + ": triangle index " + std::to_string(triangles[static_cast<size_t>(entry)]) +
           " (entry " + std::to_string(entry) + ") is outside the " + std::to_string(vertexCount) + " vertices";
}

}  // namespace

void Mesh::Vertices(std::vector<Vector3> value) {
    // The existing triangles must fit the new vertices: going from 4 vertices to 3 raises while
    // some triangle still uses index 3.
    if (long bad = FirstBadIndex(triangles_, value.size()); bad >= 0)
        throw InvalidOperation(BadIndexText(Name(), triangles_, bad, value.size()));
    vertices_ = std::move(value);
    RecalculateBounds();
}

void Mesh::Triangles(std::vector<int32_t> value) {
    if (value.size() % 3 != 0)
        throw InvalidOperation("Mesh " + Name() + ": " + std::to_string(value.size()) +
                               " triangle indices is not a multiple of 3");
    if (long bad = FirstBadIndex(value, vertices_.size()); bad >= 0)
        throw InvalidOperation(BadIndexText(Name(), value, bad, vertices_.size()));
    triangles_ = std::move(value);
}

void Mesh::Check(size_t count, const char* what) const {
    // An empty array passes because these attributes are optional. The count is compared with the
    // current vertices, so set the vertices first.
    if (count != 0 && count != vertices_.size())
        throw InvalidOperation("Mesh " + Name() + ": " + std::to_string(count) + " " + what + " for " +
                               std::to_string(vertices_.size()) + " vertices");
}

void Mesh::Uv(std::vector<Vector2> value) {
    Check(value.size(), "uv");
    uv_ = std::move(value);
}

void Mesh::Colors(std::vector<Color> value) {
    Check(value.size(), "colors");
    colors_ = std::move(value);
}

void Mesh::Normals(std::vector<Vector3> value) {
    Check(value.size(), "normals");
    normals_ = std::move(value);
}

void Mesh::Tangents(std::vector<Vector4> value) {
    Check(value.size(), "tangents");
    tangents_ = std::move(value);
}

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    uv_.clear();
    colors_.clear();
    normals_.clear();
    tangents_.clear();
    bounds = Bounds();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds = Bounds();
        return;
    }
    // Starts from a real vertex; starting from zero would stretch the box to the origin for a mesh
    // lying away from it.
    Vector3 min = vertices_[0], max = vertices_[0];
    for (const Vector3& v : vertices_) {
        min = Vector3::Min(min, v);
        max = Vector3::Max(max, v);
    }
    bounds.SetMinMax(min, max);
}

// Adds up face normals without normalising them first. A cross product's length is twice the
// triangle's area, so large faces weigh more in a shared vertex's normal. For a = (0,0,0), b =
// (0,1,0), c = (1,0,0) the face is (0,0,-1), towards a viewer on the negative z side. Indexing
// needs no check here because the setters keep every index in range.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size());
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        auto a = static_cast<size_t>(triangles_[t]), b = static_cast<size_t>(triangles_[t + 1]),
             c = static_cast<size_t>(triangles_[t + 2]);
        // Left-handed and clockwise: the face normal points at a viewer who sees a, b, c clockwise.
        Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (Vector3& n : sums) n = n.Normalized();
    normals_ = std::move(sums);
}

// Looks only at the per-vertex arrays, which can fall out of step when Vertices changes the count;
// the first mismatch found is the one reported.
std::string Mesh::Validate() const {
    const size_t n = vertices_.size();
    auto mismatch = [&](size_t count, const char* what) {
        return "Mesh " + Name() + ": " + std::to_string(count) + " " + what + " for " + std::to_string(n) +
               " vertices";
    };
    if (!uv_.empty() && uv_.size() != n) return mismatch(uv_.size(), "uv");
    if (!colors_.empty() && colors_.size() != n) return mismatch(colors_.size(), "colors");
    if (!normals_.empty() && normals_.size() != n) return mismatch(normals_.size(), "normals");
    if (!tangents_.empty() && tangents_.size() != n) return mismatch(tangents_.size(), "tangents");
    return "";
}

}  // namespace engine
