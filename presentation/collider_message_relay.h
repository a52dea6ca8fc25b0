#pragma once
// Re-raises the physics callbacks of this component's scene object (contacts begin,
// stay and end; triggers entered, stayed in and left) as events that any component
// can subscribe to. Stay events come once per physics step.

#include "engine/core/delegate.h"
#include "engine/core/script.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "presentation/lifecycle_message_relay.h"

namespace velmora {

class ColliderMessageRelay : public engine::Script {
public:
    // Called with the raising relay and the collision record (valid during the call).
    using CollisionRelay = engine::Delegate<void(ColliderMessageRelay* cmr, const engine::Collision& col)>;
    // Called with the raising relay and the other collider.
    using ColliderRelay = engine::Delegate<void(ColliderMessageRelay* cmr, engine::Collider& col)>;

    using CollisionEvents = engine::EventSubscriptions<ColliderMessageRelay*, const engine::Collision&>;
    using ColliderEvents = engine::EventSubscriptions<ColliderMessageRelay*, engine::Collider&>;

    // A contact with this object begins.
    CollisionEvents onCollisionEnter() { return CollisionEvents(onCollisionEnter_); }
    // Each physics step while a contact lasts.
    CollisionEvents onCollisionStay() { return CollisionEvents(onCollisionStay_); }
    // A contact ends.
    CollisionEvents onCollisionExit() { return CollisionEvents(onCollisionExit_); }
    // Another collider enters this object's trigger, or this object enters a trigger.
    ColliderEvents onTriggerEnter() { return ColliderEvents(onTriggerEnter_); }
    // Each physics step while it stays.
    ColliderEvents onTriggerStay() { return ColliderEvents(onTriggerStay_); }
    // It leaves.
    ColliderEvents onTriggerExit() { return ColliderEvents(onTriggerExit_); }

protected:
    void OnContactBegin(const engine::Collision& col) override { onCollisionEnter_.Raise(this, col); }
    void OnContactStay(const engine::Collision& col) override { onCollisionStay_.Raise(this, col); }
    void OnContactEnd(const engine::Collision& col) override { onCollisionExit_.Raise(this, col); }
    void OnTriggerBegin(engine::Collider& col) override { onTriggerEnter_.Raise(this, col); }
    void OnTriggerStay(engine::Collider& col) override { onTriggerStay_.Raise(this, col); }
    void OnTriggerEnd(engine::Collider& col) override { onTriggerExit_.Raise(this, col); }

private:
    engine::Event<ColliderMessageRelay*, const engine::Collision&> onCollisionEnter_;
    engine::Event<ColliderMessageRelay*, const engine::Collision&> onCollisionStay_;
    engine::Event<ColliderMessageRelay*, const engine::Collision&> onCollisionExit_;
    engine::Event<ColliderMessageRelay*, engine::Collider&> onTriggerEnter_;
    engine::Event<ColliderMessageRelay*, engine::Collider&> onTriggerStay_;
    engine::Event<ColliderMessageRelay*, engine::Collider&> onTriggerExit_;
};

void RegisterColliderMessageRelayTypes();

}  // namespace velmora
