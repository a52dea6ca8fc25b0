/*
 * Registers the relay component for reflection, with engine::Script as its base and no fields.
 */
#include "presentation/collider_message_relay.h"

#include "engine/core/scene_object.h"

namespace velmora {

void RegisterColliderMessageRelayTypes() {
    engine::ReflectComponent<ColliderMessageRelay>("ColliderMessageRelay").Base<engine::Script>();
}

}  // namespace velmora
