#include "engine/core/game_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_system.h"

namespace engine {

void RegisterWidgetTypes() {
    RegisterWidgetSystemTypes();
    ReflectComponent<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment);
    RegisterImageType();
}

}  // namespace engine
