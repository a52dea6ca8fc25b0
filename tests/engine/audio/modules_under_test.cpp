// The sound tests stand on the audio module and the core.

#include "engine/audio/audio_source.h"
#include "engine/core/core_types.h"
#include "support/engine_fixture.h"

namespace engine::testing {

void ModulesUnderTest::SetUp() {
    RegisterCoreTypes();
    RegisterAudioTypes();
}

void ModulesUnderTest::TearDown() {}

}  // namespace engine::testing
