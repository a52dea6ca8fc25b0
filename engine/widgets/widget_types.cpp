#include "engine/core/game_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace engine {

void RegisterWidgetTypes() {
    ReflectComponent<Text>("Text")
        .Base<Behaviour>()
        .Field("text", &Text::text)
        .Field("color", &Text::color)
        .Field("fontSize", &Text::fontSize);
    RegisterImageType();
}

}  // namespace engine
