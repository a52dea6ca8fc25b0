#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void RegisterPhysicsTypes() {
    ReflectComponent<Rigidbody>("Rigidbody")
        .Base<Component>()
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .Field("velocity", &Rigidbody::velocity_, Access::NonPublic)
        .Field("angularVelocity", &Rigidbody::angularVelocity_, Access::NonPublic);
    ReflectComponent<Rigidbody2D>("Rigidbody2D")
        .Base<Component>()
        .Field("mass", &Rigidbody2D::mass)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("isKinematic", &Rigidbody2D::isKinematic)
        .Field("velocity", &Rigidbody2D::velocity_, Access::NonPublic)
        .Field("angularVelocity", &Rigidbody2D::angularVelocity_, Access::NonPublic);
}

}  // namespace engine
