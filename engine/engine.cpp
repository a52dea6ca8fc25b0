/*
 * Gives a program three start-up calls: one registers the types of seven modules, one installs the
 * resources' scene resolver, and one attaches the subsystems to a world, which owns them and runs
 * their hooks in the order of attachment.
 */
#include "engine/engine.h"

#include <cstdlib>

#include "engine/adverts/advert_overlay.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/core_types.h"
#include "engine/core/world.h"
#include "engine/gui/gui_system.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_system.h"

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

EngineSubsystems AttachEngineSubsystems(World& world, BackendKind kind, GraphicsOptions drawing) {
    auto& input = world.AddSubsystem<InputSystem>();
    world.AddSubsystem<AdvertOverlay>();
    auto& graphics = world.AddSubsystem<Graphics>(kind, std::move(drawing));
    world.AddSubsystem<GuiSystem>();
    world.AddSubsystem<WidgetSystem>();
    // Set before the audio system is made, so that SDL finds it when audio opens. The graphics are
    // asked for their kind because a world that already had them ignores `kind`.
    if (graphics.Kind() == BackendKind::Headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    world.AddSubsystem<AudioSystem>();
    world.AddSubsystem<PhysicsSystem>();
    return {input, graphics};
}

}  // namespace engine
