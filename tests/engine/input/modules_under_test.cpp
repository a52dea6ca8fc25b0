// The input tests stand on the input module and the core.

#include "engine/core/core_types.h"
#include "engine/input/input.h"
#include "support/engine_fixture.h"

namespace engine::testing {

void ModulesUnderTest::SetUp() {
    RegisterCoreTypes();
    RegisterInputTypes();
}

void ModulesUnderTest::TearDown() {}

}  // namespace engine::testing
