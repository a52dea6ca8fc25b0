#pragma once
// Turns touches into pointer events: sits on a camera's scene object and, every frame
// after the physics step, casts a ray from that camera through each touch and tells
// the MouseMessageRelay on the hit collider's own object what the touch did. Every
// camera with a projector raises its own events: a relay seen by two cameras hears
// each event twice.
//
// Per touch slot (the touch's index in the platform's list, below 20) the projector
// remembers the relay the touch was last over and whether the touch still counts as a
// button press there:
//   began on R       R down, over, enter                        press counts
//   moved on R       R over, drag; coming from elsewhere also
//                    R enter and the previous relay's exit       press lost when it came from elsewhere
//   stationary on R  R over
//   ended/cancelled  on the previous relay: up, up-as-button while the press counts,
//                    exit; the slot empties
//   on no relay      the previous relay's exit, the slot empties; press lost
// A relay destroyed while in a slot gets no calls (and a miss leaves that slot as it
// is). Subscribers are called unprotected: an exception ends the frame's step.

#include <cstdint>
#include <vector>

#include "engine/core/script.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "presentation/mouse_message_relay.h"

namespace velmora {

class TouchProjector : public engine::Script {
protected:
    // Sizes the slots and takes the own camera and its culling mask.
    void OnCreate() override;
    // Casts the touches and raises the relays' events.
    void OnUpdate() override;

private:
    friend void RegisterTouchProjectorTypes();

    // Handles touch `index` in `phase` at `screen` (pixels, bottom-left origin).
    void Project(int32_t index, engine::TouchPhase phase, const engine::Vector2& screen);

    // Number of touch slots.
    static inline int32_t touchBuffer_ = 20;

    std::vector<engine::Ref<MouseMessageRelay>> lastRelays_;  // per slot: relay last over, empty = none
    std::vector<uint8_t> buttonTracker_;                      // per slot: 1 while the press counts
    int32_t castMask_ = 0;                                    // layers the rays test
    engine::Ref<engine::Camera> myCam_;
};

void RegisterTouchProjectorTypes();

}  // namespace velmora
