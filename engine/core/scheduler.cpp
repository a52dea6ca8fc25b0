#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/detail/by_name.h"
#include "engine/core/scene_object.h"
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

// Handles name a slot (its index + 1, so that none is 0) and the slot's generation.
uint64_t HandleId(uint32_t slot, uint32_t generation) { return (uint64_t{generation} << 32) | (slot + 1u); }

}  // namespace

// --- the queues of due times -------------------------------------------------------------

void Scheduler::TimedQueue::FileUnder(double at) {
    auto [it, added] = buckets_.try_emplace(at);
    if (added && !spare_.empty()) {
        it->second.entries = std::move(spare_.back());
        spare_.pop_back();
    }
    last_ = &it->second;
    lastAt_ = at;
}

void Scheduler::TimedQueue::Forget(std::map<double, Bucket>::iterator it) {
    if (last_ == &it->second) last_ = nullptr;
    buckets_.erase(it);
}

void Scheduler::TimedQueue::AddRun(double at, const Entry* first, const Entry* last, std::vector<Entry>* storage) {
    if (!last_ || lastAt_ != at) FileUnder(at);
    Bucket& b = *last_;
    if (b.entries.empty() && storage) {
        storage->erase(storage->begin() + (last - first), storage->end());
        b.entries.swap(*storage);
        b.sorted = true;  // filed in the pass's start order
        return;
    }
    if (!b.entries.empty() && b.entries.back().Order() > first->Order()) b.sorted = false;
    b.entries.insert(b.entries.end(), first, last);
}

bool Scheduler::TimedQueue::AnyDue(double now) const {
    return !buckets_.empty() && now + kTimeMargin >= buckets_.begin()->first;
}

bool Scheduler::TimedQueue::TakeDue(double now, std::vector<Entry>& due) {
    bool sorted = true;
    bool first = due.empty();
    while (AnyDue(now)) {
        auto it = buckets_.begin();
        Bucket& b = it->second;
        sorted = sorted && b.sorted && first;
        if (due.empty()) {
            due.swap(b.entries);
        } else {
            due.insert(due.end(), b.entries.begin(), b.entries.end());
        }
        b.entries.clear();
        if (b.entries.capacity() > 0) spare_.push_back(std::move(b.entries));
        Forget(it);
        first = false;
    }
    return sorted;
}

template <class Gone>
void Scheduler::TimedQueue::Sweep(Gone gone) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        std::erase_if(it->second.entries, gone);
        if (!it->second.entries.empty()) {
            ++it;
            continue;
        }
        Forget(it++);
    }
    spare_.clear();
}

// --- slots ---------------------------------------------------------------------------------

Scheduler::~Scheduler() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
}

uint32_t Scheduler::OwnerSlotOf(Script& owner) {
    auto [it, added] = ownerSlots_.try_emplace(owner.InstanceId(), 0);
    if (added) {
        if (freeOwners_.empty()) {
            it->second = static_cast<uint32_t>(owners_.size());
            owners_.emplace_back();
        } else {
            it->second = freeOwners_.back();
            freeOwners_.pop_back();
        }
        owners_[it->second] = OwnerSlot{owner.InstanceId(), &owner, 0, 0, false};
    }
    ++owners_[it->second].tasks;
    return it->second;
}

void Scheduler::ReleaseOwner(uint32_t owner) {
    OwnerSlot& o = owners_[owner];
    if (--o.tasks > 0) return;
    ownerSlots_.erase(o.id);
    o = OwnerSlot{};
    freeOwners_.push_back(owner);
}

bool Scheduler::OwnerAlive(uint32_t owner) {
    // Destruction and deactivation end an owner's tasks as they happen; this only
    // guards against an owner gone by some other way, once per owner and pass.
    OwnerSlot& o = owners_[owner];
    if (o.checkedInPass != pass_) {
        o.alive = Object::Find(o.id) == o.script;
        o.checkedInPass = pass_;
    }
    return o.alive;
}

