#pragma once
// Contacts and triggers (contact_dispatch.cpp): what the rest of the physics subsystem
// needs from them. Private to engine/physics.

#include "engine/core/object.h"
#include "engine/physics/detail/bullet_world.h"

namespace engine::detail {

// Compares the touching pairs of the step just taken with those of the last one and
// runs the begin, stay and end hooks.
void ReportContacts(BulletWorld& bw);
// Forgets the pairs of a collider that leaves the simulation (no end hooks run for them).
void DropPairsOf(BulletWorld& bw, ObjectId id);

}  // namespace engine::detail
