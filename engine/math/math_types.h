#pragma once
// Registration of the maths value types with the type registry.

namespace engine {

void RegisterMathTypes();

}  // namespace engine