const Scheduler::RoutineSlot* Scheduler::FindRoutine(uint64_t id) const {
    auto index = static_cast<uint32_t>(id & 0xffffffffu);
    if (index == 0 || index > routines_.size()) return nullptr;
    const RoutineSlot& r = routines_[index - 1];
    return r.generation == static_cast<uint32_t>(id >> 32) && r.handle ? &r : nullptr;
}

bool Scheduler::IsRunning(uint64_t id) const { return FindRoutine(id) != nullptr; }

// --- routines ------------------------------------------------------------------------------

RoutineHandle Scheduler::Start(Script& owner, Routine routine) {
    if (!routine.IsValid()) return {};
    if (owner.IsBeingDestroyed() || !owner.Owner().ActiveInHierarchy()) {
        Log::Error("Cannot start a routine on " + Describe(&owner) + ": the object is inactive or being destroyed");
        return {};
    }
    uint32_t slot;
    if (freeRoutines_.empty()) {
        slot = static_cast<uint32_t>(routines_.size());
        routines_.emplace_back();
        routineLive_.push_back(0);
    } else {
        slot = freeRoutines_.back();
        freeRoutines_.pop_back();
        ++routines_[slot].generation;
    }
    RoutineSlot& r = routines_[slot];
    r.handle = routine.Release();
    r.order = nextOrder_++;
    r.owner = OwnerSlotOf(owner);
    r.handle.promise().owner = owner.InstanceId();
    routineLive_[slot] = 1;
    ++liveRoutines_;
    RoutineHandle handle(HandleId(slot, r.generation));
    Resume(r.handle, r.order, slot, r.owner);
    return handle;
}

void Scheduler::Stop(RoutineHandle handle) {
    if (FindRoutine(handle.Id())) Finish(static_cast<uint32_t>(handle.Id() & 0xffffffffu) - 1);
}

void Scheduler::Finish(uint32_t slot) {
    RoutineSlot& r = routines_[slot];
    if (!r.handle) return;
    if (auto& promise = r.handle.promise(); promise.wait.kind == WaitKind::None) {  // stopped while running
        promise.wait.stopRequested = true;
        return;
    }
    End(slot);
}

void Scheduler::End(uint32_t slot) {
    RoutineSlot& r = routines_[slot];
    Routine::Handle h = std::exchange(r.handle, {});
    routineLive_[slot] = 0;
    --liveRoutines_;
    ReleaseOwner(r.owner);
    endedRoutines_.push_back(slot);
    h.destroy();  // the frame's locals may start or stop routines: `r` is not used after
}

void Scheduler::ReportFailure(uint32_t slot) {
    auto& promise = routines_[slot].handle.promise();
    try {
        std::rethrow_exception(promise.failure);
    } catch (const std::exception& e) {
        Log::Error("Routine on " + Describe(Object::Find(promise.owner)) + " failed: " + e.what());
    } catch (...) {
        Log::Error("Routine on " + Describe(Object::Find(promise.owner)) + " failed");
    }
    promise.failure = nullptr;
}

// Resumes a routine and files it under its next wait. Only its frame is read after it
// ran: what the queues need comes from the caller.
[[gnu::always_inline]] inline void Scheduler::Resume(Routine::Handle h, uint64_t order, uint32_t slot,
                                                     uint32_t owner) {
    auto& promise = h.promise();
    // Running; each wait sets what it needs, and a routine that ends without waiting needs none.
    promise.wait.kind = WaitKind::None;
    h.resume();
    AfterResume(h, order, slot, owner);
}

void Scheduler::AfterResume(Routine::Handle h, uint64_t order, uint32_t slot, uint32_t owner) {
    auto& promise = h.promise();
    // One test for the usual case: a routine that ended (or failed) left no wait.
    if (promise.wait.kind == WaitKind::None || promise.wait.stopRequested) [[unlikely]] {
        if (promise.failure) ReportFailure(slot);
        if (h.done() || promise.wait.stopRequested) {
            End(slot);
            return;
        }
    }
    Enqueue(h, order, slot, owner);
}

