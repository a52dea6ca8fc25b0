/*
 * Registers the types of the library and of the match through one entry point, which calls one
 * registration function per area in a fixed order. It holds no state and no conditions of its own;
 * what gets registered is decided inside the functions it calls.
 */
#include "game/game_types.h"

#include "components/components_library.h"
#include "core/core_library.h"
#include "game/animator_motion.h"
#include "game/ball_camera.h"
#include "game/ball_force.h"
#include "game/ball_shadow.h"
#include "game/ball_trail.h"
#include "game/batter_panel.h"
#include "game/batting_controls.h"
#include "game/career_record.h"
#include "game/controls_page.h"
#include "game/field_meshes.h"
#include "game/game_manager.h"
#include "game/match_audio.h"
#include "game/match_setup.h"
#include "game/nets_controller.h"
#include "game/options_screen.h"
#include "game/shot_events.h"
#include "game/stadium_scripts.h"
#include "game/swing_strip.h"
#include "game/team_data.h"
#include "presentation/presentation_library.h"
#include "ui/ui_library.h"

namespace cricket {

void RegisterGameTypes() {
    // The four library groups come first, since the game's types stand on them.
    velmora::RegisterCoreLibraryTypes();
    velmora::RegisterPresentationTypes();
    velmora::RegisterComponentTypes();
    velmora::RegisterUiTypes();
    // From here on the game's own areas follow; a new area with registered types needs its call
    // added to this list.
    RegisterTeamTypes();
    RegisterDeliveryTypes();
    RegisterBatterPanelType();
    RegisterCareerRecordTypes();
    RegisterGameManagerTypes();
    RegisterFieldMeshTypes();
    RegisterMatchSetupTypes();
    RegisterMatchAudioTypes();
    RegisterStadiumScriptTypes();
    RegisterBattingControlsTypes();
    RegisterShotEventsTypes();
    RegisterAnimatorMotionTypes();
    RegisterBallCameraTypes();
    RegisterBallShadowTypes();
    RegisterBallTrailTypes();
    RegisterSwingStripType();
    RegisterNetsControllerType();
    RegisterOptionsScreenType();
    RegisterControlsPageType();
}

}  // namespace cricket
