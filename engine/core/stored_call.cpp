/*
 * Runs component operations that are stored as data and describes their fields to reflection.
 * InvokeAll hands a list to Invoke one call at a time; Invoke resolves the target, packs the
 * single field chosen by `argument` into a Value and dispatches by method name.
 */
#include "engine/core/stored_call.h"

#include "engine/base/log.h"
#include "engine/core/detail/by_name.h"
#include "engine/core/scene_object.h"

namespace engine {

void StoredCall::Invoke() const {
    Component* c = target.Get();
    // A target already marked for destruction is skipped as quietly as a missing one; neither
    // reaches the log.
    if (!c || c->IsBeingDestroyed()) return;
    // Stays default-constructed for Argument::None; the argument fields that are not selected are
    // ignored.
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

void InvokeAll(const std::vector<StoredCall>& calls) {
    // A call may change the list's owner: walk a copy.
    std::vector<StoredCall> copy = calls;
    // Each target is resolved when its turn comes, so a component that an earlier call marked for
    // destruction is skipped.
    for (const StoredCall& call : copy) call.Invoke();
}

void RegisterStoredCallTypes() {
    ReflectEnum<StoredCall::Argument>("StoredCall.Argument")
        .Value("None", StoredCall::Argument::None)
        .Value("Int", StoredCall::Argument::Int)
        .Value("Float", StoredCall::Argument::Float)
        .Value("String", StoredCall::Argument::String)
        .Value("Bool", StoredCall::Argument::Bool);
    Reflect<StoredCall>("StoredCall")
        .Field("target", &StoredCall::target)
        .Field("method", &StoredCall::method)
        .Field("argument", &StoredCall::argument)
        .Field("intArgument", &StoredCall::intArgument)
        .Field("floatArgument", &StoredCall::floatArgument)
        .Field("stringArgument", &StoredCall::stringArgument)
        .Field("boolArgument", &StoredCall::boolArgument);
}

}  // namespace engine
