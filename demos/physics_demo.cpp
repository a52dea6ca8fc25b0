/*
 * Runs a repeating cycle for one ball: at rest on the tee, in flight, then back again. The first
 * frame notes the tee and subscribes to taps and contacts through relays on the ball, since this
 * script may sit on another object. flying_ gates the cycle: Launch sets it, while a wall hit or a
 * timeout clears it and schedules Respawn by name.
 */
#include "demos/physics_demo.h"

#include <cstdio>

#include "core/extensions/components.h"
#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/rigid_body.h"
#include "presentation/collider_message_relay.h"
#include "presentation/mouse_message_relay.h"

namespace cricket::demo {

using engine::Vector3;

void BallLauncher::OnFirstFrame() {
    if (!ball) {
        engine::Log::Error("BallLauncher on '" + Owner().Name() + "' has no ball");
        return;
    }
    // The ball's placement in the scene defines the tee, so it must be read before anything moves
    // the ball.
    tee_ = ball->GetTransform().Position();
    auto& pointer = velmora::UtilityExtensions::GetOrAddComponent<velmora::MouseMessageRelay>(ball->GetTransform());
    pointer.OnUpAsButton += velmora::MouseMessageRelay::Relay::Bind<&BallLauncher::Tapped>(this);
    auto& contacts = velmora::UtilityExtensions::GetOrAddComponent<velmora::ColliderMessageRelay>(ball->GetTransform());
    contacts.onCollisionEnter() += velmora::ColliderMessageRelay::CollisionRelay::Bind<&BallLauncher::Touched>(this);
    Respawn();
}

void BallLauncher::Respawn() {
    if (!ball) return;
    // The handles are needed to remove the drawn lines, so this has to come before the clear.
    velmora::PersistentDebugLine::UnregisterLine(trail_);
    trail_.clear();
    ball->SetActive(true);
    auto& rb = velmora::UtilityExtensions::GetOrAddComponent<engine::RigidBody>(ball->GetTransform());
    // A kinematic body isn't moved by gravity or forces, which holds the ball on the tee until
    // Launch turns this off.
    rb.isKinematic = true;
    rb.Velocity(Vector3::Zero());
    rb.AngularVelocity(Vector3::Zero());
    rb.Position(tee_);
    // Looks the force up without adding one, as there may be none before the first launch.
    if (auto* force = ball->GetComponent<engine::ConstantForce>()) force->force = Vector3::Zero();
    flying_ = false;
    Say("Tap the ball to hit it at the wall");
}

void BallLauncher::Launch() {
    // An inactive ball is one that has hit the wall and is waiting for Respawn, so it can't be
    // launched yet.
    if (!ball || flying_ || !ball->ActiveSelf()) return;
    auto& rb = velmora::UtilityExtensions::GetOrAddComponent<engine::RigidBody>(ball->GetTransform());
    rb.isKinematic = false;
    rb.Velocity(launchVelocity);
    velmora::UtilityExtensions::GetOrAddComponent<engine::ConstantForce>(ball->GetTransform()).force = wind;
    flying_ = true;
    launchedAt_ = engine::Time::GameTime();
    // The first trail segment starts here. A value left from the previous flight would draw a line
    // across the scene.
    last_ = rb.Position();
    ++launches;
    engine::Log::Info("Ball launched (" + std::to_string(launches) + ")");
    Say("In flight...");
}

void BallLauncher::Tapped(velmora::MouseMessageRelay*) { Launch(); }

void BallLauncher::Touched(velmora::ColliderMessageRelay*, const engine::Collision& collision) {
    engine::SceneObject* other = collision.sceneObject();
    // Contacts while the ball rests on the tee don't count, nor do further ones after the hit that
    // ended the flight.
    if (!other || !flying_) return;
    engine::Log::Debug("hit " + other->Tag() + " " + other->Name());
    // Touching anything else, such as the ground, is only logged and the flight goes on.
    if (!other->CompareTag("HideBall")) return;
    ++wallHits;
    flying_ = false;
    ball->SetActive(false);
    char speed[32];
    std::snprintf(speed, sizeof speed, "%.1f", collision.relativeVelocity.Magnitude());
    Say(std::string("Smashed into the wall at ") + speed + " m/s!");
    // The string must match a method name registered in RegisterPhysicsDemoTypes.
    CallLater("Respawn", respawnDelay);
}

void BallLauncher::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) Launch();
    if (!flying_ || !ball) return;
    Vector3 now = ball->GetTransform().Position();
    // Frames in which the ball hasn't moved add no segment, so the trail holds no zero-length
    // lines.
    if (!(now == last_)) trail_.push_back(velmora::PersistentDebugLine::RegisterLine(last_, now, {1.0f, 0.9f, 0.3f, 1.0f}));
    last_ = now;
    // Measured in game time: with the default limit, a launch at 12.0 s times out on the first
    // frame past 18.0 s.
    if (engine::Time::GameTime() - launchedAt_ > flightLimit) {
        Say("Missed! Back to the tee");
        CallLater("Respawn", 0.5f);
        flying_ = false;
    }
}

void BallLauncher::Say(const std::string& text) {
    if (label) label->text = text;
}

void RegisterPhysicsDemoTypes() {
    engine::ReflectComponent<BallLauncher>("BallLauncher")
        .Base<engine::Script>()
        .Field("ball", &BallLauncher::ball)
        .Field("label", &BallLauncher::label)
        .Field("launchVelocity", &BallLauncher::launchVelocity)
        .Field("wind", &BallLauncher::wind)
        .Field("respawnDelay", &BallLauncher::respawnDelay)
        .Field("flightLimit", &BallLauncher::flightLimit)
        .Field("launches", &BallLauncher::launches)
        .Field("wallHits", &BallLauncher::wallHits)
        .Method("Launch", &BallLauncher::Launch)
        .Method("Respawn", &BallLauncher::Respawn);
}

}  // namespace cricket::demo
