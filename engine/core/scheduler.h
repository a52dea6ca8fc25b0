#pragma once
// The world's started routines and pending delayed calls. Used by World and Script;
// not meant for direct use by components.
//
// Every waiting routine and pending call sits in the one queue its wait needs: time
// waits and delayed calls in heaps ordered by due time, next-frame and end-of-frame
// waits in lists, and waits that must be asked (Until, another routine) in a polled
// list. A frame touches only what is due plus the polled waits; due entries run in
// start order.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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

    void AddCall(Script& owner, std::string method, double due, double period, Value arg);
    void CancelCalls(ObjectId owner, std::string_view method);
    bool IsCallPending(ObjectId owner, std::string_view method) const;

    // The routine phase: resumes due routines and runs due calls, in start order.
    void RunDue();
    // Resumes routines waiting for the end of the frame.
    void RunEndOfFrame();
    // Routines and calls that have not ended.
    size_t Count() const { return tasks_.size() - finishedCount_; }

private:
    struct Call {
        double due = 0.0;
        double period = -1.0;  // < 0: once
        std::string method;
        Value arg;
    };
    // Kept small: the routine phase reads it for every due routine.
    struct Task {
        uint64_t id = 0;
        ObjectId owner = 0;
        Script* ownerPtr = nullptr;  // valid while Object::Find(owner) answers it
        Routine::Handle routine;     // empty for a delayed call
        bool finished = false;
        bool running = false;
        bool stopRequested = false;
        std::unique_ptr<Call> call;  // delayed calls only
    };
    // A queue entry; the id is kept beside the task so that ordering reads no task.
    struct Entry {
        uint64_t id;
        Task* task;
        int64_t frame;  // next-frame waits: the frame in which it suspended
    };
    // A heap entry: due at `at` (game or real seconds).
    struct Timed {
        double at;
        uint64_t id;
        Task* task;
    };
    struct Later {  // heap order: the earliest due on top, ties in start order
        bool operator()(const Timed& a, const Timed& b) const { return a.at > b.at || (a.at == b.at && a.id > b.id); }
    };

    Task* FindTask(uint64_t id) const;
    bool IsDue(const Task& t) const;
    bool OwnerCanRun(const Task& t) const;
    void Resume(Task& t);
    void ReportFailure(Task& t);
    // Files a suspended routine under the queue of its wait.
    void Enqueue(Task& t);
    void Finish(Task& t);
    void MarkFinished(Task& t);
    void RunCall(Task& t);
    void StopDestroying();
    // Whether the routine phase has anything to run or end (cheap: the queues' heads).
    bool AnythingDue() const;
    static void Push(std::vector<Timed>& heap, double at, Task& t);
    void CollectTimed(std::vector<Timed>& heap, double now, std::vector<Entry>& due);
    void MaybeCompact();

    World& world_;
    std::vector<std::unique_ptr<Task>> tasks_;  // start order (rising ids)
    std::unordered_map<ObjectId, uint32_t> ownerTasks_;  // unfinished tasks per owner
    size_t finishedCount_ = 0;                           // finished tasks still in tasks_
    std::vector<Timed> gameTimeWaits_, realTimeWaits_, calls_;  // heaps (Later)
    std::vector<Entry> nextFrame_, endOfFrame_, polled_;
    bool nextFrameSorted_ = true, endOfFrameSorted_ = true;  // in start order
    std::vector<ObjectId> destroying_;  // owners marked for destruction this frame
    std::vector<Entry> scratch_;        // reused by the passes
    uint64_t nextId_ = 1;
    int depth_ = 0;  // > 0 while a pass walks its entries
};

}  // namespace engine
