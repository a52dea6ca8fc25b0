#pragma once
// Every type the program knows, registered before a run: the engine's (with its services),
// then the game's and the front end's, the demos' and the developer overlay's. A window
// shows its loading screen between the two. The scene-file fuzz target registers the same
// set, so that it reads the shipped scenes as the program does.

namespace cricket {

// Empties the type registry, then registers the engine's types with its services: all a
// loading screen needs.
void RegisterLoadingScreenTypes();
// Registers the rest: the game's, the front end's, the demos' and the developer overlay's.
void RegisterGameAndDemoTypes();
// Both: every type the program knows, in an empty registry.
void RegisterProgramTypes();

}  // namespace cricket
