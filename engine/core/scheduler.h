#pragma once
// The world's list of started routines and pending delayed calls, kept in start
// order. Used by World and Script; not meant for direct use by components.

#include <memory>
#include <string>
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

    RoutineHandle Start(Script& owner, Routine routine);
    void Stop(RoutineHandle handle);
    bool IsRunning(uint64_t id) const;
    // Ends every routine and call of `owner` (destruction) or only its routines
    // (deactivation).
    void StopAll(ObjectId owner, bool routines, bool calls);

    void AddCall(Script& owner, std::string method, double due, double period, Value arg);
    void CancelCalls(ObjectId owner, std::string_view method);
    bool IsCallPending(ObjectId owner, std::string_view method) const;

    // The routine phase: resumes due routines and runs due calls, in start order.
    void RunDue();
    // Resumes routines waiting for the end of the frame.
    void RunEndOfFrame();
    size_t Count() const { return tasks_.size(); }

private:
    struct Task {
        uint64_t id = 0;
        ObjectId owner = 0;
        Script* ownerPtr = nullptr;  // valid while Object::Find(owner) answers it
        Routine::Handle routine;  // empty for a delayed call
        std::string method;
        Value arg;
        double due = 0.0;
        double period = -1.0;
        bool finished = false;
        bool running = false;
        bool stopRequested = false;
    };
    Task* FindTask(uint64_t id) const;
    bool IsDue(const Task& t) const;
    bool OwnerCanRun(const Task& t) const;
    void Resume(Task& t);
    void Finish(Task& t);
    void RunCall(Task& t);
    void Compact();

    World& world_;
    std::vector<std::unique_ptr<Task>> tasks_;
    uint64_t nextId_ = 1;
    int depth_ = 0;  // > 0 while a pass walks the list
};

}  // namespace engine
