#include "engine/render/sprite_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {

namespace {

// The sprite's corners in its own plane (x right, y up), after the pivot and flipping.
bool LocalCorners(const Sprite* s, bool flipX, bool flipY, Vector2 (&corners)[4]) {
    if (!s) return false;
    Vector2 size = s->WorldSize();
    float left = -s->pivot.x * size.x, bottom = -s->pivot.y * size.y;
    float right = left + size.x, top = bottom + size.y;
    if (flipX) std::swap(left, right), left = -left, right = -right;
    if (flipY) std::swap(bottom, top), bottom = -bottom, top = -top;
    corners[0] = {left, bottom};
    corners[1] = {right, bottom};
    corners[2] = {right, top};
    corners[3] = {left, top};
    return true;
}

// The transform's matrix, built once for the four corners (TransformPoint would build it
// for each). An object at the root that is not turned, as most sprites are, is only moved
// and scaled: its matrix is the same one, element for element, without the rotation's sums.
Matrix4 ToWorld(const Transform& t) {
    if (t.Parent() || t.LocalRotation() != Quaternion::Identity()) return t.LocalToWorldMatrix();
    const Vector3 at = t.LocalPosition(), scale = t.LocalScale();
    Matrix4 m;
    for (int column = 0; column < 3; ++column) {
        const float s = column == 0 ? scale.x : column == 1 ? scale.y : scale.z;
        for (int row = 0; row < 3; ++row) m.m[column * 4 + row] = (row == column ? 1.0f : 0.0f) * s;
    }
    m.m[12] = at.x, m.m[13] = at.y, m.m[14] = at.z;
    return m;
}

}  // namespace

void SpriteRenderer::WorldCorners(Vector3 (&corners)[4]) const {
    const Transform& t = GetTransform();
    Vector2 local[4];
    if (!LocalCorners(sprite.Get(), flipX, flipY, local)) {
        for (auto& c : corners) c = t.Position();
        return;
    }
    const Matrix4 toWorld = ToWorld(t);
    for (int i = 0; i < 4; ++i) corners[i] = toWorld.MultiplyPointAffine({local[i].x, local[i].y, 0});
}

void SpriteRenderer::DrawnCorners(const Camera& camera, Vector3 (&corners)[4]) const {
    if (facing == SpriteFacing::Transform) {
        WorldCorners(corners);
        return;
    }
    const Transform& view = camera.GetTransform();
    Vector3 right = view.Right(), up = view.Up();
    if (facing == SpriteFacing::Upright) {
        right = Vector3(right.x, 0.0f, right.z);
        up = Vector3::Up();
    }
    Vector2 local[4];
    if (facing == SpriteFacing::Transform || right.Magnitude() < 1e-4f ||
        !LocalCorners(sprite.Get(), flipX, flipY, local)) {
        WorldCorners(corners);
        return;
    }
    right = right.Normalized();
    const Transform& t = GetTransform();
    const Vector3 scale = t.WorldScale(), at = t.Position();
    for (int i = 0; i < 4; ++i) corners[i] = at + right * (local[i].x * scale.x) + up * (local[i].y * scale.y);
}

Bounds SpriteRenderer::WorldBounds() const {
    Vector3 corners[4];
    WorldCorners(corners);
    // Starts as a zero-size box on a real corner, so the world origin is not drawn into the
    // bounds.
    Bounds b(corners[0], Vector3());
    for (const Vector3& c : corners) b.Encapsulate(c);
    return b;
}

void SpriteRenderer::Draw(DrawContext& context) const {
    const Sprite* s = sprite.Get();
    if (!s) return;
    const Texture* texture = s->texture.Get();
    Vector3 corners[4];
    DrawnCorners(context.CurrentCamera(), corners);
    const Material* m = DrawnMaterial();
    Color tint = color;
    if (m && m->HasColor("_Color")) tint = tint * m->MainColor();
    float w = texture ? static_cast<float>(texture->Width()) : 1.0f;
    float h = texture ? static_cast<float>(texture->Height()) : 1.0f;
    float u0 = s->rect.x / w, v0 = s->rect.y / h;
    float u1 = (s->rect.x + s->rect.width) / w, v1 = (s->rect.y + s->rect.height) / h;
    // The corners were flipped in space, so the texture corners stay in place.
    Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    if (flipX) std::swap(uvs[0], uvs[1]), std::swap(uvs[2], uvs[3]);
    if (flipY) std::swap(uvs[0], uvs[3]), std::swap(uvs[1], uvs[2]);
    // Filled in place: the context keeps the item's room from frame to frame.
    DrawItem& item = context.Add();
    item.texture = texture;
    for (int i = 0; i < 4; ++i) item.vertices.push_back({corners[i], tint, uvs[i]});
    item.indices.insert(item.indices.end(), {0, 1, 2, 0, 2, 3});
    item.renderQueue = m ? m->RenderQueue() : Material::kGeometryQueue;
    item.material = m;
    item.sortingOrder = sortingOrder;
    item.sortPoint = GetTransform().Position();
}

}  // namespace engine
