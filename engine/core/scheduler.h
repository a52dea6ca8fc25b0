#pragma once
// The world's started routines and pending delayed calls. Used by World and Script;
// not meant for direct use by components.
//
// A started routine lives in its coroutine frame and one slot of a dense table (its
// start order, its owner's slot and its state); a delayed call in a slot of another.
// Every waiting routine and pending call sits in the one queue its wait needs, as a
// plain entry (the frame, the slot, the owner's slot and the wait's kind): time waits
// and delayed calls in queues of due times, each time holding its entries in filing
// order; next-frame and end-of-frame waits in lists; and waits that must be asked
// (Until, another routine) in a polled list. A frame touches only what is due plus the
// polled waits; due entries run in start order. A routine the pass resumes that waits a
// frame, or the time most of them wait, is filed again over the pass's own entries,
// which its queue takes, storage and all, when the pass ends. An entry whose routine has
// ended stays behind, recognised by its slot, until the queues are swept; slots are
// reused only after a sweep, so an entry never names a later routine.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/message_name.h"
#include "engine/core/routine.h"
#include "engine/reflect/value.h"

namespace engine {

class World;
class Script;

class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Script& owner, Routine routine);
    void Stop(RoutineHandle handle);
    bool IsRunning(uint64_t id) const;
    // Ends every routine and call of `owner` (destruction) or only its routines
    // (deactivation).
    void StopAll(ObjectId owner, bool routines, bool calls);
    // Told when `owner` is marked for destruction: its routines and calls end in the
    // next routine phase of this frame, without running again.
    void OwnerDestroying(ObjectId owner);

    void AddCall(Script& owner, MessageName method, double due, double period, Value arg);
    void CancelCalls(ObjectId owner, std::string_view method);
    bool IsCallPending(ObjectId owner, std::string_view method) const;

    // The routine phase: resumes due routines and runs due calls, in start order.
    void RunDue();
    // Resumes routines waiting for the end of the frame.
    void RunEndOfFrame();
    // Routines and calls that have not ended.
    size_t Count() const { return liveRoutines_ + liveCalls_; }

