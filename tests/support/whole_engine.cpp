// The modules under test for every test executable above the engine: the whole engine.

#include "engine/assets/resources.h"
#include "engine/engine.h"
#include "engine/physics/physics_settings.h"
#include "support/engine_fixture.h"

namespace engine::testing {

void ModulesUnderTest::SetUp() {
    RegisterEngineTypes();
    InstallEngineServices();
    Physics::ResetSettings();
}

void ModulesUnderTest::TearDown() { Resources::UnloadAll(); }

}  // namespace engine::testing
