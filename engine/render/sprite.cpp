#include "engine/render/sprite.h"

#include "engine/reflect/registry.h"

namespace engine {

void RegisterSpriteType() {
    Reflect<Sprite>("Sprite")
        .Base<Object>()
        .Field("rect", &Sprite::rect)
        .Field("pivot", &Sprite::pivot)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

}  // namespace engine
