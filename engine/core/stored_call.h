#pragma once
// A call stored with scene data: an operation of a component, reached by name, with
// an optional argument (the rule of by-name messages). Buttons and other widgets hold
// lists of them, so that scenes wire their controls without code.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref_traits.h"

namespace engine {

struct StoredCall {
    enum class Argument : int32_t { None = 0, Int = 1, Float = 2, String = 3, Bool = 4 };

    Ref<Component> target;
    std::string method;
    Argument argument = Argument::None;
    int32_t intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    bool boolArgument = false;

    // Calls the operation; a missing target does nothing, a target without the
    // operation is reported on the log.
    void Invoke() const;
};

// Calls each in order.
void InvokeAll(const std::vector<StoredCall>& calls);

void RegisterStoredCallTypes();

}  // namespace engine
