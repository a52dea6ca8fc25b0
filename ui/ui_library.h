#pragma once
// Registration of the interface kit's types with the type registry.

namespace velmora {

void RegisterUiTypes();

}  // namespace velmora
