#include "engine/core/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_system.h"

namespace engine {

void RegisterWidgetTypes() {
    RegisterWidgetSystemTypes();
    ReflectEnum<HorizontalOverflow>("HorizontalOverflow")
        .Value("Wrap", HorizontalOverflow::Wrap)
        .Value("Overflow", HorizontalOverflow::Overflow);
    ReflectEnum<VerticalOverflow>("VerticalOverflow")
        .Value("Truncate", VerticalOverflow::Truncate)
        .Value("Overflow", VerticalOverflow::Overflow);
    ReflectComponent<Text>("Text")
        .Base<DrawnWidget>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow);
    RegisterImageType();
}

}  // namespace engine
