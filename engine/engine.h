#pragma once
// The engine's top: what a program (the game, a test, a tool) calls to use the whole
// engine, and the one place that knows every module.

#include "engine/render/graphics.h"

namespace engine {

class InputSystem;
class World;

// Registers every engine type with the type registry (after Registry::Reset).
void RegisterEngineTypes();
// Connects the modules that meet only here: scene files name their assets through the
// resources ({"asset": "resources/rules.txt"}).
void InstallEngineServices();

// The subsystems a program talks to after attaching them.
struct EngineSubsystems {
    InputSystem& input;
    Graphics& graphics;
};

// Attaches the engine's subsystems to `world` in the frame's order, so that within each
// phase they run in this order: input first (the snapshot), the advert overlay (which may
// take the pointer from everything after it), drawing (which sets the screen size), the
// GUI pass, the widgets (which leave the presses the GUI takes), sound and the simulation.
// Input sources are added to the answered input system afterwards. A headless world
// makes no sound: the silent driver keeps it quiet and the same from run to run (an
// explicit SDL_AUDIODRIVER still wins).
EngineSubsystems AttachEngineSubsystems(World& world, BackendKind kind, GraphicsOptions drawing = {});

}  // namespace engine
