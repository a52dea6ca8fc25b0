#pragma once
// Registration of the presentation kit's types with the type registry.

namespace velmora {

void RegisterPresentationTypes();

}  // namespace velmora
