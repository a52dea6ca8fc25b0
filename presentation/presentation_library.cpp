/*
 * Gathers the kit's separate registration functions into one call, so that startup code needs to
 * know only this entry point.
 */
#include "presentation/presentation_library.h"

#include "presentation/advanced_animated_uv.h"
#include "presentation/animate_material.h"
#include "presentation/animated_sprite.h"
#include "presentation/animated_sprite_message.h"
#include "presentation/animated_tiled_sprite.h"
#include "presentation/animated_uv.h"
#include "presentation/color_cycler.h"
#include "presentation/collider_message_relay.h"
#include "presentation/lifecycle_message_relay.h"
#include "presentation/mouse_message_relay.h"
#include "presentation/navigation_agent_events.h"
#include "presentation/nineslice_renderer.h"
#include "presentation/sprite_sheet.h"
#include "presentation/sprite_sheet_grid.h"
#include "presentation/touch_projector.h"
#include "presentation/what_is_the_mouse_hitting.h"

namespace velmora {

// A type is registered only if its function is called from here, so a new component needs both its
// include above and a line in this list.
void RegisterPresentationTypes() {
    RegisterAnimationMessageTypes();
    // Also covers the animation description and its enumerations, not just the sheet component.
    RegisterSpriteSheetTypes();
    RegisterSpriteSheetGridTypes();
    RegisterAnimatedSpriteTypes();
    RegisterMouseMessageRelayTypes();
    RegisterTouchProjectorTypes();
    RegisterColliderMessageRelayTypes();
    RegisterLifecycleMessageRelayTypes();
    RegisterWhatIsTheMouseHittingTypes();
    // Covers the mesh-based nine-slice component as well, which therefore has no line of its own.
    RegisterNinesliceTypes();
    RegisterAnimatedTiledSpriteTypes();
    RegisterAnimatedUVTypes();
    RegisterAdvancedAnimatedUVTypes();
    RegisterAnimateMaterialTypes();
    RegisterColorCyclerTypes();
    RegisterNavigationAgentEventsTypes();
}

}  // namespace velmora
