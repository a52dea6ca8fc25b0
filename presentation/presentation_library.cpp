#include "presentation/presentation_library.h"

#include "presentation/animated_sprite_message.h"

namespace velmora {

void RegisterPresentationTypes() { RegisterAnimationMessageTypes(); }

}  // namespace velmora
