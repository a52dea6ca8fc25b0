#pragma once
// Comparable callbacks and multicast events.
//
// A Delegate is a value {thunk, instance} that owns nothing of its target: two
// delegates are equal when both parts are equal, so "remove this subscriber" and "is
// this the same callback" work. A delegate bound to an engine object does nothing (and
// answers a default result) once that object is destroyed.
// An Event calls its subscribers in subscription order; raising works on the list as
// it was when the raise began; subscribing the same delegate twice is ignored.

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Thunk = R (*)(void*, Args...);

    Delegate() = default;

    // A delegate over a callable object (a lambda). Copies of this delegate are equal
    // to it; two delegates made from separate lambdas are never equal.
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_r_v<R, F&, Args...>)
    Delegate(F&& f) {
        auto state = std::make_shared<std::decay_t<F>>(std::forward<F>(f));
        instance_ = state.get();
        state_ = std::move(state);
        thunk_ = [](void* p, Args... args) -> R {
            return std::invoke(*static_cast<std::decay_t<F>*>(p), std::forward<Args>(args)...);
        };
    }

    // A delegate bound to a member function of `target`.
    template <auto Method, class C>
    static Delegate Bind(C* target) {
        Delegate d;
        d.instance_ = const_cast<std::remove_const_t<C>*>(target);
        d.thunk_ = [](void* p, Args... args) -> R {
            return std::invoke(Method, static_cast<C*>(p), std::forward<Args>(args)...);
        };
        if constexpr (std::is_base_of_v<Object, std::remove_const_t<C>>) {
            d.guard_ = target ? static_cast<const Object*>(target)->InstanceId() : 0;
        }
        return d;
    }

    // A delegate over a free (or static member) function.
    template <auto Function>
    static Delegate Bind() {
        Delegate d;
        d.thunk_ = [](void*, Args... args) -> R { return std::invoke(Function, std::forward<Args>(args)...); };
        return d;
    }

    bool IsBound() const { return thunk_ != nullptr; }
    explicit operator bool() const { return IsBound(); }
    // False once the engine object it is bound to has been destroyed.
    bool IsTargetAlive() const { return guard_ == 0 || Object::IsAlive(guard_); }

    R operator()(Args... args) const {
        if (!thunk_ || !IsTargetAlive()) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return thunk_(instance_, std::forward<Args>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.thunk_ == b.thunk_ && a.instance_ == b.instance_;
    }

private:
    Thunk thunk_ = nullptr;
    void* instance_ = nullptr;
    ObjectId guard_ = 0;
    std::shared_ptr<void> state_;
};

// Multicast event. Subscribe/Unsubscribe replace the list as a whole, so a raise in
// progress is never disturbed by subscribers that come or go during it.
template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds `h` at the end; a delegate already subscribed is not added twice.
    void Subscribe(const Handler& h) {
        if (!h || Contains(h)) return;
        auto next = std::make_shared<std::vector<Handler>>(list_ ? *list_ : std::vector<Handler>{});
        next->push_back(h);
        list_ = std::move(next);
    }
    // Removes `h` (compared by value); unknown delegates are ignored.
    void Unsubscribe(const Handler& h) {
        if (!Contains(h)) return;
        auto next = std::make_shared<std::vector<Handler>>(*list_);
        next->erase(std::find(next->begin(), next->end(), h));
        list_ = next->empty() ? nullptr : std::move(next);
    }
    Event& operator+=(const Handler& h) {
        Subscribe(h);
        return *this;
    }
    Event& operator-=(const Handler& h) {
        Unsubscribe(h);
        return *this;
    }

    bool Contains(const Handler& h) const {
        return list_ && std::find(list_->begin(), list_->end(), h) != list_->end();
    }
    size_t Count() const { return list_ ? list_->size() : 0; }
    bool HasSubscribers() const { return Count() > 0; }
    void Clear() { list_.reset(); }

    // Calls every subscriber in subscription order; nothing happens without subscribers.
    void Raise(Args... args) const {
        auto snapshot = list_;
        if (!snapshot) return;
        for (const Handler& h : *snapshot) h(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    std::shared_ptr<const std::vector<Handler>> list_;
};

// Subscribe / unsubscribe access to an owner's private event; it cannot raise it.
template <class... Args>
class EventSubscriptions {
public:
    using Handler = typename Event<Args...>::Handler;

    explicit EventSubscriptions(Event<Args...>& event) : event_(&event) {}

    // Adds `h` after the present subscribers; a delegate already there is not added twice.
    void Subscribe(const Handler& h) const { event_->Subscribe(h); }
    // Removes `h`; a delegate that is not subscribed changes nothing.
    void Unsubscribe(const Handler& h) const { event_->Unsubscribe(h); }
    const EventSubscriptions& operator+=(const Handler& h) const {
        Subscribe(h);
        return *this;
    }
    const EventSubscriptions& operator-=(const Handler& h) const {
        Unsubscribe(h);
        return *this;
    }
    bool Contains(const Handler& h) const { return event_->Contains(h); }
    size_t Count() const { return event_->Count(); }

private:
    Event<Args...>* event_;
};

}  // namespace engine
