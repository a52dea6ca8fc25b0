#pragma once
// Registration of the orientation and layout components with the type registry.

namespace velmora {

// Registers FaceCamera, LookAt, FaceDirectionOfMovement, MaintainIdentityOrientation,
// MaintainRelativePosition, AnchorToScreenPoint, ConformToBounds, ResizeBasedOnAspectRatio,
// NoOffsetsOnRect, RelativeOffset and FramingRenderer with their scene fields.
void RegisterLayoutComponentTypes();

}  // namespace velmora
