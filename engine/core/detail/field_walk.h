#pragma once
// Walking reflected storage: the one place that knows how to visit every engine
// handle inside a value of any reflected type (copies re-point them; scene writing
// names them).

#include <functional>

#include "engine/reflect/registry.h"

namespace engine::detail {

// Calls `visit(storage, handleType)` for every handle inside the value at `storage`
// of type `type`: in fields (instance fields, bases included), array and list
// elements, map values and optional values. Shared references (pointers) are not
// entered: what they point to is shared, not owned.
void ForEachHandle(void* storage, const Type& type, const std::function<void(void*, const Type&)>& visit);

// Copies every instance field of `type` from `src` to `dst` (both of that type).
void CopyFields(void* dst, const void* src, const Type& type);

}  // namespace engine::detail
