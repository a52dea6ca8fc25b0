// The sound tests stand on the audio module, the core and (for clips by path) the resources.

#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core_types.h"
#include "engine/render/particle_system.h"
#include "support/engine_fixture.h"

namespace engine::testing {

void ModulesUnderTest::SetUp() {
    RegisterCoreTypes();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterAssetTypes();
    Resources::InstallSceneResolver();
}

void ModulesUnderTest::TearDown() {
    Resources::UnloadAll();
}

}  // namespace engine::testing