[[gnu::always_inline]] inline void Scheduler::Enqueue(Routine::Handle h, uint64_t order, uint32_t slot,
                                                      uint32_t owner) {
    const detail::Wait& w = h.promise().wait;
    const auto kind = static_cast<uint8_t>(w.kind);
    // Entries are made in place: no copy of one made elsewhere.
    switch (w.kind) {
        case WaitKind::NextFrame:
            // Filed in the frame it suspended in, which is the frame running now.
            if (world_.FrameCount() != nextFrameFiledIn_) [[unlikely]] {
                nextFrameEarlier_ = nextFrame_.size();
                nextFrameFiledIn_ = world_.FrameCount();
            }
            if (!nextFrame_.empty() && nextFrame_.back().Order() > order) [[unlikely]]
                nextFrameSorted_ = false;
            nextFrame_.emplace_back(h, order, kind, slot, owner);
            break;
        case WaitKind::GameTime: gameTimeWaits_.Add(world_.GameTime() + double{w.seconds}, h, order, kind, slot, owner); break;
        case WaitKind::RealTime: realTimeWaits_.Add(world_.RealTime() + double{w.seconds}, h, order, kind, slot, owner); break;
        case WaitKind::EndOfFrame:
            if (!endOfFrame_.empty() && endOfFrame_.back().Order() > order) endOfFrameSorted_ = false;
            endOfFrame_.emplace_back(h, order, kind, slot, owner);
            break;
        default: polled_.emplace_back(h, order, kind, slot, owner); break;
    }
}

bool Scheduler::IsDue(const Entry& e) const {
    const detail::Wait& w = e.handle.promise().wait;
    switch (w.kind) {
        case WaitKind::Predicate: return !w.predicate || (*w.predicate)();
        case WaitKind::Routine: return !IsRunning(w.routine);
        default: return true;
    }
}

bool Scheduler::IsGone(const Entry& e) const {
    // Slots are reused only after a sweep: a slot still live holds the entry's routine.
    return e.Kind() == kCall ? calls_[e.slot].finished : !routineLive_[e.slot];
}

// --- delayed calls -------------------------------------------------------------------------

void Scheduler::AddCall(Script& owner, MessageName method, double due, double period, Value arg) {
    uint32_t slot;
    if (freeCalls_.empty()) {
        slot = static_cast<uint32_t>(calls_.size());
        calls_.emplace_back();
    } else {
        slot = freeCalls_.back();
        freeCalls_.pop_back();
    }
    CallSlot& c = calls_[slot];
    c = CallSlot{nextOrder_++, OwnerSlotOf(owner), false, due, period, method, std::move(arg)};
    ++liveCalls_;
    callsDue_.Add(due, {}, c.order, kCall, slot, c.owner);
    // A call asked of an owner already marked for destruction ends in the next routine phase.
    if (owner.IsBeingDestroyed()) destroying_.push_back(owner.InstanceId());
}

void Scheduler::FinishCall(uint32_t slot) {
    CallSlot& c = calls_[slot];
    if (c.finished) return;
    c.finished = true;
    c.arg = {};
    --liveCalls_;
    ReleaseOwner(c.owner);
    endedCalls_.push_back(slot);
}

void Scheduler::CancelCalls(ObjectId owner, std::string_view method) {
    auto it = ownerSlots_.find(owner);
    if (it == ownerSlots_.end()) return;
    const uint32_t o = it->second;
    for (uint32_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].finished && calls_[i].owner == o && (method.empty() || calls_[i].method.Text() == method))
            FinishCall(i);
}

bool Scheduler::IsCallPending(ObjectId owner, std::string_view method) const {
    auto it = ownerSlots_.find(owner);
    if (it == ownerSlots_.end()) return false;
    return std::any_of(calls_.begin(), calls_.end(), [&](const CallSlot& c) {
        return !c.finished && c.owner == it->second && (method.empty() || c.method.Text() == method);
    });
}

