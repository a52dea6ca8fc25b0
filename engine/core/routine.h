#pragma once
// Resumable routines: C++20 coroutines started on a script component.
//
//   Routine Blink(Renderer& r) {
//       while (true) { r.Enabled(!r.Enabled()); co_await Seconds(0.5f); }
//   }
//   StartRoutine(Blink(renderer));
//
// Waits: Seconds (scaled game time; a time scale of 0 freezes it), RealSeconds,
// NextFrame, EndOfFrame (after drawing), Until(predicate), another started routine
// (`co_await handle`), or a routine object (`co_await Other()` starts it on the same
// owner and waits for it). Due routines resume in the frame's routine phase, in the
// order they were started. warning: a routine ends, without resuming, when its owner
// is destroyed or its scene object is deactivated; it keeps running while the owner
// is merely disabled.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/object.h"

namespace engine {

struct Seconds {
    constexpr explicit Seconds(float s) : seconds(s) {}
    float seconds;
};
struct RealSeconds {
    constexpr explicit RealSeconds(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct Until {
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

// Names a started routine; empty when it was never started.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t Id() const { return id_; }
    // True while the routine has not finished or been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return id_ != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;

private:
    uint64_t id_ = 0;
};

namespace detail {
// What a suspended routine waits for; kept small, as the routine phase reads it for
// every due routine. None while the routine runs and once it has ended (a queued
// routine always waits for something): after a resume, None means it ended.
struct Wait {
    enum class Kind : uint8_t { None, GameTime, RealTime, NextFrame, EndOfFrame, Predicate, Routine };
    Kind kind = Kind::None;
    bool stopRequested = false;  // stopped while running: it ends when it suspends
    float seconds = 0.0f;        // GameTime / RealTime: how long, from the moment it suspended
    uint64_t routine = 0;        // Routine: the awaited routine's id
    std::unique_ptr<std::function<bool()>> predicate;  // Predicate (null: always true)
};
}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::Wait wait;
        ObjectId owner = 0;       // set when started
        std::exception_ptr failure;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }

        struct WaitAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) const noexcept {}
            void await_resume() const noexcept {}
        };
        // The scheduler adds the clock's time when it files the routine, in the same frame.
        WaitAwaiter await_transform(Seconds s) {
            wait.kind = detail::Wait::Kind::GameTime;
            wait.seconds = s.seconds;
            return {};
        }
        WaitAwaiter await_transform(RealSeconds s) {
            wait.kind = detail::Wait::Kind::RealTime;
            wait.seconds = s.seconds;
            return {};
        }
        // The scheduler files the routine under the frame in which it suspended.
        WaitAwaiter await_transform(NextFrame) {
            wait.kind = detail::Wait::Kind::NextFrame;
            return {};
        }
        WaitAwaiter await_transform(EndOfFrame) {
            wait.kind = detail::Wait::Kind::EndOfFrame;
            return {};
        }
        WaitAwaiter await_transform(Until u);
        WaitAwaiter await_transform(RoutineHandle h);
        // Starts `r` on this routine's owner and waits until it ends.
        WaitAwaiter await_transform(Routine&& r);
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }
    bool IsValid() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace engine
