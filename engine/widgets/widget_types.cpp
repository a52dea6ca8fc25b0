#include "engine/core/game_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_system.h"

namespace engine {

void RegisterWidgetTypes() {
    RegisterWidgetSystemTypes();
    ReflectEnum<Text::Alignment>("Text.Alignment")
        .Value("Left", Text::Alignment::Left)
        .Value("Center", Text::Alignment::Center)
        .Value("Right", Text::Alignment::Right);
    ReflectComponent<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("bold", &Text::bold)
        .Field("alignment", &Text::alignment);
    RegisterImageType();
}

}  // namespace engine