void Scheduler::RunCall(uint32_t slot) {
    CallSlot& c = calls_[slot];
    Script* owner = owners_[c.owner].script;
    // Repeat first, so a call that cancels itself (or throws) is not scheduled again.
    const MessageName method = c.method;
    Value arg = c.arg;
    if (c.period >= 0.0) {
        c.due += std::max(c.period, 1e-4);
        callsDue_.Add(c.due, {}, c.order, kCall, slot, c.owner);  // not taken again in this pass
    } else {
        FinishCall(slot);
    }
    detail::CallByName(*owner, method, arg);
}

// --- owners --------------------------------------------------------------------------------

void Scheduler::StopAll(ObjectId owner, bool routines, bool calls) {
    auto it = ownerSlots_.find(owner);
    if (it == ownerSlots_.end()) return;
    const uint32_t o = it->second;
    // Ending one may end the owner's last task and free its slot for another owner:
    // each is checked against the owner's id as well.
    auto owned = [&](uint32_t slot) { return owners_[slot].id == owner; };
    if (routines)
        for (uint32_t i = 0; i < routines_.size(); ++i)
            if (routines_[i].handle && routines_[i].owner == o && owned(o)) Finish(i);
    if (calls)
        for (uint32_t i = 0; i < calls_.size(); ++i)
            if (!calls_[i].finished && calls_[i].owner == o && owned(o)) FinishCall(i);
}

void Scheduler::OwnerDestroying(ObjectId owner) {
    if (ownerSlots_.contains(owner)) destroying_.push_back(owner);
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

// --- the passes ----------------------------------------------------------------------------

bool Scheduler::AnythingDue() const {
    const bool nextFrameDue = nextFrameFiledIn_ < world_.FrameCount() ? !nextFrame_.empty() : nextFrameEarlier_ > 0;
    return !destroying_.empty() || !polled_.empty() || nextFrameDue || gameTimeWaits_.AnyDue(world_.GameTime()) ||
           realTimeWaits_.AnyDue(world_.RealTime()) || callsDue_.AnyDue(world_.GameTime());
}

void Scheduler::CollectNextFrame(std::vector<Entry>& due, bool& sorted) {
    // Those filed in an earlier frame are due; those filed in this one wait for the next.
    const size_t count = nextFrameFiledIn_ < world_.FrameCount() ? nextFrame_.size() : nextFrameEarlier_;
    if (count == 0) return;
    sorted = nextFrameSorted_;
    if (count == nextFrame_.size()) {
        due.swap(nextFrame_);
        nextFrameSorted_ = true;
    } else {
        due.assign(nextFrame_.begin(), nextFrame_.begin() + static_cast<std::ptrdiff_t>(count));
        nextFrame_.erase(nextFrame_.begin(), nextFrame_.begin() + static_cast<std::ptrdiff_t>(count));
    }
    nextFrameEarlier_ = 0;
}

void Scheduler::CollectDue(std::vector<Entry>& due) {
    bool sorted = true;
    CollectNextFrame(due, sorted);
    int sources = due.empty() ? 0 : 1;
    for (auto [queue, now] : {std::pair{&gameTimeWaits_, world_.GameTime()}, std::pair{&realTimeWaits_, world_.RealTime()},
                              std::pair{&callsDue_, world_.GameTime()}}) {
        if (!queue->AnyDue(now)) continue;
        sorted = queue->TakeDue(now, due) && sorted;
        ++sources;
    }
    if (!polled_.empty()) {
        due.insert(due.end(), polled_.begin(), polled_.end());
        polled_.clear();
        ++sources;
    }
    // Due entries run in start order.
    if (!sorted || sources > 1)
        std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.Order() < b.Order(); });
}

