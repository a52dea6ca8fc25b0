#pragma once
// Raises an event each time this component is disabled: when it is switched off, when
// its scene object is deactivated and when it is destroyed while enabled.
// Also home of EventSubscriptions, the subscribe-only face of an event that only its
// owner raises (used by the relays of this kit).

#include "engine/core/delegate.h"
#include "engine/core/script.h"

namespace velmora {

// Subscribe / unsubscribe access to an owner's private event; it cannot raise it.
template <class... Args>
class EventSubscriptions {
public:
    using Handler = typename engine::Event<Args...>::Handler;

    explicit EventSubscriptions(engine::Event<Args...>& event) : event_(&event) {}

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
    engine::Event<Args...>* event_;
};

class LifecycleMessageRelay : public engine::Script {
public:
    // Called with the relay that is being disabled.
    using Relay = engine::Delegate<void(LifecycleMessageRelay* umr)>;

    // Raised on every transition to disabled (switched off, deactivated, destroyed).
    EventSubscriptions<LifecycleMessageRelay*> onDisable() { return EventSubscriptions(onDisable_); }

protected:
    void OnDisable() override;

private:
    engine::Event<LifecycleMessageRelay*> onDisable_;
};

void RegisterLifecycleMessageRelayTypes();

}  // namespace velmora
