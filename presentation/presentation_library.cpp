#include "presentation/presentation_library.h"

#include "presentation/animated_sprite.h"
#include "presentation/animated_sprite_message.h"
#include "presentation/sprite_sheet.h"

namespace velmora {

void RegisterPresentationTypes() {
    RegisterAnimationMessageTypes();
    RegisterSpriteSheetTypes();
    RegisterAnimatedSpriteTypes();
}

}  // namespace velmora
