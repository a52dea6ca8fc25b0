#include "engine/core/routine.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/detail/by_name.h"
#include "engine/core/scene_object.h"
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

Awaiter Routine::promise_type::await_transform(Until u) {
    wait.kind = WaitKind::Predicate;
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
    ++ownerTasks_[t.owner];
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
    if (!ownerTasks_.contains(owner)) return;
    for (size_t i = 0; i < tasks_.size(); ++i) {
        Task& t = *tasks_[i];
        if (t.owner != owner || t.finished) continue;
        if ((t.routine && routines) || (!t.routine && calls)) Finish(t);
    }
}

void Scheduler::OwnerDestroying(ObjectId owner) {
    if (ownerTasks_.contains(owner)) destroying_.push_back(owner);
}

void Scheduler::StopDestroying() {
    // An owner spared since it was marked (see World::SpareDetached) keeps its tasks.
    auto owners = std::move(destroying_);
    destroying_.clear();
    for (ObjectId id : owners) {
        auto* owner = static_cast<Script*>(Object::Find(id));
        if (owner && owner->IsBeingDestroyed()) StopAll(id, true, true);
    }
}

void Scheduler::AddCall(Script& owner, std::string method, double due, double period, Value arg) {
    auto task = std::make_unique<Task>();
    task->id = nextId_++;
    task->owner = owner.InstanceId();
    task->ownerPtr = &owner;
    task->call = std::make_unique<Call>(Call{due, period, std::move(method), std::move(arg)});
    Task& t = *task;
    tasks_.push_back(std::move(task));
    ++ownerTasks_[t.owner];
    Push(calls_, due, t);
    // A call asked of an owner already marked for destruction ends in the next routine phase.
    if (owner.IsBeingDestroyed()) destroying_.push_back(t.owner);
}

void Scheduler::CancelCalls(ObjectId owner, std::string_view method) {
    if (!ownerTasks_.contains(owner)) return;
    for (auto& t : tasks_)
        if (t->owner == owner && !t->routine && !t->finished && (method.empty() || t->call->method == method)) Finish(*t);
}