private:
    using WaitKind = detail::Wait::Kind;
    static constexpr uint8_t kCall = 0xff;  // an entry's kind for a delayed call

    struct RoutineSlot {
        Routine::Handle handle;  // null once ended
        uint64_t order = 0;      // start order, shared with calls
        uint32_t owner = 0;      // the owner's slot
        uint32_t generation = 0;  // changes on reuse: a handle names a slot and its generation
    };
    struct CallSlot {
        uint64_t order = 0;
        uint32_t owner = 0;
        bool finished = true;
        double due = 0.0;
        double period = -1.0;  // < 0: once
        MessageName method{""};
        Value arg;
    };
    // A script that owns routines or calls. Its liveness is checked once per pass.
    struct OwnerSlot {
        ObjectId id = 0;
        Script* script = nullptr;  // valid while Object::Find(id) answers it
        uint32_t tasks = 0;        // routines and calls not ended
        uint64_t checkedInPass = 0;
        bool alive = false;
    };
    // A queue entry. For a call, `handle` is null and `slot` names the call.
    struct Entry {
        Entry(Routine::Handle h, uint64_t order, uint8_t kind, uint32_t slot, uint32_t owner)
            : handle(h), orderAndKind(order | uint64_t{kind} << 56), slot(slot), owner(owner) {}
        uint64_t Order() const { return orderAndKind & ((uint64_t{1} << 56) - 1); }
        uint8_t Kind() const { return static_cast<uint8_t>(orderAndKind >> 56); }  // WaitKind, or kCall

        Routine::Handle handle;
        uint64_t orderAndKind;
        uint32_t slot;
        uint32_t owner;
    };
    // Entries by due time (game or real seconds); the entries of one time in filing order.
    class TimedQueue {
    public:
        void Add(double at, Routine::Handle h, uint64_t order, uint8_t kind, uint32_t slot, uint32_t owner) {
            // The routines of one pass mostly wait the same time: they land in the same list.
            if (!last_ || lastAt_ != at) [[unlikely]]
                FileUnder(at);
            if (!last_->entries.empty() && last_->entries.back().Order() > order) [[unlikely]]
                last_->sorted = false;
            last_->entries.emplace_back(h, order, kind, slot, owner);
        }
        // Files the entries [first, last), in start order, under `at`; `storage`, when
        // given, holds them at its start and may be taken whole.
        void AddRun(double at, const Entry* first, const Entry* last, std::vector<Entry>* storage);
        bool AnyDue(double now) const;
        // Appends every due entry to `due`; false when they may be out of start order.
        bool TakeDue(double now, std::vector<Entry>& due);
        template <class Gone>
        void Sweep(Gone gone);

    private:
        struct Bucket {
            std::vector<Entry> entries;
            bool sorted = true;
        };
        void FileUnder(double at);
        void Forget(std::map<double, Bucket>::iterator it);

        std::map<double, Bucket> buckets_;
        Bucket* last_ = nullptr;  // the list filed into last, and its time
        double lastAt_ = 0.0;
        std::vector<std::vector<Entry>> spare_;  // emptied lists, their storage kept
    };

    const RoutineSlot* FindRoutine(uint64_t id) const;
    uint32_t OwnerSlotOf(Script& owner);
    void ReleaseOwner(uint32_t owner);
    bool OwnerAlive(uint32_t owner);
    bool IsDue(const Entry& e) const;
    bool IsGone(const Entry& e) const;
    void Resume(Routine::Handle h, uint64_t order, uint32_t slot, uint32_t owner);
    void ResumeDue(const Entry& e);
    // Files the pass's next-frame filings not yet in the list; `due`, the pass's
    // entries, lends them its storage when the list is empty.
    void FlushRefiled(std::vector<Entry>* due);
    // Files [first, last), in start order and filed in `frame`, in the next-frame list;
    // `storage`, when given, holds them at its start and may be taken whole.
    void FileNextFrame(const Entry* first, const Entry* last, int64_t frame, std::vector<Entry>* storage);
    // Files a routine that has just run under its next wait, or ends it.
    void AfterResume(Routine::Handle h, uint64_t order, uint32_t slot, uint32_t owner);
    void ReportFailure(uint32_t slot);
    // Files a suspended routine under the queue of its wait.
    void Enqueue(Routine::Handle h, uint64_t order, uint32_t slot, uint32_t owner);
    // Ends a routine; one that is running ends when it next suspends.
    void Finish(uint32_t slot);
    // Ends a routine that is not running: its frame goes at once.
    void End(uint32_t slot);
    void FinishCall(uint32_t slot);
    void RunCall(uint32_t slot);
    void StopDestroying();
    void CollectNextFrame(std::vector<Entry>& due, bool& sorted);
    // Gathers the pass's due entries in start order.
    void CollectDue(std::vector<Entry>& due);
    // Whether the routine phase has anything to run or end (cheap: the queues' heads).
    bool AnythingDue() const;
    void MaybeSweep();

    World& world_;
    std::vector<RoutineSlot> routines_;
    // Whether each routine slot holds a routine not ended: read for every due entry,
    // so kept apart from the slots and small.
    std::vector<uint8_t> routineLive_;
    std::vector<CallSlot> calls_;
    std::vector<OwnerSlot> owners_;
    std::unordered_map<ObjectId, uint32_t> ownerSlots_;  // owners with tasks not ended
    std::vector<uint32_t> freeRoutines_, freeCalls_, freeOwners_;
    std::vector<uint32_t> endedRoutines_, endedCalls_;  // reusable after the next sweep
    size_t liveRoutines_ = 0, liveCalls_ = 0;
    TimedQueue gameTimeWaits_, realTimeWaits_, callsDue_;
    std::vector<Entry> nextFrame_, endOfFrame_, polled_;
    // Next-frame waits are filed in rising frames: those filed before the frame of the
    // last filing are the list's first `nextFrameEarlier_`.
    int64_t nextFrameFiledIn_ = -1;
    size_t nextFrameEarlier_ = 0;
    bool nextFrameSorted_ = true, endOfFrameSorted_ = true;  // in start order
    std::vector<ObjectId> destroying_;  // owners marked for destruction this frame
    std::vector<Entry> scratch_;        // reused by the passes
    // The routine pass's next-frame and game-time filings, written over its entries
    // already run (each entry files at most one): [refiledBegin_, refiledEnd_) is not yet
    // in its queue. Null in a pass after a pass inside it has run.
    Entry* refiledBegin_ = nullptr;
    Entry* refiledEnd_ = nullptr;
    int64_t refiledFrame_ = 0;  // the frame they were filed in
    size_t refiledTimed_ = 0;  // how many of them wait a game time, all of them `refiledAt_`
    double refiledAt_ = 0.0;
    uint64_t nextOrder_ = 1;
    uint64_t pass_ = 0;
    int depth_ = 0;  // > 0 while a pass walks its entries
};

}  // namespace engine
