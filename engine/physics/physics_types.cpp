/*
 * Describes the physics components to the reflection layer, tying string names to members. A
 * single function runs one chain of calls per type: its name, the base it extends, then its fields
 * as name and member pointer. An enum is described the same way, with named values in place of
 * fields.
 */
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

// Rigidbody and Rigidbody2D declare this function a friend, because it takes pointers to their
// private velocity members.
void RegisterPhysicsTypes() {
    // The two velocity entries point at the stored members, not at the accessors, so a write
    // through them does not itself reach a live Bullet body.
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
    ReflectComponent<ConstantForce>("ConstantForce")
        .Base<Behaviour>()
        .Field("force", &ConstantForce::force)
        .Field("relativeForce", &ConstantForce::relativeForce)
        .Field("torque", &ConstantForce::torque)
        .Field("relativeTorque", &ConstantForce::relativeTorque);
    // The settings shared by the box, sphere and capsule colliders are listed once here; those
    // types name Collider as their base and add just their dimensions.
    Reflect<Collider>("Collider")
        .Base<Behaviour>()
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("bounciness", &Collider::bounciness)
        .Field("friction", &Collider::friction);
    ReflectComponent<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
    ReflectComponent<SphereCollider>("SphereCollider").Base<Collider>().Field("radius", &SphereCollider::radius);
    ReflectComponent<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    // The base is Behaviour, not Collider, so a wheel has no trigger, friction or bounciness entry
    // and must list a center of its own.
    ReflectComponent<WheelCollider>("WheelCollider")
        .Base<Behaviour>()
        .Field("radius", &WheelCollider::radius)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Field("center", &WheelCollider::center);
    ReflectEnum<NavMeshPathStatus>("NavMeshPathStatus")
        .Value("PathComplete", NavMeshPathStatus::PathComplete)
        .Value("PathPartial", NavMeshPathStatus::PathPartial)
        .Value("PathInvalid", NavMeshPathStatus::PathInvalid);
    ReflectComponent<NavMeshAgent>("NavMeshAgent")
        .Base<Behaviour>()
        .Field("speed", &NavMeshAgent::speed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("isStopped", &NavMeshAgent::isStopped);
}

}  // namespace engine
