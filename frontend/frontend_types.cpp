/*
 * Registers the front end's types in one call, then installs the match context.
 */
#include "frontend/frontend_types.h"

#include "frontend/ads_controller.h"
#include "frontend/frontend_context.h"
#include "frontend/main_menu_script.h"
#include "frontend/records_screen.h"
#include "frontend/team_panel.h"
#include "frontend/tournament_manager.h"

namespace cricket {

void RegisterFrontendTypes() {
    RegisterTournamentTypes();
    RegisterAdsTypes();
    RegisterMainMenuTypes();
    RegisterTeamPanelTypes();
    RegisterRecordsScreenTypes();
    // Static, so the address given to Use stays valid after this function returns.
    static FrontendContext context;
    MatchContext::Use(&context);
}

}  // namespace cricket
