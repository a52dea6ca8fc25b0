/*
 * Raycasts each touch once per update and compares the relay it hits with the one its slot
 * remembers; the difference and the touch phase decide which events are raised. OnCreate has to
 * run first, because it sizes the two slot lists that Project indexes.
 */
#include "presentation/touch_projector.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_settings.h"

namespace velmora {

void TouchProjector::OnCreate() {
    // A negative buffer size becomes zero slots instead of wrapping to a huge unsigned count.
    const auto slots = static_cast<size_t>(std::max<int32_t>(touchBuffer_, 0));
    lastRelays_.assign(slots, nullptr);
    buttonTracker_.assign(slots, 0);
    myCam_ = GetComponent<engine::Camera>();
    // The mask is copied once, so a later change to the camera's culling mask does not reach the
    // rays.
    if (myCam_)
        castMask_ = myCam_->cullingMask;
    else
        engine::Log::Error("TouchProjector on '" + Owner().Name() + "' has no camera on its object: it projects no touches");
}

void TouchProjector::OnUpdate() {
    if (!myCam_) return;
    // With 20 slots and 25 touches, indices 0 to 19 are handled and the rest ignored.
    const int count = std::min(engine::Input::TouchCount(), static_cast<int>(lastRelays_.size()));
    for (int i = 0; i < count; ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        Project(i, touch.phase, touch.position);
    }
}

void TouchProjector::Project(int32_t index, engine::TouchPhase phase, const engine::Vector2& screen) {
    const auto i = static_cast<size_t>(index);
    const engine::Ray ray = myCam_->RayThroughScreenPoint(engine::Vector3(screen.x, screen.y, 0.0f));
    engine::RayHit hit;
    MouseMessageRelay* relay = nullptr;
    if (engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, castMask_) && hit.collider)
        relay = hit.collider->Owner().GetComponent<MouseMessageRelay>();

    // A hit on an object without a relay counts as a miss. The phase is not looked at here, so a
    // touch that ends off any relay causes an exit but no up.
    if (!relay) {
        buttonTracker_[i] = 0;
        if (MouseMessageRelay* last = lastRelays_[i].Get()) {
            last->OnTouchExit();
            lastRelays_[i] = nullptr;
        }
        return;
    }

    // Destruction waits for the end of the frame, so `relay` stays valid here; `prev`
    // may name a relay destroyed in an earlier frame.
    relay->touchIndex = index;
    // Saved before the slot is overwritten, since the enter, exit and up calls below need the old
    // relay.
    const engine::Ref<MouseMessageRelay> prevRef = lastRelays_[i];
    MouseMessageRelay* prev = prevRef.Get();
    lastRelays_[i] = relay;

    switch (phase) {
        case engine::TouchPhase::Began:
            relay->OnTouchDown();
            relay->OnTouchOver();
            relay->OnTouchEnter();
            buttonTracker_[i] = 1;
            break;
        case engine::TouchPhase::Moved:
            relay->OnTouchOver();
            relay->OnTouchDrag();
            // Pressing on A and sliding to B clears the press; sliding back to A and lifting there
            // then gives up and exit, but no up-as-button.
            if (prev != relay) {
                relay->OnTouchEnter();
                if (prev) prev->OnTouchExit();
                buttonTracker_[i] = 0;
            }
            break;
        case engine::TouchPhase::Stationary:
            relay->OnTouchOver();
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            if (prev) {
                prev->OnTouchUp();
                if (buttonTracker_[i]) prev->OnTouchUpAsButton();
                prev->OnTouchExit();
            }
            // The slot was filled above; left so, a later touch with this index could send this
            // relay a second exit.
            lastRelays_[i] = nullptr;
            break;
    }
}

void RegisterTouchProjectorTypes() {
    using P = TouchProjector;
    using engine::Access;
    engine::ReflectComponent<P>("TouchProjector")
        .Base<engine::Script>()
        .StaticField("touchBuffer", &P::touchBuffer_, Access::NonPublic)
        .Field("lastRelays", &P::lastRelays_, Access::NonPublic)
        .Field("buttonTracker", &P::buttonTracker_, Access::NonPublic)
        .Field("castMask", &P::castMask_, Access::NonPublic)
        .Field("myCam", &P::myCam_, Access::NonPublic);
}

}  // namespace velmora