// Resume for the routine pass. The usual waits, another frame or a time, are written
// over the pass's own entries already run (see refiledEnd_), without asking the
// general path.
[[gnu::always_inline]] inline void Scheduler::ResumeDue(const Entry& e) {
    const Routine::Handle h = e.handle;
    auto& promise = h.promise();
    promise.wait.kind = WaitKind::None;
    h.resume();
    const WaitKind kind = promise.wait.kind;
    // No in-place filing once a pass inside this one has run (refiledEnd_ is null):
    // the frame and the clocks may have moved on since the pass began.
    Entry* const refiled = refiledEnd_;
    if (kind == WaitKind::NextFrame && !promise.wait.stopRequested && refiled) [[likely]] {
        *refiled = Entry(h, e.Order(), static_cast<uint8_t>(kind), e.slot, e.owner);
        refiledEnd_ = refiled + 1;
    } else if (kind == WaitKind::GameTime && !promise.wait.stopRequested && refiled) {
        // The routines of one pass mostly wait the same time: those are filed in place too.
        const double at = world_.GameTime() + double{promise.wait.seconds};
        if (at == refiledAt_ || refiledTimed_ == 0) [[likely]] {
            refiledAt_ = at;
            ++refiledTimed_;
            *refiled = Entry(h, e.Order(), static_cast<uint8_t>(kind), e.slot, e.owner);
            refiledEnd_ = refiled + 1;
        } else {
            gameTimeWaits_.Add(at, h, e.Order(), static_cast<uint8_t>(kind), e.slot, e.owner);
        }
    } else {
        AfterResume(h, e.Order(), e.slot, e.owner);
    }
}

void Scheduler::FlushRefiled(std::vector<Entry>* due) {
    const auto count = static_cast<size_t>(refiledEnd_ - refiledBegin_);
    if (count == 0) return;
    // `due` lends its storage only when the filings start it.
    std::vector<Entry>* storage = due && refiledBegin_ == due->data() ? due : nullptr;
    if (refiledTimed_ == 0) {
        FileNextFrame(refiledBegin_, refiledEnd_, refiledFrame_, storage);
    } else if (refiledTimed_ == count) {
        gameTimeWaits_.AddRun(refiledAt_, refiledBegin_, refiledEnd_, storage);
    } else {
        for (const Entry* e = refiledBegin_; e != refiledEnd_; ++e) {
            if (e->Kind() == static_cast<uint8_t>(WaitKind::NextFrame)) FileNextFrame(e, e + 1, refiledFrame_, nullptr);
            else gameTimeWaits_.AddRun(refiledAt_, e, e + 1, nullptr);
        }
    }
    refiledBegin_ = refiledEnd_;
    refiledTimed_ = 0;
}

void Scheduler::FileNextFrame(const Entry* first, const Entry* last, int64_t frame, std::vector<Entry>* storage) {
    if (frame > nextFrameFiledIn_) {
        nextFrameEarlier_ = nextFrame_.size();
        nextFrameFiledIn_ = frame;
    }
    if (frame < nextFrameFiledIn_) [[unlikely]] {
        // Filed before the list's last filing, in an earlier frame: among the earlier ones.
        nextFrame_.insert(nextFrame_.begin() + static_cast<std::ptrdiff_t>(nextFrameEarlier_), first, last);
        nextFrameEarlier_ += static_cast<size_t>(last - first);
        nextFrameSorted_ = false;
    } else if (nextFrame_.empty() && storage) {
        // The usual end of a pass: the filings become the list, their storage with them.
        storage->erase(storage->begin() + (last - first), storage->end());
        storage->swap(nextFrame_);
        nextFrameSorted_ = true;  // filed in the pass's start order
    } else {
        if (!nextFrame_.empty() && nextFrame_.back().Order() > first->Order()) nextFrameSorted_ = false;
        nextFrame_.insert(nextFrame_.end(), first, last);
    }
}

