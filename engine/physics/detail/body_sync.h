#pragma once
// Keeping the Bullet bodies and the scene in step (body_sync.cpp): what the rest of the
// physics subsystem needs from it. Private to engine/physics.

#include "engine/physics/detail/bullet_world.h"

namespace engine::detail {

// Takes a body out of the Bullet world (nothing when it is not in it).
void RemoveFromWorld(BulletWorld& bw, BodyEntry& body);
// Takes a collider out of the body it belongs to; the body's shape is rebuilt at the
// next synchronisation.
void DetachCollider(BulletWorld& bw, ColliderEntry& c);
// Writes the placements of the bodies that the step moved to their transforms.
void WriteBackMovedBodies(BulletWorld& bw);

}  // namespace engine::detail
