#include "engine/core/routine.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/detail/by_name.h"
#include "engine/core/game_object.h"
#include "engine/core/scheduler.h"
#include "engine/core/script.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Waits compare accumulated float steps; this margin keeps 60 steps of 1/60 s from
// falling short of one second.
constexpr double kTimeMargin = 1e-6;

std::string Describe(const Object* o) {
    if (!o) return "a destroyed object";
    if (auto* c = dynamic_cast<const Component*>(o)) return c->GetType().Name() + " of '" + c->Owner().Name() + "'";
    return "'" + o->Name() + "'";
}

}  // namespace

// --- Routine ------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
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

Awaiter Routine::promise_type::await_transform(Seconds s) {
    wait.kind = WaitKind::GameTime;
    wait.until = World::Current().GameTime() + s.seconds;
    return {};
}

Awaiter Routine::promise_type::await_transform(RealSeconds s) {
    wait.kind = WaitKind::RealTime;
    wait.until = World::Current().RealTime() + s.seconds;
    return {};
}

Awaiter Routine::promise_type::await_transform(NextFrame) {
    wait.kind = WaitKind::NextFrame;
    wait.frame = World::Current().FrameCount();
    return {};
}

Awaiter Routine::promise_type::await_transform(EndOfFrame) {
    wait.kind = WaitKind::EndOfFrame;
    return {};
}

Awaiter Routine::promise_type::await_transform(Until u) {
    wait.kind = WaitKind::Predicate;
    wait.predicate = std::move(u.predicate);
    return {};
}

Awaiter Routine::promise_type::await_transform(RoutineHandle h) {
    wait.kind = WaitKind::Routine;
    wait.routine = h.Id();
    return {};
}

Awaiter Routine::promise_type::await_transform(Routine&& r) {
    wait.kind = WaitKind::Routine;
    wait.routine = 0;
    if (auto* script = dynamic_cast<Script*>(Object::Find(owner))) {
        wait.routine = script->StartRoutine(std::move(r)).Id();
    } else {
        Routine discard = std::move(r);
    }
    return {};
}

bool RoutineHandle::IsRunning() const {
    World* w = World::TryCurrent();
    return w && id_ != 0 && w->GetScheduler().IsRunning(id_);
}

// --- Scheduler ----------------------------------------------------------------------

Scheduler::~Scheduler() {
    for (auto& t : tasks_)
        if (t->routine) t->routine.destroy();
}

RoutineHandle Scheduler::Start(Script& owner, Routine routine) {
    if (!routine.IsValid()) return {};
    if (owner.IsBeingDestroyed() || !owner.Owner().ActiveInHierarchy()) {
        Log::Error("Cannot start a routine on " + Describe(&owner) + ": the object is inactive or being destroyed");
        return {};
    }
    auto task = std::make_unique<Task>();
    task->id = nextId_++;
    task->owner = owner.InstanceId();
    task->ownerPtr = &owner;
    task->routine = routine.Release();
    task->routine.promise().owner = task->owner;
    Task& t = *task;
    tasks_.push_back(std::move(task));
    RoutineHandle handle(t.id);
    Resume(t);
    return handle;
}

Scheduler::Task* Scheduler::FindTask(uint64_t id) const {
    // Tasks are appended with rising ids and compaction keeps their order.
    auto it = std::lower_bound(tasks_.begin(), tasks_.end(), id,
                               [](const std::unique_ptr<Task>& t, uint64_t key) { return t->id < key; });
    return it != tasks_.end() && (*it)->id == id ? it->get() : nullptr;
}

bool Scheduler::IsRunning(uint64_t id) const {
    const Task* t = FindTask(id);
    return t && !t->finished && t->routine;
}

void Scheduler::Stop(RoutineHandle handle) {
    if (Task* t = FindTask(handle.Id()); t && t->routine && !t->finished) Finish(*t);
}

void Scheduler::StopAll(ObjectId owner, bool routines, bool calls) {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        Task& t = *tasks_[i];
        if (t.owner != owner || t.finished) continue;
        if ((t.routine && routines) || (!t.routine && calls)) Finish(t);
    }
}

void Scheduler::AddCall(Script& owner, std::string method, double due, double period, Value arg) {
    auto task = std::make_unique<Task>();
    task->id = nextId_++;
    task->owner = owner.InstanceId();
    task->ownerPtr = &owner;
    task->method = std::move(method);
    task->due = due;
    task->period = period;
    task->arg = std::move(arg);
    tasks_.push_back(std::move(task));
}

void Scheduler::CancelCalls(ObjectId owner, std::string_view method) {
    for (auto& t : tasks_)
        if (t->owner == owner && !t->routine && !t->finished && (method.empty() || t->method == method)) Finish(*t);
}

bool Scheduler::IsCallPending(ObjectId owner, std::string_view method) const {
    return std::any_of(tasks_.begin(), tasks_.end(), [&](const auto& t) {
        return t->owner == owner && !t->routine && !t->finished && (method.empty() || t->method == method);
    });
}

