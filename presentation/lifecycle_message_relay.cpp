/*
 * Forwards the engine's disable callback to subscribers, passing the relay itself, and registers
 * the component without fields.
 */
#include "presentation/lifecycle_message_relay.h"

#include "engine/core/scene_object.h"

namespace velmora {

void LifecycleMessageRelay::OnDisable() { onDisable_.Raise(this); }

void RegisterLifecycleMessageRelayTypes() {
    engine::ReflectComponent<LifecycleMessageRelay>("LifecycleMessageRelay").Base<engine::Script>();
}

}  // namespace velmora
