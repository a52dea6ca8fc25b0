#pragma once
// The base of the program's own components: a switchable component that can run routines and
// have its registered operations called later, repeatedly, by name.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

class Script : public SwitchableComponent {
public:
    // Starts `routine` on this component: it runs at once up to its first wait.
    // Refused (with an error, answering an empty handle) while the scene object is
    // inactive or the component is being destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls the registered operation `method` of this component after `delay` game
    // seconds (with `arg`, or none). Stops when the component is destroyed.
    void CallLater(std::string_view method, float delay, const Value& arg = {});
    // Calls `method` after `delay`, then every `period` game seconds.
    void CallRepeating(std::string_view method, float delay, float period);
    // Cancels the pending calls of `method` (all pending calls when empty).
    void CancelCalls(std::string_view method = {});
    // True when a call of `method` (any call when empty) is pending.
    bool IsCallPending(std::string_view method = {}) const;
};

}  // namespace engine
