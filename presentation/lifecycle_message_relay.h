#pragma once
// Raises an event each time this component is disabled: when it is switched off, when
// its scene object is deactivated and when it is destroyed while enabled.

#include "engine/core/delegate.h"
#include "engine/core/script.h"

namespace velmora {

class LifecycleMessageRelay : public engine::Script {
public:
    // Called with the relay that is being disabled.
    using Relay = engine::Delegate<void(LifecycleMessageRelay* umr)>;

    // Raised on every transition to disabled (switched off, deactivated, destroyed).
    engine::EventSubscriptions<LifecycleMessageRelay*> onDisable() { return engine::EventSubscriptions(onDisable_); }

protected:
    void OnDisable() override;

private:
    engine::Event<LifecycleMessageRelay*> onDisable_;
};

void RegisterLifecycleMessageRelayTypes();

}  // namespace velmora
