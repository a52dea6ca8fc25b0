#include "engine/render/sprite_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {

void SpriteRenderer::WorldCorners(Vector3 (&corners)[4]) const {
    const Transform& t = GetTransform();
    const Sprite* s = sprite.Get();
    if (!s) {
        for (auto& c : corners) c = t.Position();
        return;
    }
    Vector2 size = s->WorldSize();
    float left = -s->pivot.x * size.x, bottom = -s->pivot.y * size.y;
    float right = left + size.x, top = bottom + size.y;
    if (flipX) std::swap(left, right), left = -left, right = -right;
    if (flipY) std::swap(bottom, top), bottom = -bottom, top = -top;
    corners[0] = t.TransformPoint({left, bottom, 0});
    corners[1] = t.TransformPoint({right, bottom, 0});
    corners[2] = t.TransformPoint({right, top, 0});
    corners[3] = t.TransformPoint({left, top, 0});
}

Bounds SpriteRenderer::WorldBounds() const {
    Vector3 corners[4];
    WorldCorners(corners);
    Bounds b(corners[0], Vector3());
    for (const Vector3& c : corners) b.Encapsulate(c);
    return b;
}

void SpriteRenderer::Draw(DrawContext& context) const {
    const Sprite* s = sprite.Get();
    if (!s) return;
    const Texture* texture = s->texture.Get();
    Vector3 corners[4];
    WorldCorners(corners);
    Color tint = color;
    if (const Material* m = DrawnMaterial(); m && m->HasColor("_Color")) tint = tint * m->MainColor();
    DrawItem item;
    item.texture = texture;
    float w = texture ? static_cast<float>(texture->Width()) : 1.0f;
    float h = texture ? static_cast<float>(texture->Height()) : 1.0f;
    float u0 = s->rect.x / w, v0 = s->rect.y / h;
    float u1 = (s->rect.x + s->rect.width) / w, v1 = (s->rect.y + s->rect.height) / h;
    // The corners were flipped in space, so the texture corners stay in place.
    Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    if (flipX) std::swap(uvs[0], uvs[1]), std::swap(uvs[2], uvs[3]);
    if (flipY) std::swap(uvs[0], uvs[3]), std::swap(uvs[1], uvs[2]);
    for (int i = 0; i < 4; ++i) item.vertices.push_back({corners[i], tint, uvs[i]});
    item.indices = {0, 1, 2, 0, 2, 3};
    const Material* m = DrawnMaterial();
    item.renderQueue = m ? m->RenderQueue() : Material::kGeometryQueue;
    item.material = m;
    item.sortingOrder = sortingOrder;
    item.sortPoint = GetTransform().Position();
    context.Submit(std::move(item));
}

}  // namespace engine
