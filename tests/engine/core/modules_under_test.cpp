// The core's tests stand on the core alone.

#include "engine/core/core_types.h"
#include "support/engine_fixture.h"

namespace engine::testing {

void ModulesUnderTest::SetUp() {
    RegisterCoreTypes();
}

void ModulesUnderTest::TearDown() {}

}  // namespace engine::testing
