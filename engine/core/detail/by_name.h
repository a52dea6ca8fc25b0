#pragma once
// Calling a component's registered operation by name with an optional argument:
// the one rule shared by messages and delayed calls.

#include <string_view>

#include "engine/reflect/value.h"

namespace engine {
class Component;
namespace detail {

enum class CallResult { Called, NoSuchMethod, Failed };

// Calls `method` on `c`. Overload choice: with no argument, an operation without
// parameters; with one, an operation with one parameter the argument converts to,
// else one without parameters (the argument is dropped). Errors raised by the
// operation are caught and logged (Failed).
CallResult CallByName(Component& c, std::string_view method, const Value& arg);

// True when the runtime type of `c` registered an operation named `method`.
bool HasMethod(const Component& c, std::string_view method);

}  // namespace detail
}  // namespace engine
