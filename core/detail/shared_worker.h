#pragma once
// One object graph writer or reader per thread, kept from one call to the next.

#include <utility>

namespace velmora::detail {

// Runs `args` on this thread's shared `Worker`, which keeps its room from one call to the
// next; a call made while it is busy (from a custom writer or reader) gets one of its own.
template <class Worker, class... Args>
auto RunShared(Args&&... args) {
    thread_local Worker shared;
    thread_local bool busy = false;
    if (busy) return Worker().Run(std::forward<Args>(args)...);
    busy = true;
    struct Done {
        ~Done() {
            shared.Reset();
            busy = false;
        }
    } done;
    return shared.Run(std::forward<Args>(args)...);
}

}  // namespace velmora::detail
