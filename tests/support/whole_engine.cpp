// The modules under test for every test executable above the engine: the whole engine.

#include "engine/adverts/advert_services.h"
#include "engine/assets/resources.h"
#include "engine/engine.h"
#include "engine/physics/physics_settings.h"
#include "engine/widgets/text.h"
#include "support/class_wide_state.h"
#include "support/engine_fixture.h"

namespace engine::testing {

void ModulesUnderTest::SetUp() {
    RegisterEngineTypes();
    InstallEngineServices();
    Physics::ResetSettings();
}

void ModulesUnderTest::TearDown() { Resources::UnloadAll(); }

// Every test starts with the advert stand-ins afresh, texts at their own size and nothing
// loaded: the loaded assets are shared by every run in the process, and what a run changes
// in them (the kit colours a match puts on its materials) or put in their place (the
// stand-ins for damaged files) would show in the next run's pictures.
const bool upperLayersReset = ClassWideState::Add([] {
    AdvertServices::SetPresenter(nullptr);  // a test's own presenter is gone by now
    AdvertServices::Reset();
    Text::SetGlobalScale(1.0f);
    Resources::UnloadAll();
});

}  // namespace engine::testing