bool Scheduler::IsCallPending(ObjectId owner, std::string_view method) const {
    if (!ownerTasks_.contains(owner)) return false;
    return std::any_of(tasks_.begin(), tasks_.end(), [&](const auto& t) {
        return t->owner == owner && !t->routine && !t->finished && (method.empty() || t->call->method == method);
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
        case WaitKind::NextFrame:   // resumed from the next-frame list
        case WaitKind::EndOfFrame: return false;  // resumed by RunEndOfFrame
        case WaitKind::Predicate: return !w.predicate || (*w.predicate)();
        case WaitKind::Routine: return !IsRunning(w.routine);
    }
    return true;
}

void Scheduler::Push(std::vector<Timed>& heap, double at, Task& t) {
    heap.push_back({at, t.id, &t});
    std::push_heap(heap.begin(), heap.end(), Later{});
}

inline void Scheduler::Enqueue(Task& t) {
    const detail::Wait& w = t.routine.promise().wait;
    switch (w.kind) {
        case WaitKind::NextFrame:
            // Filed in the frame it suspended in, which is the frame running now.
            if (!nextFrame_.empty() && nextFrame_.back().id > t.id) [[unlikely]]
                nextFrameSorted_ = false;
            nextFrame_.push_back({t.id, &t, world_.FrameCount()});
            break;
        case WaitKind::GameTime: Push(gameTimeWaits_, w.until, t); break;
        case WaitKind::RealTime: Push(realTimeWaits_, w.until, t); break;
        case WaitKind::EndOfFrame:
            if (!endOfFrame_.empty() && endOfFrame_.back().id > t.id) endOfFrameSorted_ = false;
            endOfFrame_.push_back({t.id, &t, 0});
            break;
        default: polled_.push_back({t.id, &t, 0}); break;
    }
}

void Scheduler::ReportFailure(Task& t) {
    auto& promise = t.routine.promise();
    try {
        std::rethrow_exception(promise.failure);
    } catch (const std::exception& e) {
        Log::Error("Routine on " + Describe(Object::Find(t.owner)) + " failed: " + e.what());
    } catch (...) {
        Log::Error("Routine on " + Describe(Object::Find(t.owner)) + " failed");
    }
    promise.failure = nullptr;
}

inline void Scheduler::Resume(Task& t) {
    auto& promise = t.routine.promise();
    t.running = true;
    // Each wait sets what it needs; a routine that ends without waiting needs none.
    promise.wait.kind = WaitKind::None;
    t.routine.resume();
    t.running = false;
    if (promise.failure) [[unlikely]]
        ReportFailure(t);
    if (t.routine.done() || t.stopRequested) [[unlikely]]
        Finish(t);
    else
        Enqueue(t);
}

void Scheduler::MarkFinished(Task& t) {
    t.finished = true;
    ++finishedCount_;
    if (auto it = ownerTasks_.find(t.owner); it != ownerTasks_.end() && --it->second == 0) ownerTasks_.erase(it);
}

void Scheduler::Finish(Task& t) {
    if (t.finished) return;
    if (t.running) {  // stopped from inside itself: end it once it suspends
        t.stopRequested = true;
        return;
    }
    MarkFinished(t);
    if (auto h = std::exchange(t.routine, {})) h.destroy();
    if (t.call) t.call->arg = {};
}

void Scheduler::RunCall(Task& t) {
    Script* owner = t.ownerPtr;
    Call& call = *t.call;
    // Repeat first, so a call that cancels itself (or throws) is not scheduled again.
    if (call.period >= 0.0) {
        call.due += std::max(call.period, 1e-4);
        Push(calls_, call.due, t);  // not taken again in this pass; skipped if cancelled
    } else {
        MarkFinished(t);
    }
    Value arg = call.arg;
    detail::CallByName(*owner, call.method, arg);
}

void Scheduler::CollectTimed(std::vector<Timed>& heap, double now, std::vector<Entry>& due) {
    while (!heap.empty() && now + kTimeMargin >= heap.front().at) {
        std::pop_heap(heap.begin(), heap.end(), Later{});
        due.push_back({heap.back().id, heap.back().task, 0});
        heap.pop_back();
    }
}

bool Scheduler::AnythingDue() const {
    auto topDue = [](const std::vector<Timed>& heap, double now) {
        return !heap.empty() && now + kTimeMargin >= heap.front().at;
    };
    return !destroying_.empty() || !polled_.empty() ||
           (!nextFrame_.empty() && nextFrame_.front().frame < world_.FrameCount()) ||
           topDue(gameTimeWaits_, world_.GameTime()) || topDue(realTimeWaits_, world_.RealTime()) ||
           topDue(calls_, world_.GameTime());
}

void Scheduler::RunDue() {
    // Most frames of a scene full of long waits have nothing to do here.
    if (!AnythingDue()) {
        if (depth_ == 0) MaybeCompact();
        return;
    }
    ++depth_;
    if (!destroying_.empty()) StopDestroying();
    std::vector<Entry> due = std::move(scratch_);
    due.clear();
    // Next-frame waits are filed in suspension order, so their frames rise along the
    // list: the due ones (suspended before this frame) are a prefix.
    const int64_t frame = world_.FrameCount();
    auto split = std::partition_point(nextFrame_.begin(), nextFrame_.end(),
                                      [frame](const Entry& e) { return e.frame < frame; });
    bool sorted = nextFrameSorted_;
    if (split == nextFrame_.end()) {
        due.swap(nextFrame_);
        nextFrameSorted_ = true;
    } else {
        due.assign(nextFrame_.begin(), split);
        nextFrame_.erase(nextFrame_.begin(), split);
    }
    const size_t fromNextFrame = due.size();
    CollectTimed(gameTimeWaits_, world_.GameTime(), due);
    CollectTimed(realTimeWaits_, world_.RealTime(), due);
    CollectTimed(calls_, world_.GameTime(), due);
    due.insert(due.end(), polled_.begin(), polled_.end());
    polled_.clear();
    // Due entries run in start order.
    if (!sorted || due.size() > fromNextFrame)
        std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });

    // Owners leave eagerly: destruction ends their tasks here (StopDestroying),
    // deactivation in World::RefreshActivation. What remains is checked per task only
    // against the owner having gone, which no path should allow.
    for (size_t i = 0, n = due.size(); i < n; ++i) {
        if (i + 8 < n) __builtin_prefetch(due[i + 8].task);
        if (!destroying_.empty()) [[unlikely]]
            StopDestroying();
        Task& t = *due[i].task;
        if (t.finished) continue;
        if (Object::Find(t.owner) != t.ownerPtr) [[unlikely]] {
            Finish(t);
        } else if (!t.routine) {
            RunCall(t);
        } else if (WaitKind k = t.routine.promise().wait.kind;
                   (k == WaitKind::None || k == WaitKind::Predicate || k == WaitKind::Routine) && !IsDue(t)) {
            polled_.push_back(due[i]);
        } else {
            Resume(t);
        }
    }
    due.clear();
    scratch_ = std::move(due);
    if (--depth_ == 0) MaybeCompact();
}

void Scheduler::RunEndOfFrame() {
    if (endOfFrame_.empty()) return;
    ++depth_;
    std::vector<Entry> due = std::move(scratch_);
    due.clear();
    due.swap(endOfFrame_);
    if (!endOfFrameSorted_)
        std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    endOfFrameSorted_ = true;
    for (const Entry& e : due) {
        Task& t = *e.task;
        if (t.finished) continue;
        if (!OwnerCanRun(t)) Finish(t);
        else Resume(t);
    }
    due.clear();
    scratch_ = std::move(due);
    if (--depth_ == 0) MaybeCompact();
}

void Scheduler::MaybeCompact() {
    // Finished tasks are dropped in bulk, once they are at least half of the list, so
    // a frame in which one routine ends does not walk every waiting one.
    if (finishedCount_ == 0 || finishedCount_ * 2 < tasks_.size()) return;
    auto gone = [](const auto& e) { return e.task->finished; };
    for (auto* heap : {&gameTimeWaits_, &realTimeWaits_, &calls_}) {
        std::erase_if(*heap, gone);
        std::make_heap(heap->begin(), heap->end(), Later{});
    }
    for (auto* list : {&nextFrame_, &endOfFrame_, &polled_}) std::erase_if(*list, gone);
    std::erase_if(tasks_, [](const auto& t) { return t->finished; });
    finishedCount_ = 0;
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
