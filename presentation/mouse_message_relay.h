#pragma once
// Pointer events for the collider on this component's scene object: the touch
// projectors on the cameras (presentation/touch_projector.h) call the raisers below for
// every touch whose ray hits that collider, so that a button or menu item elsewhere can
// subscribe instead of sitting on the collider's object itself.

#include <cstdint>

#include "engine/core/delegate.h"
#include "engine/core/script.h"

namespace velmora {

class MouseMessageRelay : public engine::Script {
public:
    // Called with the relay that raises the event.
    using Relay = engine::Delegate<void(MouseMessageRelay* relayer)>;
    using RelayEvent = engine::Event<MouseMessageRelay*>;

    bool allowMultitouch = false;  // kept with the component; nothing reads it
    // List index of the touch that last hit this relay (set before any event is raised).
    int32_t touchIndex = 0;

    RelayEvent OnDown;
    RelayEvent OnUp;
    RelayEvent OnUpAsButton;
    RelayEvent OnEnter;
    RelayEvent OnExit;
    RelayEvent OnOver;
    RelayEvent OnDrag;

    // Raise OnDown with this relay; callable by any code to simulate input.
    void OnTouchDown() { OnDown.Raise(this); }
    // Raise OnUp.
    void OnTouchUp() { OnUp.Raise(this); }
    // Raise OnUpAsButton.
    void OnTouchUpAsButton() { OnUpAsButton.Raise(this); }
    // Raise OnEnter.
    void OnTouchEnter() { OnEnter.Raise(this); }
    // Raise OnExit.
    void OnTouchExit() { OnExit.Raise(this); }
    // Raise OnOver.
    void OnTouchOver() { OnOver.Raise(this); }
    // Raise OnDrag.
    void OnTouchDrag() { OnDrag.Raise(this); }

protected:
    // Makes sure every camera of the scene carries a TouchProjector.
    void OnFirstFrame() override;
};

void RegisterMouseMessageRelayTypes();

}  // namespace velmora
