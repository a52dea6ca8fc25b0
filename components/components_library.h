#pragma once
// Registration of the scene behaviour components with the type registry.

namespace velmora {

void RegisterComponentTypes();

}  // namespace velmora
