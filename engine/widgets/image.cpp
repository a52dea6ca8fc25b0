#include "engine/widgets/image.h"

#include "engine/core/game_object.h"

namespace engine {

void RegisterImageType() {
    ReflectComponent<Image>("Image")
        .Base<Behaviour>()
        .Field("sprite", &Image::sprite)
        .Field("color", &Image::color);
}

}  // namespace engine
