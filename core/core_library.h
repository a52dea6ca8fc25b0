#pragma once
// Registration of the core library's types with the type registry.

namespace velmora {

// The library root, base component, pooling, effects and annotation records.
void RegisterCoreLibraryTypes();

}  // namespace velmora
