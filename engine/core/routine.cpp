/*
 * Implements the waits a coroutine can ask for and the script calls that start, stop and schedule
 * work. Each co_await only records a kind and its data in the promise's `wait`; the current
 * world's scheduler holds the started routines and timed calls. Handles and waits name routines by
 * id, so they own nothing.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/detail/by_name.h"
#include "engine/core/scene_object.h"
#include "engine/core/scheduler.h"
#include "engine/core/script.h"
#include "engine/core/world.h"

namespace engine {

// --- Routine ------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far must go first, or overwriting the handle would leak it.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

using Awaiter = Routine::promise_type::WaitAwaiter;
using WaitKind = detail::Wait::Kind;

Awaiter Routine::promise_type::await_transform(Until u) {
    wait.kind = WaitKind::Predicate;
    // `wait` is reused by every co_await of the routine, so an empty function has to clear a
    // predicate left by an earlier Until.
    if (u.predicate) wait.predicate = std::make_unique<std::function<bool()>>(std::move(u.predicate));
    else wait.predicate.reset();
    return {};
}

Awaiter Routine::promise_type::await_transform(RoutineHandle h) {
    wait.kind = WaitKind::Routine;
    wait.routine = h.Id();
    return {};
}

Awaiter Routine::promise_type::await_transform(Routine&& r) {
    // Started before this routine's wait is set: until then it counts as running.
    uint64_t started = 0;
    // The awaited routine gets the same owner as this one.
    if (auto* script = dynamic_cast<Script*>(Object::Find(owner))) {
        started = script->StartRoutine(std::move(r)).Id();
    } else {
        // With no live script to own it, the routine is destroyed unstarted at the end of this
        // block and the wait gets id 0, as for an empty handle.
        Routine discard = std::move(r);
    }
    wait.kind = WaitKind::Routine;
    wait.routine = started;
    return {};
}

bool RoutineHandle::IsRunning() const {
    // Asking is allowed with no current world; the answer is then false.
    World* w = World::TryCurrent();
    return w && id_ != 0 && w->GetScheduler().IsRunning(id_);
}

// --- Script -------------------------------------------------------------------------

RoutineHandle Script::StartRoutine(Routine routine) {
    return World::Current().GetScheduler().Start(*this, std::move(routine));
}

void Script::StopRoutine(RoutineHandle handle) { World::Current().GetScheduler().Stop(handle); }

void Script::StopAllRoutines() { World::Current().GetScheduler().StopAll(InstanceId(), true, false); }

void Script::CallLater(std::string_view method, float delay, const Value& arg) {
    // The name is checked now, so a misspelled method is reported where it was scheduled and not
    // when the delay runs out.
    if (!detail::HasMethod(*this, method)) {
        Log::Error("Cannot call " + GetType().Name() + "." + std::string(method) + " later: there is no such operation");
        return;
    }
    World& w = World::Current();
    // The -1.0 period marks a single call; CallRepeating raises negative periods to 0, so the two
    // do not collide.
    w.GetScheduler().AddCall(*this, MessageName(method), w.GameTime() + delay, -1.0, arg);
}

void Script::CallRepeating(std::string_view method, float delay, float period) {
    if (!detail::HasMethod(*this, method)) {
        Log::Error("Cannot call " + GetType().Name() + "." + std::string(method) +
                   " repeatedly: there is no such operation");
        return;
    }
    World& w = World::Current();
    w.GetScheduler().AddCall(*this, MessageName(method), w.GameTime() + delay, std::max(period, 0.0f), {});
}

void Script::CancelCalls(std::string_view method) { World::Current().GetScheduler().CancelCalls(InstanceId(), method); }

bool Script::IsCallPending(std::string_view method) const {
    return World::Current().GetScheduler().IsCallPending(InstanceId(), method);
}

}  // namespace engine
