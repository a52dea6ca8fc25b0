#pragma once
// Registration of the engine's own types (maths values, objects, components,
// transforms) with the type registry. Call once at start-up, and again after
// Registry::Reset().

namespace engine {

void RegisterCoreTypes();

}  // namespace engine
