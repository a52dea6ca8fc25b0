#pragma once
// Every type the program knows, registered once before a run: the engine's (with its
// services), the game's and the front end's, the demos' and the developer overlay's. The
// scene-file fuzz target registers the same set, so that it reads the shipped scenes as the
// program does.

namespace cricket {

// Empties the type registry, then registers every type the program knows.
void RegisterProgramTypes();

}  // namespace cricket
