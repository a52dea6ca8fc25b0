/*
 * Runs small scenes through the physics system and compares positions, velocities, contact hooks
 * and query results with values worked out by hand. The fixture's helpers build boxes without a
 * rigid body, which stay fixed, and balls with one, which move. Tests then advance the world in
 * whole physics steps, so distances follow directly from speed and step count. A script attached
 * to the objects records the hooks in the order they arrive, and a helper shortens the repeated
 * lines so that tests need not know how many steps a contact lasted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/navigation_agent.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// Writes every contact and trigger hook it receives as one line: "begin Wall", ...
class ContactLog : public Script {
public:
    std::vector<std::string> lines;
    // A copy of the latest begin event, so that a test can inspect its contacts after the step
    // that reported it is over.
    Collision lastBegin;
    bool hideOnBegin = false;

protected:
    void OnContactBegin(const Collision& c) override {
        lines.push_back("begin " + c.sceneObject()->Name());
        lastBegin = c;
        // Switches the object off from inside its own hook, while the physics system is still
        // reporting contacts. That is the hard case, as later hooks of the same contact must then
        // stay away.
        if (hideOnBegin && c.collider->CompareTag("HideBall")) Owner().SetActive(false);
    }
    void OnContactStay(const Collision& c) override { lines.push_back("stay " + c.sceneObject()->Name()); }
    void OnContactEnd(const Collision& c) override { lines.push_back("end " + c.sceneObject()->Name()); }
    void OnTriggerBegin(Collider& o) override { lines.push_back("enter " + o.Owner().Name()); }
    void OnTriggerStay(Collider& o) override { lines.push_back("inside " + o.Owner().Name()); }
    void OnTriggerEnd(Collider& o) override { lines.push_back("leave " + o.Owner().Name()); }
};

// Collapses runs of equal lines: "stay Wall" x5 -> "stay Wall*".
std::vector<std::string> Runs(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        // The last output line may already carry its star, so both forms count as a repeat. Three
        // "stay Wall" lines give "stay Wall", then "stay Wall*", and the third changes nothing.
        if (!out.empty() && (out.back() == l || out.back() == l + "*")) {
            if (out.back() == l) out.back() += "*";
            continue;
        }
        out.push_back(l);
    }
    return out;
}

class PhysicsTest : public testing::EngineTest {
protected:
    // Makes the script type known to the engine's reflection, with Script as its base, since it is
    // defined only in these tests.
    void RegisterTypes() override { Reflect<ContactLog>("ContactLog").Base<Script>(); }

    // The size is the full edge length, centred on the position: a wall at z = 2 with depth 0.5
    // reaches from 1.75 to 2.25.
    SceneObject& Box(const std::string& name, Vector3 position, Vector3 size, int layer = 0) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().Position(position);
        object.Layer(layer);
        object.AddComponent<BoxCollider>().size = size;
        return object;
    }
    // A ball without gravity unless asked.
    RigidBody& Ball(Vector3 position, float radius = 0.1f, bool gravity = false) {
        SceneObject& object = SceneObject::Create("Ball");
        object.GetTransform().Position(position);
        object.AddComponent<SphereCollider>().radius = radius;
        RigidBody& rb = object.AddComponent<RigidBody>();
        rb.useGravity = gravity;
        return rb;
    }
    // Whole physics steps: 50 frames of 0.02 s make a second.
    void Steps(int n) { StepFrames(n, Time::kFixedDeltaTime); }
};

TEST_F(PhysicsTest, BallUnderVelocityAndConstantForceFollowsTheMotionEquation) {
    RigidBody& rb = Ball({0, 1, 0}, 0.1f, true);
    rb.mass = 2.0f;
    rb.Velocity({3, 4, 0});
    auto& force = rb.Owner().AddComponent<ConstantForce>();
    force.force = {0, 0, 6};  // 3 m/s^2 along z for 2 kg

    Steps(50);  // one second

    const float t = 1.0f;
    // The acceleration joins gravity with force over mass, 6 / 2 = 3 along z. After one second the
    // exact position is x = 3, y = 1 + 4 - 4.905 = 0.095 and z = 1.5.
    Vector3 a{0.0f, -9.81f, 3.0f};
    Vector3 expected = Vector3{0, 1, 0} + Vector3{3, 4, 0} * t + a * (0.5f * t * t);
    // The step integrates velocity first, so positions lead the exact curve by
    // a * t * dt / 2 at most.
    float tolerance = 0.5f * a.Magnitude() * t * Time::kFixedDeltaTime + 1e-3f;
    // The tolerance comes to about 0.5 * 10.26 * 0.02 + 0.001 = 0.104, so an integration error
    // growing faster than the known one would fail.
    Vector3 at = rb.Owner().GetTransform().Position();
    EXPECT_NEAR(at.x, expected.x, tolerance);
    EXPECT_NEAR(at.y, expected.y, tolerance);
    EXPECT_NEAR(at.z, expected.z, tolerance);
    // Under constant acceleration the stepped velocity has no such lead over the exact one, so it
    // gets a much tighter bound than the position.
    EXPECT_NEAR(rb.Velocity().z, 3.0f, 1e-3f);
    EXPECT_NEAR(rb.Velocity().y, 4.0f - 9.81f, 1e-3f);
}

TEST_F(PhysicsTest, TimeScaleZeroFreezesTheSimulation) {
    RigidBody& rb = Ball({0, 5, 0}, 0.1f, true);
    world().TimeScale(0.0f);
    StepFrames(30);
    // Exact equality is meant: with time stopped, not even a rounding error may move the ball.
    EXPECT_EQ(rb.Owner().GetTransform().Position(), Vector3(0, 5, 0));
    world().TimeScale(1.0f);
    StepFrames(30);
    EXPECT_LT(rb.Owner().GetTransform().Position().y, 5.0f);
}

TEST_F(PhysicsTest, ContactWithATaggedWallBeginsOnceThenStaysThenEnds) {
    SceneObject& wall = Box("Wall", {0, 0, 2}, {4, 4, 0.5f});
    wall.Tag("HideBall");
    auto& wallLog = wall.AddComponent<ContactLog>();
    RigidBody& rb = Ball({0, 0, 0});
    auto& ballLog = rb.Owner().AddComponent<ContactLog>();
    rb.Velocity({0, 0, 10});

    // At 10 m/s the ball covers 0.2 m a step. Its surface meets the wall when its centre is near z
    // = 1.65, after about 8 steps, which leaves the rest for stay lines.
    Steps(20);
    ASSERT_FALSE(ballLog.lines.empty());
    EXPECT_EQ(ballLog.lines.front(), "begin Wall");
    EXPECT_EQ(std::count(ballLog.lines.begin(), ballLog.lines.end(), "begin Wall"), 1);
    EXPECT_TRUE(ballLog.lastBegin.collider->CompareTag("HideBall"));
    ASSERT_FALSE(ballLog.lastBegin.contacts.empty());
    const ContactPoint& cp = ballLog.lastBegin.contacts.front();
    EXPECT_NEAR(cp.normal.z, -1.0f, 1e-3f);   // from the wall towards the ball
    EXPECT_NEAR(cp.point.z, 1.75f, 0.1f);     // at the wall's near face (as the step began)
    // This is the speed of approach from before the impact was resolved. Read after the collision,
    // it would be close to zero.
    EXPECT_NEAR(ballLog.lastBegin.relativeVelocity.z, 10.0f, 1e-3f);
    // The wall has a collider but no rigid body, so the other side of the contact has none to
    // report.
    EXPECT_EQ(ballLog.lastBegin.rigidBody, nullptr);
    ASSERT_FALSE(wallLog.lines.empty());
    EXPECT_EQ(wallLog.lines.front(), "begin Ball");

    rb.Position({0, 0, -3});  // moved away by code
    // Moving the body does not call the hooks by itself. The end is reported by the steps that
    // follow, when the pair is found apart.
    Steps(2);
    EXPECT_EQ(Runs(ballLog.lines), (std::vector<std::string>{"begin Wall", "stay Wall*", "end Wall"}));
    EXPECT_EQ(Runs(wallLog.lines), (std::vector<std::string>{"begin Ball", "stay Ball*", "end Ball"}));
}

TEST_F(PhysicsTest, ABallThatHidesOnBeginHearsNothingMore) {
    Box("Wall", {0, 0, 2}, {4, 4, 0.5f}).Tag("HideBall");
    RigidBody& rb = Ball({0, 0, 0});
    auto& log = rb.Owner().AddComponent<ContactLog>();
    log.hideOnBegin = true;
    rb.Velocity({0, 0, 10});
    Steps(30);
    // Neither a stay nor an end may follow: once inactive, the object gets no more hooks, even for
    // the contact it was in.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"begin Wall"}));
    EXPECT_FALSE(rb.Owner().ActiveSelf());
    EXPECT_FALSE(rb.IsSimulated());

    // Shown again, it flies on with the velocity it had.
    rb.Owner().SetActive(true);
    // From z = -1 the ball needs about 13 steps to reach the wall again, well within the 30. The
    // old contact was forgotten, so a second begin is reported and not a stay.
    rb.Position({0, 0, -1});
    rb.Velocity({0, 0, 10});
    Steps(30);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"begin Wall", "begin Wall"}));
}

TEST_F(PhysicsTest, TriggersReportEnterInsideLeaveAndPushNothing) {
    SceneObject& gate = Box("Gate", {0, 0, 2}, {2, 2, 0.5f});
    // A trigger reports overlaps through the trigger hooks and not the contact hooks, which is why
    // the expected lines read enter, inside and leave.
    gate.GetComponent<BoxCollider>()->isTrigger = true;
    auto& gateLog = gate.AddComponent<ContactLog>();
    RigidBody& rb = Ball({0, 0, 0});
    auto& ballLog = rb.Owner().AddComponent<ContactLog>();
    rb.Velocity({0, 0, 5});
    // The ball travels 5 m in this second. It enters near z = 1.65 and is clear of the gate near z
    // = 2.35, so all three phases fit.
    Steps(50);
    EXPECT_NEAR(rb.Velocity().z, 5.0f, 1e-4f);
    EXPECT_EQ(Runs(ballLog.lines), (std::vector<std::string>{"enter Gate", "inside Gate*", "leave Gate"}));
    EXPECT_EQ(Runs(gateLog.lines), (std::vector<std::string>{"enter Ball", "inside Ball*", "leave Ball"}));
}

TEST_F(PhysicsTest, FixedCollidersNeverMeetEachOther) {
    auto& a = Box("A", {0, 0, 0}, {1, 1, 1}).AddComponent<ContactLog>();
    // The boxes overlap for most of their width, and one is a trigger. With no rigid body on
    // either side, the pair is still never reported.
    Box("B", {0.2f, 0, 0}, {1, 1, 1}).GetComponent<BoxCollider>()->isTrigger = true;
    Steps(5);
    EXPECT_TRUE(a.lines.empty());
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
    Box("Wall", {0, 0, 2}, {4, 4, 0.5f}, 8);
    RigidBody& rb = Ball({0, 0, 0});
    rb.Owner().Layer(9);
    auto& log = rb.Owner().AddComponent<ContactLog>();
    // The rule covers the pair of layers in either order and is global, which is why the settings
    // are reset before each test.
    Physics::IgnoreLayerCollision(8, 9);
    rb.Velocity({0, 0, 10});
    Steps(50);
    EXPECT_TRUE(log.lines.empty());
    // Unhindered, the ball would be near z = 10 after one second. Anything above 5 shows that it
    // went through the wall.
    EXPECT_GT(rb.Owner().GetTransform().Position().z, 5.0f);

    Physics::IgnoreLayerCollision(8, 9, false);
    // Only the position is set back. The ball still flies at 10 m/s and now meets the wall that it
    // passed before.
    rb.Position({0, 0, 0});
    Steps(50);
    EXPECT_EQ(log.lines.front(), "begin Wall");
}

TEST_F(PhysicsTest, RaycastsRespectLayerMasksTriggersAndDistance) {
    Box("Near", {0, 0, 2}, {1, 1, 1}, 0);
    Box("Far", {0, 0, 6}, {1, 1, 1}, 8);
    SceneObject& zone = Box("Zone", {0, 0, 4}, {1, 1, 1}, 0);
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    Box("Hidden", {0, 0, 8}, {1, 1, 1}, Physics::kIgnoreRaycastLayer);
    Ray ray({0, 0, 0}, {0, 0, 1});

    RayHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Near");
    // The near face of a box of size 1 centred at z = 2 is at 1.5. The normal points back against
    // the ray.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 1.5f, 1e-3f);

    // Layer masks hold one bit per layer, so 1 << 8 selects layer 8 alone and the ray passes the
    // nearer boxes.
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, 1 << 8));
    EXPECT_EQ(hit.collider->Owner().Name(), "Far");
    // The far box begins at z = 5.5, just out of reach of a ray of length 5.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 5.0f, 1 << 8));

    auto names = [](const std::vector<RayHit>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.collider->Owner().Name());
        return out;
    };
    // Hits come nearest first, whatever order the boxes were created in. The default mask leaves
    // out the ignore-raycast layer but includes triggers.
    EXPECT_EQ(names(Physics::RaycastAll(ray)), (std::vector<std::string>{"Near", "Zone", "Far"}));
    // Naming all layers explicitly brings the hidden box back, while the query option drops the
    // trigger.
    EXPECT_EQ(names(Physics::RaycastAll(ray, Physics::kInfinity, Physics::kAllLayers, TriggerQuery::Ignore)),
              (std::vector<std::string>{"Near", "Far", "Hidden"}));
    EXPECT_TRUE(Physics::RaycastAll(Ray({0, 0, 0}, {0, 1, 0})).empty());

    // A collider moved by code is found where it is now, without a step in between.
    SceneObject::Find("Near")->GetTransform().Position({5, 0, 2});
    // With the first box out of the way, the next thing on the ray is the trigger, which a plain
    // Raycast also reports.
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Zone");
}

TEST_F(PhysicsTest, ChildCollidersMoveWithTheirBodyAndReportToBothObjects) {
    Box("Floor", {0, -1, 0}, {10, 1, 10});
    SceneObject& body = SceneObject::Create("Body");
    RigidBody& rb = body.AddComponent<RigidBody>();
    auto& bodyLog = body.AddComponent<ContactLog>();
    SceneObject& foot = SceneObject::Create("Foot");
    foot.GetTransform().SetParent(&body.GetTransform());
    foot.GetTransform().LocalPosition({0, -0.25f, 0});
    foot.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    auto& footLog = foot.AddComponent<ContactLog>();
    SceneObject& head = SceneObject::Create("Head");
    head.GetTransform().SetParent(&body.GetTransform());
    head.GetTransform().LocalPosition({0, 1.0f, 0});
    head.AddComponent<SphereCollider>().radius = 0.25f;
    // Moved after the children were attached, so their colliders have to follow: the foot now
    // spans y = 0.5 to 1.0 and the head is centred at y = 2.
    body.GetTransform().Position({0, 1, 0});

    // The foot has no rigid body of its own, so its collider belongs to the one on its parent.
    EXPECT_EQ(foot.GetComponent<BoxCollider>()->AttachedRigidBody(), &rb);
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 5, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Head");
    EXPECT_EQ(hit.rigidBody(), &rb);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0.75f, 5}, {0, 0, -1}), hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Foot");

    // The floor's top is at y = -0.5 and the foot's underside is 0.5 below the body's origin, so
    // the body comes to rest at y = 0. Falling 1 m takes under half a second of these two.
    Steps(100);
    EXPECT_NEAR(body.GetTransform().Position().y, 0.0f, 0.05f);  // resting on its foot
    ASSERT_FALSE(footLog.lines.empty());
    EXPECT_EQ(footLog.lines.front(), "begin Floor");
    ASSERT_FALSE(bodyLog.lines.empty());
    // The contact belongs to the foot's collider, but the object holding the rigid body hears of
    // it too.
    EXPECT_EQ(bodyLog.lines.front(), "begin Floor");
}

TEST_F(PhysicsTest, KinematicBodiesFollowTheirTransformAndPushBalls) {
    SceneObject& paddle = Box("Paddle", {0, 0, 1}, {2, 2, 0.2f});
    RigidBody& kin = paddle.AddComponent<RigidBody>();
    kin.isKinematic = true;
    RigidBody& ball = Ball({0, 0, 2});
    Steps(10);
    // Ten steps with no fall at all: a kinematic body ignores gravity and moves only when its
    // transform does.
    EXPECT_EQ(paddle.GetTransform().Position(), Vector3(0, 0, 1));
    for (int i = 0; i < 10; ++i) {
        // Small moves of 0.1 m with a step after each let the contact push the ball. The paddle's
        // front face ends at z = 2.1, past the ball's starting centre at 2.0.
        paddle.GetTransform().Position({0, 0, 1.0f + 0.1f * (i + 1)});
        Steps(1);
    }
    EXPECT_GT(ball.Owner().GetTransform().Position().z, 2.05f);
}

TEST_F(PhysicsTest, RemovingAColliderDuringAContactEndsItQuietly) {
    SceneObject& wall = Box("Wall", {0, 0, 2}, {4, 4, 0.5f});
    RigidBody& rb = Ball({0, 0, 0});
    auto& log = rb.Owner().AddComponent<ContactLog>();
    rb.Owner().AddComponent<ConstantForce>().force = {0, 0, 5};  // keeps it pressed on the wall
    rb.Velocity({0, 0, 10});
    Steps(20);
    ASSERT_EQ(log.lines.front(), "begin Wall");
    // The rest of the test makes sense only if the ball is still touching the wall at this point.
    ASSERT_EQ(log.lines.back(), "stay Wall");
    size_t before = log.lines.size();
    Destroy(wall);
    Steps(5);
    EXPECT_EQ(log.lines.size(), before + 1);  // one stay in the frame of the destruction
    // The destroyed wall sends no end line, so a script cannot rely on an end for every begin.
    EXPECT_EQ(log.lines.back(), "stay Wall");
    // The ball alone is left, which shows that the wall's physics object went away with it.
    EXPECT_EQ(world().AddSubsystem<PhysicsSystem>().ObjectCount(), 1);
}

// No step is run in this test: queries have to pick up each change to scale, trigger flag and
// enabled state at once.
TEST_F(PhysicsTest, ShapesFollowSizeScaleAndTriggerChanges) {
    SceneObject& box = Box("Box", {0, 0, 0}, {1, 1, 1});
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    box.GetTransform().LocalScale({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit));
    // Scale multiplies the size, so the depth grows to 3 and the near face moves to z = -1.5, 3.5
    // from the ray's origin.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    EXPECT_NEAR(box.GetComponent<Collider>()->GetBounds().Size().z, 3.0f, 0.05f);
    box.GetComponent<BoxCollider>()->isTrigger = true;
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit, 10.0f, Physics::kAllLayers,
                                  TriggerQuery::Ignore));
    box.GetComponent<BoxCollider>()->Enabled(false);
    // This query uses the default settings, under which triggers are hit, so the miss comes from
    // the collider being disabled.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit));
}

TEST_F(PhysicsTest, ABallBouncesBackMoreFromABouncierSurface) {
    // The rebound of a ball dropped at 8 m/s onto pitches of three bouncinesses.
    auto rebound = [&](float pitch) {
        SceneObject& ground = Box("Pitch", {0, -0.5f, 0}, {10, 1, 10});
        ground.GetComponent<BoxCollider>()->bounciness = pitch;
        RigidBody& rb = Ball({0, 1, 0}, 0.1f);
        rb.Owner().GetComponent<SphereCollider>()->bounciness = 0.8f;
        rb.Velocity({0, -8, 0});
        float best = 0.0f;
        // The ball has 0.9 m to fall and reaches the ground in about 6 steps. The remaining ones
        // let the highest upward speed after the impact be caught.
        for (int i = 0; i < 30; ++i) {
            Steps(1);
            best = std::max(best, rb.Velocity().y);
        }
        // Each call must start from an empty scene. The extra step lets both removals take effect
        // before the next pitch is placed in the same spot.
        Destroy(ground);
        Destroy(rb.Owner());
        Steps(1);
        return best;
    };
    float dead = rebound(0.0f), half = rebound(0.5f), full = rebound(1.0f);
    EXPECT_LT(dead, 0.5f);
    // The gaps of 1 m/s demand a clear difference between pitches without fixing how the two
    // bounciness values are combined.
    EXPECT_GT(half, dead + 1.0f);
    EXPECT_GT(full, half + 1.0f);
    EXPECT_LE(full, 0.8f * 8.0f + 0.01f);  // never more than the ball's own bounce
}

TEST_F(PhysicsTest, WheelFindsTheGroundAndTurnsWithItsBody) {
    Box("Road", {0, -0.5f, 0}, {100, 1, 100});
    SceneObject& car = SceneObject::Create("Car");
    car.GetTransform().Position({0, 0.6f, 0});
    RigidBody& rb = car.AddComponent<RigidBody>();
    // Without gravity the car keeps its height, so whether the wheel is grounded depends only on
    // the numbers set here.
    rb.useGravity = false;
    auto& wheel = car.AddComponent<WheelCollider>();
    wheel.radius = 0.5f;
    wheel.suspensionDistance = 0.3f;
    // The speed is the wheel's circumference per second, 2 * pi * 0.5, about 3.14 m/s, which gives
    // the 60 turns a minute expected below.
    rb.Velocity({0, 0, 2.0f * 3.14159265f * 0.5f});  // one turn a second
    Steps(1);
    // The wheel reaches 0.5 + 0.3 = 0.8 below its centre and the road is 0.6 below, so it finds
    // ground. At a height of 5 it does not.
    ASSERT_TRUE(wheel.isGrounded());
    WheelContact hit;
    ASSERT_TRUE(wheel.GroundContact(hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.collider->Owner().Name(), "Road");
    EXPECT_NEAR(wheel.rpm(), 60.0f, 0.1f);

    rb.Position({0, 5, 0});
    Steps(1);
    EXPECT_FALSE(wheel.isGrounded());
    EXPECT_FALSE(wheel.GroundContact(hit));
}

TEST_F(PhysicsTest, NavigationAgentWalksStraightToItsDestination) {
    SceneObject& walker = SceneObject::Create("Walker");
    auto& agent = walker.AddComponent<NavigationAgent>();
    agent.speed = 2.0f;
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    agent.destination({3, 0, 4});
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavigationPathStatus::PathComplete);
    // The offsets 3 and 4 give a straight line of length 5. At 2 m/s, 3 m are left after one
    // second and the walk takes 2.5 seconds in all.
    EXPECT_NEAR(agent.remainingDistance(), 5.0f, 1e-5f);
    StepSeconds(1.0f);
    EXPECT_NEAR(agent.remainingDistance(), 3.0f, 0.05f);
    StepSeconds(2.0f);
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    // Exact equality shows that the last move lands on the destination and does not overshoot in
    // the half second to spare.
    EXPECT_EQ(walker.GetTransform().Position(), Vector3(3, 0, 4));
    // Arriving does not clear the path. Only ResetPath does, so hasPath alone cannot tell whether
    // the agent is still walking.
    EXPECT_TRUE(agent.hasPath());
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
}

}  // namespace
}  // namespace engine
