/*
 * Turns a stored target, method name and argument into a by-name call on a live component.
 * Registration exposes the same record to the type registry, so its target, method and argument
 * can be filled in by field name.
 */
#include "engine/core/persistent_call.h"

#include "engine/base/log.h"
#include "engine/core/detail/by_name.h"
#include "engine/core/scene_object.h"

namespace engine {

void PersistentCall::Invoke() const {
    Component* c = target.Get();
    // A target that is gone or on its way out makes the call a silent no-op; a living target
    // without the method is logged as an error instead.
    if (!c || c->IsBeingDestroyed()) return;
    // Stays default-constructed for Argument::None; otherwise the one field that `argument`
    // selects is used.
    Value arg;
    switch (argument) {
        case Argument::None: break;
        case Argument::Int: arg = intArgument; break;
        case Argument::Float: arg = floatArgument; break;
        case Argument::String: arg = stringArgument; break;
        case Argument::Bool: arg = boolArgument; break;
    }
    if (detail::CallByName(*c, method, arg) == detail::CallResult::NoSuchMethod)
        Log::Error("'" + c->Owner().Name() + "' (" + c->GetType().Name() + ") has no operation " + method +
                   " to call");
}

void InvokeAll(const std::vector<PersistentCall>& calls) {
    // A call may change the list's owner: walk a copy.
    std::vector<PersistentCall> copy = calls;
    // Each target is looked up when its turn comes, so a call whose target an earlier call
    // destroyed is skipped.
    for (const PersistentCall& call : copy) call.Invoke();
}

void RegisterPersistentCallTypes() {
    ReflectEnum<PersistentCall::Argument>("PersistentCall.Argument")
        .Value("None", PersistentCall::Argument::None)
        .Value("Int", PersistentCall::Argument::Int)
        .Value("Float", PersistentCall::Argument::Float)
        .Value("String", PersistentCall::Argument::String)
        .Value("Bool", PersistentCall::Argument::Bool);
    Reflect<PersistentCall>("PersistentCall")
        .Field("target", &PersistentCall::target)
        .Field("method", &PersistentCall::method)
        .Field("argument", &PersistentCall::argument)
        .Field("intArgument", &PersistentCall::intArgument)
        .Field("floatArgument", &PersistentCall::floatArgument)
        .Field("stringArgument", &PersistentCall::stringArgument)
        .Field("boolArgument", &PersistentCall::boolArgument);
}

}  // namespace engine
