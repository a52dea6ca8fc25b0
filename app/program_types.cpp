/*
 * Fills the type registry in two stages, the engine's types and then the program's own.
 */
#include "app/program_types.h"

#include "app/dev_overlay.h"
#include "demos/demo_components.h"
#include "demos/gallery_demo.h"
#include "demos/kit_demo.h"
#include "demos/physics_demo.h"
#include "demos/season_demo.h"
#include "demos/showcase.h"
#include "engine/engine.h"
#include "engine/reflect/registry.h"
#include "frontend/frontend_types.h"
#include "game/game_types.h"

namespace cricket {

// Must come before RegisterGameAndDemoTypes: the reset drops whatever was registered earlier.
void RegisterLoadingScreenTypes() {
    engine::Registry::Reset();
    engine::RegisterEngineTypes();
    engine::InstallEngineServices();
}

// Only adds to the registry, without a reset, so the engine's types from the first stage remain.
void RegisterGameAndDemoTypes() {
    RegisterGameTypes();
    RegisterFrontendTypes();
    demo::RegisterDemoTypes();
    demo::RegisterSeasonDemoTypes();
    demo::RegisterShowcaseTypes();
    demo::RegisterPhysicsDemoTypes();
    demo::RegisterKitDemoTypes();
    demo::RegisterGalleryDemoTypes();
    demo::RegisterDevOverlayTypes();
}

void RegisterProgramTypes() {
    RegisterLoadingScreenTypes();
    RegisterGameAndDemoTypes();
}

}  // namespace cricket
