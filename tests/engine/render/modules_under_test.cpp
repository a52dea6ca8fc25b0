// The drawing tests stand on the render module and the core.

#include "engine/core/core_types.h"
#include "engine/render/particle_system.h"
#include "support/engine_fixture.h"

namespace engine::testing {

void ModulesUnderTest::SetUp() {
    RegisterCoreTypes();
    RegisterRenderTypes();
}

void ModulesUnderTest::TearDown() {}

}  // namespace engine::testing
