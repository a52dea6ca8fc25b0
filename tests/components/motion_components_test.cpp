/*
 * Checks the motion components by stepping a small world for a known time and comparing positions,
 * rotations and velocities with values worked out by hand. StepFrames without a second argument
 * advances 1/60 second a frame; tests that depend on physics pass the fixed step instead. Objects
 * come from Make, bodies from Body, and Created serves components that read their fields at
 * creation. The order matters: place the object, add and set up the component, then step. Tables
 * of cases reuse one world, so they destroy their objects after each pass, while the clock runs
 * on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "components/components_library.h"
#include "components/constant_motion.h"
#include "components/constant_rotate.h"
#include "components/constant_scale.h"
#include "components/copy_position.h"
#include "components/move_towards.h"
#include "components/movement_causes_rolling.h"
#include "components/pendulate.h"
#include "components/sinwave_rigidbody.h"
#include "components/spin_rigidbody.h"
#include "components/stacked_swivels.h"
#include "components/wheel.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/reflect/registry.h"
#include "support/library_fixture.h"

namespace velmora {
namespace {

using engine::SceneObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
constexpr float kPi = 3.14159265f;

// Records every aim instead of turning anything.
struct RecordingSwivels : StackedSwivels {
    // Overriding Aim cuts off the turning, so a test can see which point the mode picked without
    // depending on swivel angles or speed.
    std::vector<Vector3> aims;
    void Aim(Vector3 at) override { aims.push_back(at); }
};

// Moves its object to a fixed place in every per-frame step.
struct Mover : engine::Script {
    Vector3 to;
    void OnUpdate() override { GetTransform().Position(to); }
};

class Motion : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override {
        RegisterComponentTypes();
        // Registered after the library's types, because the base named here, StackedSwivels, is
        // one of them.
        engine::ReflectComponent<RecordingSwivels>("RecordingSwivels").Base<StackedSwivels>();
        engine::ReflectComponent<Mover>("Mover").Base<engine::Script>();
    }
    static SceneObject& Make(const char* name, Vector3 position = {}, Transform* parent = nullptr) {
        SceneObject& object = SceneObject::Create(name);
        // The parent comes first and the position is then set as a local one, so `position` is
        // relative to the parent. For example, {1, 0, 5} under a parent at (10, 0, 0) lands at
        // world (11, 0, 5).
        if (parent) object.GetTransform().SetParent(parent, false);
        object.GetTransform().LocalPosition(position);
        return object;
    }
    // Adds a T to `go` with its fields set as a scene file sets them: before its creation step.
    template <class T, class F>
    static T& Created(SceneObject& object, F setFields) {
        const bool active = object.ActiveSelf();
        // Adding a component to an active object would run its creation step at once, with default
        // fields. Switching the object off holds that step back until SetActive restores the old
        // state below; an object that was inactive before stays inactive.
        object.SetActive(false);
        T& c = object.AddComponent<T>();
        setFields(c);
        object.SetActive(active);
        return c;
    }
    // A body that only the component moves: no gravity, no damping.
    static engine::RigidBody& Body(SceneObject& object, bool kinematic = false) {
        object.AddComponent<engine::SphereCollider>();
        auto& rb = object.AddComponent<engine::RigidBody>();
        rb.useGravity = false;
        // Without drag a spin keeps its value between steps, so tests can compare angular
        // velocities with a tight tolerance. A test that wants drag sets it after this call.
        rb.angularDrag = 0.0f;
        rb.isKinematic = kinematic;
        return rb;
    }
};

// Degrees in (-180, 180].
float Wrapped(float degrees) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough.
    // 358.5 becomes -1.5, and -180 becomes 180, as the lower end is excluded.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
Vector3 Wrapped(Vector3 degrees) { return {Wrapped(degrees.x), Wrapped(degrees.y), Wrapped(degrees.z)}; }

void ExpectRotation(const Quaternion& actual, const Quaternion& expected, const std::string& what = {}) {
    // Rotations are compared as quaternions because different Euler triples can describe the same
    // rotation.
    EXPECT_TRUE(engine::ApproximatelyEqual(actual, expected, 1e-4f))
        << what << ": " << actual << " expected " << expected;
}
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what = {}) {
    EXPECT_TRUE(engine::ApproximatelyEqual(actual, expected, tolerance))
        << what << ": " << actual << " expected " << expected;
}

// --- registration ---------------------------------------------------------------------

TEST_F(Motion, ScenesSeeEveryFieldUnderItsNameAndAccess) {
    struct Case {
        const char* type;
        const char* base;
        std::vector<std::string> fields;  // own fields in order; '-' marks a private one
    };
    const Case cases[] = {
        {"ConstantRotate", "Script", {"rotation", "variation", "local", "-realRotation"}},
        {"ConstantScale", "VelmoraBehaviour", {"speed"}},
        {"ConstantMotion", "VelmoraBehaviour",
         {"motion", "affectLocalPosition", "applyLocalDirection", "actAsForce", "actAsVelocity",
          "velocityCatchUpRate", "-totalForce"}},
        {"CopyPosition", "VelmoraBehaviour", {"target", "offset", "offsetLocalToTarget"}},
        {"MoveTowards", "VelmoraBehaviour", {"target", "speed", "useLerp", "-progress"}},
        {"Pendulate", "Script", {"range", "speed", "timeOffset", "local", "useRigidbody", "-rb", "-tx"}},
        {"SinwaveRigidbody", "Script",
         {"amount", "speed", "timeOffset", "-positionOffset", "local", "-rb", "-tx", "-p"}},
        {"SpinRigidbody", "Script", {"speed", "variation", "-rb"}},
        {"StackedSwivels", "Script",
         {"swivelSpeed", "rotateThisOnYAxis", "rotateThisOnXAxis", "rotateThisOnZAxis", "mode", "target"}},
        {"Wheel", "VelmoraBehaviour", {"wheelCollider", "wheelModel"}},
        {"MovementCausesRolling", "Script", {"radius", "-lastPosition", "-tx", "-lastRealTime"}},
    };
    for (const Case& c : cases) {
        const engine::Type* type = engine::Registry::Find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        ASSERT_NE(type->BaseType(), nullptr) << c.type;
        EXPECT_EQ(type->BaseType()->Name(), c.base) << c.type;
        std::vector<std::string> seen;
        // The vectors are compared whole, so a renamed, added, moved or removed field fails the
        // test, and so does a change between public and private.
        for (const engine::Field& f : type->OwnFields()) seen.push_back((f.IsPublic() ? "" : "-") + f.Name());
        EXPECT_EQ(seen, c.fields) << c.type;
    }
    const engine::Type* mode = engine::Registry::Find("StackedSwivels.Mode");
    ASSERT_NE(mode, nullptr);
    // The numbers are pinned as well as the names, so inserting an enumerator in front of these
    // fails here.
    EXPECT_EQ(mode->EnumValue("Manual"), 0);
    EXPECT_EQ(mode->EnumValue("FollowTargetPosition"), 1);
    EXPECT_EQ(mode->EnumValue("CopyTargetRotation"), 2);
}

TEST_F(Motion, SceneFileSetsFieldsAndReferencesWithTheDefaultsKept) {
    // Turret refers to its own id, which stands after its components in the text, so resolving a
    // reference must not depend on the order in which the keys are read.
    world().SetBuildList({{"Scene", WriteFile("scene.json", R"({"objects": [
        {"name": "Aim", "id": "aim", "transform": {"position": [1, 0, 0]}},
        {"name": "Turret", "components": [
            {"type": "StackedSwivels", "fields": {"mode": "FollowTargetPosition", "target": {"ref": "aim"},
                                                   "rotateThisOnYAxis": {"ref": "turret"}}},
            {"type": "MoveTowards", "fields": {"useLerp": true}},
            {"type": "ConstantMotion"}, {"type": "SinwaveRigidbody"}],
         "id": "turret"}]})")}});
    ASSERT_TRUE(world().LoadSceneNow(0)) << ::testing::PrintToString(log.Texts());
    SceneObject* turret = nullptr;
    for (SceneObject* object : world().RootObjects())
        if (object->Name() == "Turret") turret = object;
    ASSERT_NE(turret, nullptr);
    auto* swivels = turret->GetComponent<StackedSwivels>();
    ASSERT_NE(swivels, nullptr);
    EXPECT_EQ(swivels->mode, StackedSwivels::Mode::FollowTargetPosition);
    // The scene gives no swivelSpeed, speed, velocityCatchUpRate or local, so these four checks
    // see the defaults of the classes. Changing a default changes existing scenes that leave the
    // field out.
    EXPECT_EQ(swivels->swivelSpeed, 90.0f);
    EXPECT_EQ(swivels->rotateThisOnYAxis.Get(), &turret->GetTransform());
    EXPECT_EQ(turret->GetComponent<MoveTowards>()->speed, 2.0f);
    EXPECT_EQ(turret->GetComponent<ConstantMotion>()->velocityCatchUpRate, 1.0f);
    EXPECT_TRUE(turret->GetComponent<SinwaveRigidbody>()->local);
    StepFrames(60);
    // The target lies along +x from the turret, which is a yaw of 90 degrees. At 90 degrees a
    // second, 60 frames of 1.5 degrees just cover it.
    EXPECT_NEAR(turret->GetTransform().EulerAngles().y, 90.0f, 1e-3f) << "turned towards the target in a second";
}

// --- ConstantRotate -------------------------------------------------------------------

TEST_F(Motion, ConstantRotateWithoutVariationTurnsAtExactlyItsRateAboutTheChosenAxes) {
    // Pitching by 90 degrees first makes the object's own y axis differ from the world's. From an
    // unrotated start both settings of `local` would give the same result and the test could not
    // tell them apart.
    const Quaternion start = Quaternion::Euler(90, 0, 0);
    for (bool local : {false, true}) {
        SceneObject& object = Make("Sign");
        object.GetTransform().Rotation(start);
        auto& r = object.AddComponent<ConstantRotate>();
        r.rotation = {0, 90, 0};
        r.local = local;
        StepFrames(30);
        EXPECT_EQ(r.RealRotation(), Vector3(0, 90, 0));
        const Quaternion turn = Quaternion::Euler(0, 45, 0);
        // Thirty frames are half a second, so 90 degrees a second gives 45. A turn multiplied on
        // the right is about the object's own axes, one on the left about the world's.
        ExpectRotation(object.GetTransform().Rotation(), local ? start * turn : turn * start,
                       local ? "own axes" : "world axes");
        engine::Destroy(object);
    }
}

TEST_F(Motion, ConstantRotateSpinsANonKinematicBodyUpThroughTorque) {
    // A kinematic body does not respond to torque, so the component has to turn it directly, while
    // a free body is left to the physics.
    for (bool kinematic : {true, false}) {
        SceneObject& object = Make("Spinner");
        engine::RigidBody& rb = Body(object, kinematic);
        object.AddComponent<ConstantRotate>().rotation = {0, 90, 0};
        StepFrames(30);
        const float early = rb.AngularVelocity().y;
        StepFrames(30);
        if (kinematic) {
            ExpectRotation(object.GetTransform().Rotation(), Quaternion::Euler(0, 90, 0), "kinematic body turns at the rate");
        } else {
            EXPECT_GT(early, 0.0f);
            // Under a steady torque the speed grows in proportion to time, so twice the time gives
            // about twice the early value. The factor 1.5 leaves room for the way frames and
            // physics steps line up.
            EXPECT_GT(rb.AngularVelocity().y, early * 1.5f) << "torque keeps accelerating it";
        }
        engine::Destroy(object);
        // A frame passes before the next case is built, so that the removal of this body is
        // finished by then.
        StepFrames(1);
    }
}

TEST_F(Motion, ConstantRotateDrawsItsVariationOnceAndItsOperationsOverrideIt) {
    SceneObject& object = Make("Fan");
    auto& r = object.AddComponent<ConstantRotate>();
    r.rotation = {10, 20, 30};
    r.variation = {5, 0, 1};
    StepFrames(1);
    const Vector3 drawn = r.RealRotation();
    EXPECT_NE(drawn, r.rotation) << "a varied axis moves away from the given rate";
    EXPECT_NEAR(drawn.x, 10.0f, 5.0f);
    // A variation of 0 must leave its axis exactly as given, hence the exact comparison here. The
    // x axis may land from 5 to 15 and z from 29 to 31.
    EXPECT_EQ(drawn.y, 20.0f);
    EXPECT_NEAR(drawn.z, 30.0f, 1.0f);
    StepFrames(5);
    EXPECT_EQ(r.RealRotation(), drawn) << "drawn only at the first frame";

    // Scene events call the operations by name.
    const engine::Type& type = engine::TypeOf<ConstantRotate>();
    // The methods are found by their registered names, so renaming one breaks this lookup.
    // Reversing negates the rate in use, and doing it twice gives back the drawn value exactly.
    type.FindMethod("ReverseRotation")->Invoke(&r, type);
    EXPECT_EQ(r.RealRotation(), -drawn);
    type.FindMethod("ReverseRotation")->Invoke(&r, type);
    EXPECT_EQ(r.RealRotation(), drawn);
    type.FindMethod("SetRotation")->Invoke(&r, type, {engine::Value(Vector3(0, 0, 60))});
    // The variation is still {5, 0, 1}, yet the rate is exactly the one passed in: SetRotation
    // replaces the drawn rate and adds no new variation.
    EXPECT_EQ(r.RealRotation(), Vector3(0, 0, 60));
    // The earlier frames turned the object by a random amount, so the expected rotation has to be
    // built from where it stands now.
    const Quaternion before = object.GetTransform().Rotation();
    StepFrames(30);
    ExpectRotation(object.GetTransform().Rotation(), Quaternion::Euler(0, 0, 30) * before, "turns at the set rate");
}

// --- ConstantScale --------------------------------------------------------------------

TEST_F(Motion, ConstantScaleGrowsLinearlyWithoutBound) {
    SceneObject& object = Make("Balloon");
    object.AddComponent<ConstantScale>().speed = {1, 0, -0.5f};
    StepFrames(60);
    // The scale is 1 + speed x time on each axis: after one second z is 1 - 0.5 = 0.5, and after
    // three seconds it is 1 - 1.5 = -0.5, with no stop at zero.
    ExpectNear(object.GetTransform().LocalScale(), {2, 1, 0.5f}, 1e-4f, "after a second");
    StepFrames(120);
    ExpectNear(object.GetTransform().LocalScale(), {4, 1, -0.5f}, 1e-4f, "through zero and beyond");
}

// --- ConstantMotion -------------------------------------------------------------------

TEST_F(Motion, ConstantMotionMovesTheChosenPositionAlongTheChosenDirection) {
    struct Case {
        const char* what;
        bool affectLocal, localDirection;
        Vector3 expectedWorld;  // after one second, starting at the parent's origin
    };
    // The parent doubles and yaws by 90 degrees; the object itself yaws by 90 more.
    for (Case c : {Case{"world position, world direction", false, false, {10, 0, 1}},
                   Case{"local position, world direction", true, false, {12, 0, 0}},
                   Case{"world position, local direction", false, true, {11, 0, 0}},
                   Case{"local position, local direction", true, true, {10, 0, -2}}}) {
        SceneObject& parent = Make("Parent", {10, 0, 0});
        // Scale and yaw of the parent make the four cases end in different places. A local step of
        // (0, 0, 1) doubles to (0, 0, 2) and turns to world (2, 0, 0), giving (12, 0, 0).
        parent.GetTransform().LocalScale({2, 2, 2});
        parent.GetTransform().LocalRotation(Quaternion::Euler(0, 90, 0));
        SceneObject& object = Make("Mover", {}, &parent.GetTransform());
        object.GetTransform().LocalRotation(Quaternion::Euler(0, 90, 0));
        auto& m = object.AddComponent<ConstantMotion>();
        m.motion = {0, 0, 1};
        m.affectLocalPosition = c.affectLocal;
        // The direction is turned by the object's local rotation, not its world one: a yaw of 90
        // makes +z into +x, so the world position ends at (11, 0, 0). The world yaw of 180 would
        // have given (10, 0, -1).
        m.applyLocalDirection = c.localDirection;
        StepFrames(60);
        ExpectNear(object.GetTransform().Position(), c.expectedWorld, 1e-3f, c.what);
        engine::Destroy(parent);
        StepFrames(1);
    }
}

TEST_F(Motion, ConstantMotionAsForceAccelerates) {
    SceneObject& object = Make("Rocket");
    auto& m = object.AddComponent<ConstantMotion>();
    m.motion = {0, 1, 0};
    m.actAsForce = true;
    StepFrames(120);
    // The force builds up as motion x time, so 120 frames of 1/60 second give 1 x 2 = 2. It serves
    // as the current velocity, with no body on the object.
    ExpectNear(m.TotalForce(), {0, 2, 0}, 1e-3f);
    const float before = object.GetTransform().Position().y;
    // Half of 1 x 2 squared is 2. Adding up whole frames misses that by about 0.02, which the
    // tolerance covers.
    EXPECT_NEAR(before, 2.0f, 0.05f) << "half of a t squared";
    StepFrames(1);
    EXPECT_NEAR((object.GetTransform().Position().y - before) * 60.0f, 2.0f, 0.05f) << "moving at about 2 units a second";
}

TEST_F(Motion, ConstantMotionAsVelocityClosesTheGapOnBothBodiesWithoutMovingTheObject) {
    SceneObject& object = Make("Drifter", {1, 2, 3});
    auto& body2 = object.AddComponent<engine::RigidBody2D>();
    auto& m = object.AddComponent<ConstantMotion>();
    m.motion = {2, 4, 9};
    m.actAsVelocity = true;
    m.velocityCatchUpRate = 30.0f;  // half the gap in a frame of 1/60 second
    StepFrames(1);
    // The factor is 30 / 60 = 0.5 a frame. On x the velocity goes from 0 to 1 and then to 1.5 of
    // 2; on y from 0 to 2 and then to 3 of 4. The z part of the motion has no place in a 2D
    // velocity.
    EXPECT_NEAR(body2.Velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body2.Velocity().y, 2.0f, 1e-4f);
    StepFrames(1);
    EXPECT_NEAR(body2.Velocity().x, 1.5f, 1e-4f);
    EXPECT_NEAR(body2.Velocity().y, 3.0f, 1e-4f);
    EXPECT_EQ(object.GetTransform().Position(), Vector3(1, 2, 3));

    SceneObject& other = Make("Body");
    engine::RigidBody& rb = Body(other);
    auto& fast = other.AddComponent<ConstantMotion>();
    fast.motion = {0, 0, 5};
    fast.actAsVelocity = true;
    fast.velocityCatchUpRate = 1000.0f;  // the factor is limited to 1
    StepFrames(1);
    // 1000 / 60 is about 16.7, and without the limit the first frame would push the velocity to
    // about 83 instead of 5.
    ExpectNear(rb.Velocity(), {0, 0, 5}, 1e-4f, "caught up at once, never beyond");
}

// --- CopyPosition ---------------------------------------------------------------------

TEST_F(Motion, CopyPositionCopiesOnlyThePositionWithItsOffset) {
    SceneObject& target = Make("Target", {1, 2, 3});
    target.GetTransform().Rotation(Quaternion::Euler(0, 90, 0));
    for (bool localOffset : {false, true}) {
        SceneObject& object = Make("Follower");
        const Quaternion own = Quaternion::Euler(10, 0, 0);
        object.GetTransform().Rotation(own);
        auto& c = object.AddComponent<CopyPosition>();
        c.target = &target.GetTransform();
        c.offset = {0, 0, 1};
        c.offsetLocalToTarget = localOffset;
        StepFrames(1);
        // The target's yaw of 90 turns the local offset (0, 0, 1) into (1, 0, 0), which gives (2,
        // 2, 3). Taken in world axes the same offset gives (1, 2, 4).
        ExpectNear(object.GetTransform().Position(), localOffset ? Vector3(2, 2, 3) : Vector3(1, 2, 4), 1e-4f);
        ExpectRotation(object.GetTransform().Rotation(), own, "rotation untouched");
        engine::Destroy(object);
    }
    SceneObject& alone = Make("Alone", {5, 5, 5});
    alone.AddComponent<CopyPosition>();
    StepFrames(2);
    EXPECT_EQ(alone.GetTransform().Position(), Vector3(5, 5, 5)) << "no target: stays";
    EXPECT_TRUE(log.Lines().empty());
}

// --- MoveTowards ----------------------------------------------------------------------

TEST_F(Motion, MoveTowardsAtSpeedStopsExactlyOnTheTarget) {
    SceneObject& target = Make("Target", {1, 0, 0});
    SceneObject& object = Make("Walker");
    auto& m = object.AddComponent<MoveTowards>();
    m.target = &target.GetTransform();
    StepFrames(15);
    // The speed is left at its default of 2, so 15 frames of 1/30 unit make half a unit, and the
    // target is reached after about 30 frames.
    EXPECT_NEAR(object.GetTransform().Position().x, 0.5f, 1e-4f) << "2 units a second";
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);
        EXPECT_LE(object.GetTransform().Position().x, 1.0f) << "frame " << i;
    }
    // Compared exactly: the last step has to be cut to the distance that is left, since a full
    // step could end slightly off the target and keep swinging around it.
    EXPECT_EQ(object.GetTransform().Position(), Vector3(1, 0, 0));
}

TEST_F(Motion, MoveTowardsWithLerpEasesInThenSticksToTheTarget) {
    SceneObject& target = Make("Target", {4, 0, 0});
    SceneObject& object = Make("Glider");
    auto& m = object.AddComponent<MoveTowards>();
    m.target = &target.GetTransform();
    m.useLerp = true;
    StepFrames(1);
    const float first = object.GetTransform().Position().x;
    // Progress grows by speed x frame time, 2 / 60 = 1/30, and the first frame covers that share
    // of the 4 units.
    EXPECT_NEAR(first, 4.0f / 30.0f, 1e-4f);
    StepFrames(1);
    // In the second frame progress is 2/30, applied to the gap that remains: 3.867 x 2/30 is about
    // 0.258, against 0.133 before. Interpolating from a stored start would give equal steps, and
    // this check would fail.
    EXPECT_GT(object.GetTransform().Position().x - first, first) << "the second step is longer: it eases in";
    StepFrames(28);  // half a second in all
    EXPECT_NEAR(object.GetTransform().Position().x, 4.0f, 1e-4f);
    // Thirty additions of 1/30 may round to just under 1, so one more frame takes progress clearly
    // past it before the target jumps.
    StepFrames(1);
    target.GetTransform().Position({-3, 7, 2});
    StepFrames(1);
    ExpectNear(object.GetTransform().Position(), {-3, 7, 2}, 1e-5f, "progress stays at or above 1");
    EXPECT_GE(m.Progress(), 1.0f);

    SceneObject& idle = Make("Idle", {9, 9, 9});
    auto& none = idle.AddComponent<MoveTowards>();
    none.useLerp = true;
    StepFrames(3);
    EXPECT_EQ(idle.GetTransform().Position(), Vector3(9, 9, 9));
    // Progress must not build up while there is no target; otherwise a target set later would be
    // reached in one jump.
    EXPECT_EQ(none.Progress(), 0.0f) << "nothing runs without a target";
}

// --- Pendulate ------------------------------------------------------------------------

TEST_F(Motion, PendulateSwingsOnASineWaveWithItsPhaseInCycles) {
    SceneObject& object = Make("Banner");
    object.GetTransform().Rotation(Quaternion::Euler(0, 0, 45));  // replaced, not added to
    // Created is needed here because the component converts timeOffset in its creation step.
    // Setting the field after that would leave it in cycles while the swing reads radians.
    Pendulate& p = Created<Pendulate>(object, [](Pendulate& p) {
        p.range = {30, 20, 0};
        p.speed = {kPi, 0, 0};
        p.timeOffset = {0, 0.25f, 0};  // the y axis starts a quarter cycle in: at its full range
    });
    EXPECT_NEAR(p.timeOffset.y, kPi / 2, 1e-6f) << "turned into radians at creation";
    StepFrames(1, 0.5f);           // t = 0.5 s: sin(pi / 2) on x
    // Each angle is range x sin(speed x time + offset). With speed 0 on y the sine stays at sin(pi
    // / 2) = 1, so y holds 20 degrees while x goes from 30 back to 0.
    ExpectRotation(object.GetTransform().Rotation(), Quaternion::Euler(30, 20, 0), "at half a second");
    StepFrames(1, 0.5f);  // t = 1 s: sin(pi) on x
    ExpectRotation(object.GetTransform().Rotation(), Quaternion::Euler(0, 20, 0), "at one second");
}

TEST_F(Motion, PendulateSetsTheChosenRotation) {
    struct Case {
        const char* what;
        bool local, useRigidbody, hasBody;
        bool expectLocal;  // the local rotation takes the swing (else the world rotation)
    };
    for (Case c : {Case{"world", false, false, false, false}, Case{"local", true, false, false, true},
                   Case{"rigid body", true, true, true, false},
                   Case{"rigid body missing", true, true, false, true}}) {
        log.Clear();
        SceneObject& parent = Make("Frame");
        // The yaw of the parent makes local and world rotation differ, so a swing written to the
        // wrong one fails the comparison.
        parent.GetTransform().Rotation(Quaternion::Euler(0, 90, 0));
        SceneObject& object = Make("Bob", {}, &parent.GetTransform());
        if (c.hasBody) Body(object, true);
        Created<Pendulate>(object, [&](Pendulate& p) {
            p.range = {40, 0, 0};
            // A quarter cycle puts the sine at 1, so the expected swing is the full 40 degrees.
            p.timeOffset = {0.25f, 0, 0};
            p.local = c.local;
            p.useRigidbody = c.useRigidbody;
        });
        // Two frames add up to about 0.033 seconds, so a physics step of 0.02 seconds falls within
        // them for the case with a body.
        StepFrames(2);
        const Quaternion swing = Quaternion::Euler(40, 0, 0);
        const Transform& t = object.GetTransform();
        // A body is given the swing as a world rotation even though `local` is set. When the body
        // is absent the component logs that and falls back to what `local` says.
        ExpectRotation(c.expectLocal ? t.LocalRotation() : t.Rotation(), swing, c.what);
        EXPECT_EQ(log.Contains("Pendulate on 'Bob': useRigidbody is set but the object has no RigidBody"),
                  c.useRigidbody && !c.hasBody)
            << c.what;
        engine::Destroy(parent);
        StepFrames(1);
    }
}

// --- SinwaveRigidbody -----------------------------------------------------------------

TEST_F(Motion, SinwaveSwingsAboutItsStartAfterTheFrameOnThePhysicsClock) {
    struct Case {
        const char* what;
        bool parented, local, body;
        Vector3 centre;  // world centre of the swing
    };
    // The parent sits at (10, 0, 0); the object starts at local (1, 0, 5).
    for (Case c : {Case{"about the parent", true, true, false, {11, 0, 5}},
                   Case{"about the parent, rigid body", true, true, true, {11, 0, 5}},
                   Case{"not local: about the origin plus the start", true, false, false, {1, 0, 5}},
                   Case{"no parent: about the origin", false, true, false, {0, 0, 0}},
                   Case{"no parent, rigid body", false, true, true, {0, 0, 0}}}) {
        SceneObject& parent = Make("Buoy", {10, 0, 0});
        // The local start (1, 0, 5) counts differently in each case: added to the parent it gives
        // (11, 0, 5), with `local` off it is used as a world position, and without a parent it is
        // dropped, which leaves the origin.
        SceneObject& object = Make("Bob", {1, 0, 5}, c.parented ? &parent.GetTransform() : nullptr);
        if (c.body) Body(object);
        // Mover writes its position in the update step, so the expected result can hold only if
        // the swing is written later in the frame. Moving that write into OnUpdate would make it
        // depend on component order.
        object.AddComponent<Mover>().to = {-50, -50, -50};  // overruled after the updates
        auto& s = object.AddComponent<SinwaveRigidbody>();
        s.amount = {0, 2, 0};
        s.speed = {0, kPi, 0};
        s.local = c.local;
        StepFrames(25, engine::Time::kFixedDeltaTime);
        // The wave is computed from the clock as it stands now, because nothing sets the clock
        // back between the cases and a fixed expected height would suit only one of them.
        const float wave = 2.0f * std::sin(kPi * engine::Time::FixedTime());
        ExpectNear(object.GetTransform().Position(), c.centre + Vector3(0, wave, 0), 1e-3f, c.what);
        engine::Destroy(parent);
        engine::Destroy(object);
        StepFrames(1);
    }
}

TEST_F(Motion, SinwaveFollowsTheLatestPhysicsStepNotTheFrameClock) {
    SceneObject& object = Make("Bob");
    auto& s = object.AddComponent<SinwaveRigidbody>();
    s.amount = {0, 1, 0};
    s.speed = {0, 10, 0};
    s.timeOffset = {0, 0.5f, 0};  // radians
    StepFrames(1, 0.03f);  // game time 0.03 s, one physics step at 0.02 s
    // The phase is 10 x 0.02 + 0.5 = 0.7 with the physics clock. The frame clock would give 10 x
    // 0.03 + 0.5 = 0.8, a height of about 0.717 instead of 0.644, well outside the tolerance.
    EXPECT_NEAR(object.GetTransform().Position().y, std::sin(0.2f + 0.5f), 1e-5f);
}

// --- SpinRigidbody --------------------------------------------------------------------

TEST_F(Motion, SpinRigidbodyHoldsItsAngularVelocityAtEveryStep) {
    SceneObject& object = Make("Top");
    engine::RigidBody& rb = Body(object);
    rb.angularDrag = 0.5f;  // fights the spin between steps
    auto& s = object.AddComponent<SpinRigidbody>();
    s.speed = {0, 3, 0};
    StepFrames(1, engine::Time::kFixedDeltaTime);
    // Drag of 0.5 over a step of 0.02 seconds takes about 1 percent, or 0.03 of 3, so the
    // tolerance allows for drag acting after the speed is set.
    ExpectNear(rb.AngularVelocity(), {0, 3, 0}, 0.15f);
    rb.AngularVelocity({5, -5, 5});  // as a collision would
    StepFrames(1, engine::Time::kFixedDeltaTime);
    // The velocity is set, not added to: the stray x and z parts have to disappear as well, not
    // just the change on y.
    ExpectNear(rb.AngularVelocity(), {0, 3, 0}, 0.15f, "restored at the next step");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Motion, SpinRigidbodyVariesOnceAndComplainsWithoutABody) {
    SceneObject& object = Make("Top");
    engine::RigidBody& rb = Body(object);
    auto& s = object.AddComponent<SpinRigidbody>();
    s.speed = {0, 3, 0};
    s.variation = {0, 1, 0};
    StepFrames(1, engine::Time::kFixedDeltaTime);
    // The variation is written into `speed` itself, so the field no longer holds the configured
    // value after the first step. ConstantRotate differs in this, as it keeps its drawn rate
    // apart.
    const Vector3 drawn = s.speed;
    EXPECT_NEAR(drawn.y, 3.0f, 1.0f);
    EXPECT_NE(drawn.y, 3.0f);
    StepFrames(3, engine::Time::kFixedDeltaTime);
    // Drawing again on a later step would shift the speed each time and let it wander away from 3.
    EXPECT_EQ(s.speed, drawn);
    ExpectNear(rb.AngularVelocity(), drawn, 1e-3f);

    SceneObject& bare = Make("Bare");
    bare.AddComponent<SpinRigidbody>().speed = {1, 1, 1};
    StepFrames(3, engine::Time::kFixedDeltaTime);
    EXPECT_TRUE(log.Contains("SpinRigidbody on 'Bare': needs a RigidBody on its object"));
}

// --- StackedSwivels -------------------------------------------------------------------

TEST_F(Motion, StackedSwivelsAimWhereTheModeSays) {
    struct Case {
        StackedSwivels::Mode mode;
        bool hasTarget;
        std::vector<Vector3> aims;  // in the first frame
    };
    using M = StackedSwivels::Mode;
    // The swivels' object is at (1, 0, 0); the target at (0, 5, 0) faces along -x.
    for (const Case& c : {Case{M::Manual, true, {}}, Case{M::FollowTargetPosition, false, {}},
                          Case{M::CopyTargetRotation, false, {}}, Case{M::FollowTargetPosition, true, {{0, 5, 0}}},
                          Case{M::CopyTargetRotation, true, {{0, 0, 0}}}}) {
        SceneObject& target = Make("Target", {0, 5, 0});
        // A yaw of -90 turns forward into (-1, 0, 0). Copying the rotation aims one unit that way
        // from the swivels' own position: (1, 0, 0) + (-1, 0, 0) = (0, 0, 0).
        target.GetTransform().Rotation(Quaternion::Euler(0, -90, 0));
        SceneObject& object = Make("Turret", {1, 0, 0});
        auto& s = object.AddComponent<RecordingSwivels>();
        s.mode = c.mode;
        if (c.hasTarget) s.target = &target.GetTransform();
        StepFrames(1);
        // Fatal, because the loop below indexes s.aims by the expected count and would read past
        // the end of a shorter list.
        ASSERT_EQ(s.aims.size(), c.aims.size()) << int(c.mode) << " " << c.hasTarget;
        for (size_t i = 0; i < c.aims.size(); ++i) ExpectNear(s.aims[i], c.aims[i], 1e-5f);
        engine::Destroy(object);
        engine::Destroy(target);
        StepFrames(1);
    }
}

TEST_F(Motion, StackedSwivelsTurnEachSwivelOnlyAboutItsOwnAxisAtTheirSpeed) {
    SceneObject& base = Make("Base");
    SceneObject& barrel = Make("Barrel");
    auto& s = Make("Turret").AddComponent<StackedSwivels>();  // no Z swivel: skipped
    s.rotateThisOnYAxis = &base.GetTransform();
    s.rotateThisOnXAxis = &barrel.GetTransform();
    // Aim takes its step from the current frame time, so a frame has to run before it is called by
    // hand. The default of 90 degrees a second then gives 90 / 60 = 1.5.
    StepFrames(1);  // frame time 1/60 s for the aims by hand: 1.5 degrees a step
    const Vector3 at(7, 1, 1);
    s.Aim(at);
    EXPECT_NEAR(Wrapped(base.GetTransform().EulerAngles().y), 1.5f, 1e-3f);
    EXPECT_NEAR(Wrapped(barrel.GetTransform().EulerAngles().x), -1.5f, 1e-3f) << "up is negative pitch";
    for (int i = 0; i < 60; ++i) s.Aim(at);
    // Sixty-one calls allow up to 91.5 degrees, enough for the 81.87 needed, and the turn must
    // stop there rather than run past it.
    ExpectNear(Wrapped(base.GetTransform().EulerAngles()), {0, 81.87f, 0}, 0.01f, "yaw atan(7 / 1), reached");
    // The x swivel leaves out the sideways part of the aim. With it the distance would be about
    // 7.07 and the pitch only about -8 degrees.
    ExpectNear(Wrapped(barrel.GetTransform().EulerAngles()), {-45, 0, 0}, 0.01f, "pitch from (0, 1, 1): x ignored");

    s.swivelSpeed = 0.0f;
    s.Aim({-7, -1, -1});
    ExpectNear(Wrapped(base.GetTransform().EulerAngles()), {0, 81.87f, 0}, 0.01f, "no speed, no turn");
}

TEST_F(Motion, StackedSwivelsKeepTheOtherAnglesOfEachSwivel) {
    SceneObject& barrel = Make("Barrel");
    barrel.GetTransform().Rotation(Quaternion::Euler(0, 30, 0));
    SceneObject& base = Make("Base");
    base.GetTransform().Rotation(Quaternion::Euler(10, 0, 0));
    auto& s = Make("Turret").AddComponent<StackedSwivels>();
    s.rotateThisOnXAxis = &barrel.GetTransform();
    s.rotateThisOnYAxis = &base.GetTransform();
    StepFrames(1);
    // Twenty calls allow 30 degrees at most, so the turned axis is checked only for a clear move
    // in the right direction, while the other two must keep their values closely.
    for (int i = 0; i < 20; ++i) s.Aim({3, 3, 3});
    const Vector3 b = Wrapped(barrel.GetTransform().EulerAngles());
    EXPECT_LT(b.x, -5.0f) << "tilted up";
    EXPECT_NEAR(b.y, 30.0f, 1e-3f);
    EXPECT_NEAR(b.z, 0.0f, 1e-3f);
    const Vector3 y = Wrapped(base.GetTransform().EulerAngles());
    EXPECT_NEAR(y.x, 10.0f, 1e-3f);
    EXPECT_GT(y.y, 5.0f) << "turned right";
    EXPECT_NEAR(y.z, 0.0f, 1e-3f);
}

// --- Wheel ----------------------------------------------------------------------------

class WheelTest : public Motion {
protected:
    void SetUp() override {
        Motion::SetUp();
        // The box is 1 high and centred at -0.5, so the road surface lies at y = 0. The wheel
        // centre starts at 0.6 with radius 0.5, which leaves a gap of 0.1 for the suspension to
        // bridge.
        SceneObject& road = Make("Road", {0, -0.5f, 0});
        road.AddComponent<engine::BoxCollider>().size = {100, 1, 100};
        car = &Make("Car", {0, 0.6f, 0});
        body = &car->AddComponent<engine::RigidBody>();
        body->useGravity = false;
        SceneObject& col = Make("WheelCol", {1, 0, 0}, &car->GetTransform());
        collider = &col.AddComponent<engine::WheelCollider>();
        collider->radius = 0.5f;
        // The model hangs beside the collider under the car, not under the collider, so nothing
        // but the Wheel component moves it relative to the car.
        model = &Make("Model", {1, 0, 0}, &car->GetTransform()).GetTransform();
        wheel = &car->AddComponent<Wheel>();
        wheel->wheelCollider = collider;
        wheel->wheelModel = model;
    }
    void Steps(int n) { StepFrames(n, engine::Time::kFixedDeltaTime); }

    SceneObject* car = nullptr;
    engine::RigidBody* body = nullptr;
    engine::WheelCollider* collider = nullptr;
    Transform* model = nullptr;
    Wheel* wheel = nullptr;
};

TEST_F(WheelTest, ModelSitsOnTheGroundAndTurnsSixDegreesPerSecondPerRpm) {
    // With radius 0.5 the circumference is 2 x pi x 0.5 = pi, so a speed of pi rolls the wheel
    // round once a second.
    body->Velocity({0, 0, kPi});  // one turn a second: 60 rpm
    Steps(1);
    ASSERT_TRUE(collider->isGrounded());
    ASSERT_NEAR(collider->rpm(), 60.0f, 0.1f);
    engine::WheelContact hit;
    ASSERT_TRUE(collider->GroundContact(hit));
    ExpectNear(model->Position(), hit.point + hit.normal * 0.5f, 1e-5f, "radius above the contact");
    EXPECT_NEAR(model->Position().y, 0.5f, 1e-3f);
    // One rpm is 360 / 60 = 6 degrees a second, so 60 rpm over 0.02 seconds turns the model by
    // about 7.2 degrees. The measured rpm is used because it may be slightly off 60.
    ExpectRotation(model->Rotation(), Quaternion::AngleAxis(collider->rpm() * 6.0f * 0.02f, Vector3::Right()));
}

TEST_F(WheelTest, ModelDriftsBackToTheWheelInTheAir) {
    body->Position({0, 5, 0});
    model->LocalPosition({1, -0.4f, 0});
    Steps(1);
    ASSERT_FALSE(collider->isGrounded());
    // The gap to the wheel is 0.4 and the share closed is 2 x 0.02 = 0.04, so the model rises by
    // 0.016 to -0.384.
    ExpectNear(model->LocalPosition(), {1, -0.4f + 0.4f * 0.04f, 0}, 1e-4f, "a 2 x frame time step of the gap");
    ExpectRotation(model->LocalRotation(), Quaternion::Identity(), "no rolling at 0 rpm");
}

TEST_F(WheelTest, MissingPartsAreReportedOnceAndChangeNothing) {
    for (bool missingCollider : {true, false}) {
        log.Clear();
        // Set again in each pass, because the step at the end of the loop runs with both parts in
        // place and may move the model.
        model->LocalPosition({1, -0.4f, 0});
        wheel->wheelCollider = missingCollider ? nullptr : collider;
        wheel->wheelModel = missingCollider ? model : nullptr;
        Steps(3);
        EXPECT_EQ(model->LocalPosition(), Vector3(1, -0.4f, 0));
        std::string expected = std::string("Wheel on 'Car': ") + (missingCollider ? "wheelCollider" : "wheelModel") +
                               " is not set";
        EXPECT_TRUE(log.Contains(expected)) << expected;
        // Three steps ran with the part unset. A warning in each of them would flood the log, so
        // the component has to remember that it has spoken.
        EXPECT_EQ(log.Lines().size(), 1u) << "once, not every frame";
        wheel->wheelCollider = collider;
        wheel->wheelModel = model;
        Steps(1);
    }
}

// --- MovementCausesRolling ------------------------------------------------------------

TEST_F(Motion, RollingTurnsByDistanceOverTimeOverRadius) {
    SceneObject& object = Make("Ball");
    auto& r = object.AddComponent<MovementCausesRolling>();
    r.radius = 0.5f;
    // The frames at rest let the component record its position, so the jump that follows counts as
    // one move of exactly 1 unit.
    StepFrames(10);
    ExpectRotation(object.GetTransform().Rotation(), Quaternion::Identity(), "standing still");
    object.GetTransform().Position({1, 0, 0});
    StepFrames(1);
    // The axis is the move crossed with up: +x gives +z.
    ExpectRotation(object.GetTransform().Rotation(), Quaternion::AngleAxis(-120, Vector3::Forward()), "1 unit in 1/60 s");
    // The last position must be updated after each move; otherwise the same unit would be counted
    // again and the ball would turn on.
    StepFrames(1);
    ExpectRotation(object.GetTransform().Rotation(), Quaternion::AngleAxis(-120, Vector3::Forward()), "stopped again");
}

TEST_F(Motion, RollingInFrozenTimeUsesRealTimeSinceTheLastFrozenFrame) {
    SceneObject& object = Make("Ball");
    auto& r = object.AddComponent<MovementCausesRolling>();
    r.radius = 0.5f;
    StepFrames(4);  // the first frame records the real time; three more run on game time
    // With a time scale of 0 the game frame time is 0 and distance over time cannot be formed from
    // it, so the component turns to real time.
    engine::Time::TimeScale(0.0f);
    object.GetTransform().Position({0, 0, 1});
    StepFrames(1);
    // 4/60 s since the first frame: 1 / (4 / 60) / 0.5 = 30 degrees about Cross(+z, up) = -x.
    ExpectRotation(object.GetTransform().Rotation(), Quaternion::AngleAxis(-30, Vector3::Left()), "since the first frame");
    object.GetTransform().Position({0, 0, 2});
    StepFrames(1);
    // The second move took a single frame: 1 / (1 / 60) / 0.5 = 120 degrees on top of the first
    // 30. It holds only if the frozen frame stored its own real time.
    ExpectRotation(object.GetTransform().Rotation(), Quaternion::AngleAxis(-150, Vector3::Left()),
                   "then since the last frozen frame");
}

TEST_F(Motion, RollingWithoutARadiusWarnsOnceAndDoesNotTurn) {
    SceneObject& object = Make("Ball");
    // The radius is left at its default of 0, by which the turn would have to be divided.
    object.AddComponent<MovementCausesRolling>();
    StepFrames(1);
    // The ball has to move for this test to mean anything, since one at rest would not turn with a
    // valid radius either.
    object.GetTransform().Position({1, 0, 0});
    StepFrames(3);
    ExpectRotation(object.GetTransform().Rotation(), Quaternion::Identity());
    EXPECT_TRUE(log.Contains("MovementCausesRolling on 'Ball': radius 0 is not positive"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace velmora
