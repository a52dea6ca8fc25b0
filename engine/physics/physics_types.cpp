/*
 * Describes the physics components to the reflection system. Each chain gives a type its
 * registered name, its base and the fields reachable by name, bound to member pointers. The names
 * are separate strings, so renaming a member leaves its registered name as it was.
 */
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/navigation_agent.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

void RegisterPhysicsTypes() {
    // The velocity fields bind to the component's stored values, not to Bullet's. While the body
    // is simulated they hold what was last set through the component; the live values come from
    // Velocity and AngularVelocity.
    ReflectComponent<RigidBody>("RigidBody")
        .Base<Component>()
        .Field("mass", &RigidBody::mass)
        .Field("drag", &RigidBody::drag)
        .Field("angularDrag", &RigidBody::angularDrag)
        .Field("useGravity", &RigidBody::useGravity)
        .Field("isKinematic", &RigidBody::isKinematic)
        .Field("freezeRotation", &RigidBody::freezeRotation)
        .Field("velocity", &RigidBody::velocity_, Access::NonPublic)
        .Field("angularVelocity", &RigidBody::angularVelocity_, Access::NonPublic);
    ReflectComponent<RigidBody2D>("RigidBody2D")
        .Base<Component>()
        .Field("mass", &RigidBody2D::mass)
        .Field("gravityScale", &RigidBody2D::gravityScale)
        .Field("isKinematic", &RigidBody2D::isKinematic)
        .Field("velocity", &RigidBody2D::velocity_, Access::NonPublic)
        .Field("angularVelocity", &RigidBody2D::angularVelocity_, Access::NonPublic);
    ReflectComponent<ConstantForce>("ConstantForce")
        .Base<SwitchableComponent>()
        .Field("force", &ConstantForce::force)
        .Field("relativeForce", &ConstantForce::relativeForce)
        .Field("torque", &ConstantForce::torque)
        .Field("relativeTorque", &ConstantForce::relativeTorque);
    // The fields shared by the box, sphere and capsule are registered once here; those types name
    // this one as their base and add only their own dimensions.
    Reflect<Collider>("Collider")
        .Base<SwitchableComponent>()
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
    // Its base is SwitchableComponent and not Collider, so it registers a center of its own and
    // has no trigger, friction or bounciness field.
    ReflectComponent<WheelCollider>("WheelCollider")
        .Base<SwitchableComponent>()
        .Field("radius", &WheelCollider::radius)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Field("center", &WheelCollider::center);
    ReflectEnum<NavigationPathStatus>("NavigationPathStatus")
        .Value("PathComplete", NavigationPathStatus::PathComplete)
        .Value("PathPartial", NavigationPathStatus::PathPartial)
        .Value("PathInvalid", NavigationPathStatus::PathInvalid);
    // Only the settings are registered. The destination, path flags, status and velocity are
    // running state and stay out.
    ReflectComponent<NavigationAgent>("NavigationAgent")
        .Base<SwitchableComponent>()
        .Field("speed", &NavigationAgent::speed)
        .Field("stoppingDistance", &NavigationAgent::stoppingDistance)
        .Field("isStopped", &NavigationAgent::isStopped);
}

}  // namespace engine
