#pragma once
// The engine's top: what a program (the game, a test, a tool) calls to use the whole
// engine, and the one place that knows every module.

namespace engine {

// Registers every engine type with the type registry (after Registry::Reset).
void RegisterEngineTypes();
// Connects the modules that meet only here: scene files name their assets through the
// resources ({"asset": "resources/rules.txt"}).
void InstallEngineServices();

}  // namespace engine
