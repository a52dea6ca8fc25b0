#pragma once
// Registration of the motion components (ConstantRotate, ConstantScale, ConstantMotion,
// CopyPosition, MoveTowards, Pendulate, SinwaveRigidbody, SpinRigidbody,
// StackedSwivels, Wheel, MovementCausesRolling) with the type registry.

namespace velmora {

void RegisterMotionComponentTypes();

}  // namespace velmora