bool Scheduler::OwnerCanRun(const Task& t) const {
    // The id check tells whether the remembered owner is still the live object.
    if (Object::Find(t.owner) != t.ownerPtr) return false;
    Script* owner = t.ownerPtr;
    if (owner->IsBeingDestroyed()) return false;
    // Routines end with their object's deactivation; delayed calls only with destruction.
    return !t.routine || owner->Owner().ActiveInHierarchy();
}

bool Scheduler::IsDue(const Task& t) const {
    const detail::Wait& w = t.routine.promise().wait;
    switch (w.kind) {
        case WaitKind::None: return true;
        case WaitKind::GameTime: return world_.GameTime() + kTimeMargin >= w.until;
        case WaitKind::RealTime: return world_.RealTime() + kTimeMargin >= w.until;
        case WaitKind::NextFrame: return world_.FrameCount() > w.frame;
        case WaitKind::EndOfFrame: return false;  // resumed by RunEndOfFrame
        case WaitKind::Predicate: return !w.predicate || w.predicate();
        case WaitKind::Routine: return !IsRunning(w.routine);
    }
    return true;
}

void Scheduler::Resume(Task& t) {
    t.running = true;
    // Each wait sets what it needs; a routine that ends without waiting needs none.
    t.routine.promise().wait.kind = WaitKind::None;
    t.routine.resume();
    t.running = false;
    auto& promise = t.routine.promise();
    if (promise.failure) {
        try {
            std::rethrow_exception(promise.failure);
        } catch (const std::exception& e) {
            Log::Error("Routine on " + Describe(Object::Find(t.owner)) + " failed: " + e.what());
        } catch (...) {
            Log::Error("Routine on " + Describe(Object::Find(t.owner)) + " failed");
        }
        promise.failure = nullptr;
    }
    if (t.routine.done() || t.stopRequested) Finish(t);
}

void Scheduler::Finish(Task& t) {
    if (t.finished) return;
    if (t.running) {  // stopped from inside itself: end it once it suspends
        t.stopRequested = true;
        return;
    }
    t.finished = true;
    if (auto h = std::exchange(t.routine, {})) h.destroy();
    t.arg = {};
}

void Scheduler::RunCall(Task& t) {
    Script* owner = t.ownerPtr;
    // Repeat first, so a call that cancels itself (or throws) is not scheduled again.
    bool repeat = t.period >= 0.0;
    if (repeat) t.due += std::max(t.period, 1e-4);
    else t.finished = true;
    Value arg = t.arg;
    detail::CallByName(*owner, t.method, arg);
}

void Scheduler::RunDue() {
    ++depth_;
    size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        Task& t = *tasks_[i];
        if (t.finished) continue;
        if (!OwnerCanRun(t)) {
            Finish(t);
            continue;
        }
        if (t.routine) {
            if (IsDue(t)) Resume(t);
        } else if (world_.GameTime() + kTimeMargin >= t.due) {
            RunCall(t);
        }
    }
    if (--depth_ == 0) Compact();
}

void Scheduler::RunEndOfFrame() {
    ++depth_;
    size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        Task& t = *tasks_[i];
        if (t.finished || !t.routine || t.routine.promise().wait.kind != WaitKind::EndOfFrame) continue;
        if (!OwnerCanRun(t)) Finish(t);
        else Resume(t);
    }
    if (--depth_ == 0) Compact();
}

void Scheduler::Compact() {
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->finished; }),
                 tasks_.end());
}

// --- Script -------------------------------------------------------------------------

RoutineHandle Script::StartRoutine(Routine routine) {
    return World::Current().GetScheduler().Start(*this, std::move(routine));
}

void Script::StopRoutine(RoutineHandle handle) { World::Current().GetScheduler().Stop(handle); }

void Script::StopAllRoutines() { World::Current().GetScheduler().StopAll(InstanceId(), true, false); }

void Script::CallLater(std::string_view method, float delay, const Value& arg) {
    if (!detail::HasMethod(*this, method)) {
        Log::Error("Cannot call " + GetType().Name() + "." + std::string(method) + " later: there is no such operation");
        return;
    }
    World& w = World::Current();
    w.GetScheduler().AddCall(*this, std::string(method), w.GameTime() + delay, -1.0, arg);
}

void Script::CallRepeating(std::string_view method, float delay, float period) {
    if (!detail::HasMethod(*this, method)) {
        Log::Error("Cannot call " + GetType().Name() + "." + std::string(method) +
                   " repeatedly: there is no such operation");
        return;
    }
    World& w = World::Current();
    w.GetScheduler().AddCall(*this, std::string(method), w.GameTime() + delay, std::max(period, 0.0f), {});
}

void Script::CancelCalls(std::string_view method) { World::Current().GetScheduler().CancelCalls(InstanceId(), method); }

bool Script::IsCallPending(std::string_view method) const {
    return World::Current().GetScheduler().IsCallPending(InstanceId(), method);
}

}  // namespace engine
