/*
 * Makes sprite assets in the current world, with defaults in place of an empty area or a scale
 * that is not positive, and registers their fields.
 */
#include "engine/render/sprite.h"

#include "engine/core/world.h"
#include "engine/reflect/registry.h"

namespace engine {

Sprite& Sprite::Create(Texture& texture, Rect area, Vector2 pivot, float pixelsPerUnit, const SceneObject* user) {
    World& world = World::Current();
    Sprite& s = user ? world.CreateAssetFor<Sprite>(*user, texture.Name()) : world.CreateAsset<Sprite>(texture.Name());
    s.texture = &texture;
    // Both sides must be positive: an area 16 wide and 0 high also gives the whole texture.
    s.rect = area.width > 0 && area.height > 0
                 ? area
                 : Rect(0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height()));
    s.pivot = pivot;
    s.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return s;
}

Vector2 Sprite::WorldSize() const {
    // Checked again, as the public field may have changed since Create.
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return {rect.width / ppu, rect.height / ppu};
}

void RegisterSpriteType() {
    Reflect<Texture>("Texture").Base<Object>();
    Reflect<Sprite>("Sprite")
        .Base<Object>()
        .Field("texture", &Sprite::texture)
        .Field("rect", &Sprite::rect)
        .Field("pivot", &Sprite::pivot)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

}  // namespace engine