void Scheduler::RunDue() {
    // A pass inside a pass (the world stepped by a routine) sees what the outer one
    // filed; the outer one files the rest of its routines by the general path, as the
    // frame and the clocks have moved on.
    const bool inner = depth_ > 0;
    if (inner) {
        FlushRefiled(nullptr);
        refiledBegin_ = refiledEnd_ = nullptr;
    }
    // Most frames of a scene full of long waits have nothing to do here.
    if (!AnythingDue()) {
        if (depth_ == 0) MaybeSweep();
        return;
    }
    ++depth_;
    ++pass_;
    if (!destroying_.empty()) StopDestroying();
    std::vector<Entry> due = std::move(scratch_);
    due.clear();
    CollectDue(due);
    refiledBegin_ = refiledEnd_ = due.data();
    refiledFrame_ = world_.FrameCount();

    // The owner of the entry before, checked already: routines of one owner often
    // run in a row.
    uint32_t checkedOwner = UINT32_MAX;
    for (size_t i = 0, n = due.size(); i < n; ++i) {
        if (!destroying_.empty()) [[unlikely]]
            StopDestroying();
        // `due` is this pass's own: nothing else adds to it. Filings are written only
        // over entries already run, and this entry's own after it is read.
        const Entry& e = due[i];
        const uint8_t kind = e.Kind();
        if (kind == kCall) [[unlikely]] {
            if (calls_[e.slot].finished) continue;
            if (!OwnerAlive(e.owner)) [[unlikely]]
                FinishCall(e.slot);
            else
                RunCall(e.slot);
            continue;
        }
        if (!routineLive_[e.slot]) [[unlikely]]
            continue;  // ended while it waited
        if (e.owner != checkedOwner) [[unlikely]] {
            if (!OwnerAlive(e.owner)) [[unlikely]] {
                Finish(e.slot);
                continue;
            }
            checkedOwner = e.owner;
        }
        if (kind >= static_cast<uint8_t>(WaitKind::Predicate) && !IsDue(e)) [[unlikely]]
            polled_.push_back(e);
        else
            ResumeDue(e);
    }
    FlushRefiled(&due);
    if (inner) refiledBegin_ = refiledEnd_ = nullptr;
    due.clear();
    scratch_ = std::move(due);
    if (--depth_ == 0) MaybeSweep();
}

void Scheduler::RunEndOfFrame() {
    if (endOfFrame_.empty()) return;
    ++depth_;
    std::vector<Entry> due = std::move(scratch_);
    due.clear();
    due.swap(endOfFrame_);
    if (!endOfFrameSorted_)
        std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.Order() < b.Order(); });
    endOfFrameSorted_ = true;
    for (const Entry& e : due) {
        if (!routineLive_[e.slot]) continue;
        // Routines end with their object's deactivation or destruction.
        Script* owner = owners_[e.owner].script;
        if (Object::Find(owners_[e.owner].id) != owner || owner->IsBeingDestroyed() ||
            !owner->Owner().ActiveInHierarchy())
            Finish(e.slot);
        else
            Resume(e.handle, e.Order(), e.slot, e.owner);
    }
    due.clear();
    scratch_ = std::move(due);
    if (--depth_ == 0) MaybeSweep();
}

void Scheduler::MaybeSweep() {
    // Ended entries are dropped in bulk, once they are at least as many as the live
    // ones, so a frame in which one routine ends does not walk every waiting one.
    const size_t ended = endedRoutines_.size() + endedCalls_.size();
    if (ended == 0 || ended < Count()) return;
    auto gone = [this](const Entry& e) { return IsGone(e); };
    for (TimedQueue* q : {&gameTimeWaits_, &realTimeWaits_, &callsDue_}) q->Sweep(gone);
    for (auto* list : {&nextFrame_, &endOfFrame_, &polled_}) {
        // The next-frame list keeps its split between earlier frames and this one.
        if (list == &nextFrame_) {
            auto earlier = static_cast<std::ptrdiff_t>(nextFrameEarlier_);
            nextFrameEarlier_ -= static_cast<size_t>(std::count_if(list->begin(), list->begin() + earlier, gone));
        }
        std::erase_if(*list, gone);
    }
    freeRoutines_.insert(freeRoutines_.end(), endedRoutines_.begin(), endedRoutines_.end());
    freeCalls_.insert(freeCalls_.end(), endedCalls_.begin(), endedCalls_.end());
    endedRoutines_.clear();
    endedCalls_.clear();
}

}  // namespace engine
