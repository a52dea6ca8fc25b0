#include "engine/widgets/image.h"

#include "engine/core/game_object.h"

namespace engine {

void RegisterImageType() {
    ReflectComponent<Image>("Image").Base<Graphic>().Field("sprite", &Image::sprite);
    ReflectComponent<RawImage>("RawImage")
        .Base<Graphic>()
        .Field("texture", &RawImage::texture)
        .Field("uvRect", &RawImage::uvRect);
}

}  // namespace engine
