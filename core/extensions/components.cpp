/*
 * Names types out of line, keeping the registry header out of components.h.
 */
#include "core/extensions/components.h"

#include "engine/reflect/registry.h"

namespace velmora::UtilityExtensions::detail {

std::string TypeNameOf(const engine::Type& type) { return type.Name(); }

}  // namespace velmora::UtilityExtensions::detail
