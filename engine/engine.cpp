#include "engine/engine.h"

#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core_types.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/widgets/text.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterCoreTypes();
    RegisterRenderTypes();
    RegisterWidgetTypes();
    RegisterPhysicsTypes();
    RegisterAudioTypes();
    RegisterInputTypes();
    RegisterAssetTypes();
}

void InstallEngineServices() { Resources::InstallSceneResolver(); }

}  // namespace engine
