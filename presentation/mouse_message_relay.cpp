/*
 * Makes sure at the first frame that the cameras have a TouchProjector, and registers the relay's
 * two settings and its touch methods by name.
 */
#include "presentation/mouse_message_relay.h"

#include "core/extensions/components.h"
#include "engine/render/camera.h"
#include "presentation/touch_projector.h"

namespace velmora {

// Covers the cameras listed at this moment; one created later gets no projector from this call.
void MouseMessageRelay::OnFirstFrame() {
    for (engine::Camera* camera : engine::Camera::AllCameras())
        UtilityExtensions::GetOrAddComponent<TouchProjector>(camera);
}

void RegisterMouseMessageRelayTypes() {
    using R = MouseMessageRelay;
    // The method strings match the member names, so renaming a member means looking at its string
    // too.
    engine::ReflectComponent<R>("MouseMessageRelay")
        .Base<engine::Script>()
        .Field("allowMultitouch", &R::allowMultitouch)
        .Field("touchIndex", &R::touchIndex)
        .Method("OnTouchDown", &R::OnTouchDown)
        .Method("OnTouchUp", &R::OnTouchUp)
        .Method("OnTouchUpAsButton", &R::OnTouchUpAsButton)
        .Method("OnTouchEnter", &R::OnTouchEnter)
        .Method("OnTouchExit", &R::OnTouchExit)
        .Method("OnTouchOver", &R::OnTouchOver)
        .Method("OnTouchDrag", &R::OnTouchDrag);
}

}  // namespace velmora
