// The GUI tests stand on the GUI pass, drawing, input and the core.

#include "engine/core/core_types.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "support/engine_fixture.h"

namespace engine::testing {

void ModulesUnderTest::SetUp() {
    RegisterCoreTypes();
    RegisterRenderTypes();
    RegisterInputTypes();
}

void ModulesUnderTest::TearDown() {}

}  // namespace engine::testing
