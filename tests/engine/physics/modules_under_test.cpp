// The physics tests stand on the physics module and the core.

#include "engine/core/core_types.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/rigid_body.h"
#include "support/engine_fixture.h"

namespace engine::testing {

void ModulesUnderTest::SetUp() {
    RegisterCoreTypes();
    RegisterPhysicsTypes();
    Physics::ResetSettings();
}

void ModulesUnderTest::TearDown() {}

}  // namespace engine::testing
