// The stadium and presentation components in a small build list of placeholder scenes
// (support/stadium_fixture.h): their scene changes, timers, blinking, camera circling, the
// pause, and the buttons reached by name. Their advert requests are tested with the front
// end (tests/frontend/stadium_adverts_test.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/animator_motion.h"
#include "game/stadium_scripts.h"
#include "support/stadium_fixture.h"

namespace cricket {
namespace {

using engine::SceneObject;
using engine::LogLevel;
using engine::Quaternion;
using engine::Vector3;

using StadiumScripts = testing::StadiumFixture;

// --- scene changes -------------------------------------------------------------------------

TEST_F(StadiumScripts, SkippingTheAnthemLoadsTheMatchAtOnce) {
    ASSERT_TRUE(world().LoadSceneNow(2));
    StepFrames(2);
    SceneObject::Find("Anthem")->Send("Skip", {}, engine::SendOptions::RequireReceiver);
    // The scene change asked for by Skip is carried out by the next frame, so one has to run
    // before the scene is checked.
    StepFrames(1);
    EXPECT_EQ(Scene(), 3);
    // The anthem's own timer also leads to scene 3, but after 69 seconds; the low game time shows
    // that Skip caused the change.
    EXPECT_LT(world().GameTime(), 1.0);
}

TEST_F(StadiumScripts, SceneButtonsLoadTheirScenes) {
    // Components and operations are given by name, the way scene files and buttons reach them, so
    // the cases also cover the registered names.
    struct Case {
        const char* component;
        const char* operation;
        int from, to;
    } cases[] = {
        {"stiumscript", "LoadScene", 1, 2},
        {"Reload", "ReloadScene", 1, 1},
        {"Reload", "ReloadScene", 3, 3},
        {"scripptttt", "Menu", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + "." + c.operation + " from scene " + std::to_string(c.from));
        ASSERT_TRUE(world().LoadSceneNow(c.from));
        SceneObject& button = SceneObject::Create("Button");
        ASSERT_NE(button.AddComponent(c.component), nullptr);
        SceneObject& marker = SceneObject::Create("Marker");  // gone once the scene is loaded afresh
        // The id is taken while the marker exists, since the reference cannot be used once the
        // scene has replaced it. For the Reload cases the scene number stays the same, so the
        // marker's end is the only proof of a load.
        const engine::ObjectId markerId = marker.InstanceId();
        StepFrames(1);
        button.Send(c.operation, {}, engine::SendOptions::RequireReceiver);
        StepFrames(1);
        EXPECT_EQ(Scene(), c.to);
        EXPECT_FALSE(engine::Object::IsAlive(markerId));
    }
    EXPECT_FALSE(log.Contains("[Error]"));
}

// --- the batsman's animation ---------------------------------------------------------------

TEST_F(StadiumScripts, Animation6EnablesTheAnimatorForFiveSeconds) {
    SceneObject& batsman = SceneObject::Create("Batsman");
    auto& animator = batsman.AddComponent<engine::Animator>();
    // Starts switched off, so that the enabling seen below must come from Animation6.
    animator.Enabled(false);
    SceneObject& events = SceneObject::Create("Events");
    events.AddComponent<scripptttt>().Batsmen = &batsman;
    StepFrames(1);

    events.Send("Animation6", {}, engine::SendOptions::RequireReceiver);
    EXPECT_TRUE(animator.Enabled());
    StepSeconds(4.9f);
    EXPECT_TRUE(animator.Enabled());
    // The checks at 4.9 and 5.1 seconds close in on the five-second switch-off from both sides.
    StepSeconds(0.2f);
    EXPECT_FALSE(animator.Enabled());
    EXPECT_FALSE(log.Contains("[Error]"));
}

TEST_F(StadiumScripts, AnimatorMotionMovesTheFigureThroughItsKeysWhileTheAnimatorIsOn) {
    SceneObject& batsman = SceneObject::Create("Batsman");
    // A place away from the origin shows that the motion is added to the figure's position and
    // does not replace it.
    batsman.GetTransform().LocalPosition({2, 0, 1});
    auto& animator = batsman.AddComponent<engine::Animator>();
    animator.Enabled(false);
    auto& motion = batsman.AddComponent<AnimatorMotion>();
    // The last key's time, 0.3, is the length of the loop, and its offset equals the first one, so
    // the figure does not jump when the loop starts again.
    motion.keys = {{0.0f, {0, 0, 0}}, {0.1f, {0, 0.2f, 0}}, {0.3f, {0, 0, 0}}};
    // The keys interpolated and looped over the last key's time.
    EXPECT_NEAR(motion.OffsetAt(0.05f).y, 0.1f, 1e-5f);
    EXPECT_NEAR(motion.OffsetAt(0.2f).y, 0.1f, 1e-5f);
    // Three moments give the same height: 0.05 is halfway up to 0.2, 0.2 is halfway down again,
    // and 0.35 is past the end by 0.05 and so repeats the first.
    EXPECT_NEAR(motion.OffsetAt(0.35f).y, 0.1f, 1e-5f);
    EXPECT_EQ(AnimatorMotion().OffsetAt(1.0f), Vector3()) << "no keys, no motion";
    SceneObject& events = SceneObject::Create("Events");
    events.AddComponent<scripptttt>().Batsmen = &batsman;
    StepFrames(3);
    EXPECT_FALSE(motion.Moving());
    EXPECT_EQ(batsman.GetTransform().LocalPosition(), Vector3(2, 0, 1));
    events.Send("Animation6", {}, engine::SendOptions::RequireReceiver);
    float highest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        StepFrames(1);
        EXPECT_TRUE(motion.Moving());
        highest = std::max(highest, batsman.GetTransform().LocalPosition().y);
        EXPECT_EQ(batsman.GetTransform().LocalPosition().x, 2.0f);
    }
    // Frames need not fall on the peak of 0.2, so the highest place seen is only asked to pass
    // 0.15.
    EXPECT_GT(highest, 0.15f);
    // Together with the 30 frames above this passes the five seconds after which the animator is
    // switched off.
    StepSeconds(5.0f);
    EXPECT_FALSE(animator.Enabled());
    EXPECT_FALSE(motion.Moving());
    // The comparison is exact: the figure returns to its stored place, with no remainder of the
    // offsets added on the way.
    EXPECT_EQ(batsman.GetTransform().LocalPosition(), Vector3(2, 0, 1)) << "back in its place";
    EXPECT_FALSE(log.Contains("[Error]")) << "no animations named, none played";
}

TEST_F(StadiumScripts, Animation6WithoutAnAnimatorReportsWhatIsMissing) {
    SceneObject& events = SceneObject::Create("Events");
    auto& s = events.AddComponent<scripptttt>();
    StepFrames(1);
    s.Animation6();
    EXPECT_TRUE(log.Contains("Batsmen is not set"));
    // Set to an object that exists but has no Animator, to reach the second message and not the
    // first one again.
    s.Batsmen = &SceneObject::Create("Bare");
    s.Animation6();
    EXPECT_TRUE(log.Contains("Batsmen 'Bare' has no animator"));
    // A call that finds nothing to enable must not leave its delayed switch-off waiting, as that
    // would run later without an animator.
    EXPECT_FALSE(s.IsCallPending());
}

// --- blinking signs ------------------------------------------------------------------------

TEST_F(StadiumScripts, SignsBlinkAtTheirPeriodOnlyWhileActive) {
    struct Case {
        const char* type;
        float period;
    } cases[] = {{"blink", blink::kPeriod}, {"blink1", blink1::kPeriod}};
    // Flips are noticed at frame ends, so a measured gap can differ from the period by up to one
    // step; the tolerances below allow for this.
    constexpr float kStep = 0.01f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SceneObject& sign = SceneObject::Create(c.type);
        auto& sprite = sign.AddComponent<engine::SpriteRenderer>();
        ASSERT_NE(sign.AddComponent(c.type), nullptr);
        StepFrames(1, kStep);
        // Taken after the first frame, when the sign has started, so the first flip is due one
        // period from here.
        const double start = world().GameTime();

        // Records the game times at which the sprite flipped, over `seconds`.
        auto watch = [&](float seconds) {
            std::vector<double> flips;
            bool last = sprite.Enabled();
            const double end = world().GameTime() + seconds;
            // The small margin keeps rounding in the summed steps from adding one more frame.
            while (world().GameTime() < end - 1e-6) {
                StepFrames(1, kStep);
                if (sprite.Enabled() != last) flips.push_back(world().GameTime());
                last = sprite.Enabled();
            }
            return flips;
        };
        std::vector<double> flips = watch(1.2f);
        // An assertion and not an expectation, because the next line reads the first flip and
        // would run off an empty list.
        ASSERT_EQ(flips.size(), static_cast<size_t>(1.2f / c.period));
        EXPECT_NEAR(flips[0] - start, c.period, kStep + 1e-4);
        for (size_t i = 1; i < flips.size(); ++i) EXPECT_NEAR(flips[i] - flips[i - 1], c.period, kStep + 1e-4);

        sign.SetActive(false);
        EXPECT_TRUE(watch(1.0f).empty()) << "an inactive sign does not blink";
        sign.SetActive(true);
        // Where in its period the sign resumes is not fixed by the test, so one flip fewer than a
        // full second would hold is accepted.
        EXPECT_GE(watch(1.0f).size(), static_cast<size_t>(1.0f / c.period) - 1) << "it blinks again once shown";
        engine::Destroy(sign);
        // A frame is run so that the destroyed sign is gone before the next one is made.
        StepFrames(1, kStep);
    }
    EXPECT_FALSE(log.Contains("[Error]"));
}

TEST_F(StadiumScripts, ASignWithoutASpriteReportsItAndKeepsRunning) {
    SceneObject& sign = SceneObject::Create("Bare");
    sign.AddComponent<blink>();
    // Time runs well beyond the first frame, so trouble in a later blink would show as well as the
    // first report.
    StepSeconds(1.0f);
    EXPECT_TRUE(log.Has(LogLevel::Error, "blink on 'Bare': there is no sprite renderer to blink"));
}

// --- the circling camera -------------------------------------------------------------------

TEST_F(StadiumScripts, TheCameraTurnsTheSameAnglePerFrameAtAnyFrameRate) {
    constexpr int kFrames = 12;
    constexpr float kAngle = 2.5f;
    // The angle is a step per frame and not a speed. Twelve frames of 2.5 degrees make 30 whether
    // a frame lasts 1/120 or 1/30 of a second, while a speed in degrees per second would give four
    // times the turn at the longer one.
    for (float delta : {1.0f / 120.0f, 1.0f / 30.0f}) {
        SCOPED_TRACE(delta);
        SceneObject& centre = SceneObject::Create("Centre");
        centre.GetTransform().Position({5, 0, 5});
        SceneObject& camera = SceneObject::Create("Camera");
        camera.GetTransform().Position({5, 3, -5});
        auto& move = camera.AddComponent<cameramovement>();
        move.target = &centre.GetTransform();
        move.rotationangle = kAngle;
        StepFrames(kFrames, delta);

        const Quaternion turn = Quaternion::AngleAxis(kAngle * kFrames, Vector3::Up());
        // The camera starts at (0, 3, -10) from the centre. Turning that by 30 degrees about the
        // vertical gives about (-5, 3, -8.66), so it should stand near (0, 3, -3.66) with its
        // height unchanged.
        const Vector3 expected = Vector3(5, 0, 5) + turn * Vector3(0, 3, -10);
        EXPECT_LT(Vector3::Distance(camera.GetTransform().Position(), expected), 1e-3f);
        // The camera began unrotated, so its own rotation must equal the turn, which keeps it
        // facing the centre as it did at the start.
        EXPECT_LT(Quaternion::Angle(camera.GetTransform().Rotation(), turn), 0.1f);
        engine::Destroy(camera);
        engine::Destroy(centre);
        StepFrames(1);
    }
}

TEST_F(StadiumScripts, ACameraWithoutATargetStaysAndReportsOnce) {
    SceneObject& camera = SceneObject::Create("Camera");
    camera.GetTransform().Position({1, 2, 3});
    camera.AddComponent<cameramovement>().rotationangle = 10;
    StepFrames(10);
    EXPECT_EQ(camera.GetTransform().Position(), Vector3(1, 2, 3));
    // Ten frames run without a target, and the message must not be repeated in each of them.
    EXPECT_EQ(Count(log.Texts(), "cameramovement on 'Camera': there is no target to circle"), 1);
}

// --- the pause -----------------------------------------------------------------------------

TEST_F(StadiumScripts, APauseShownFreezesTheBallAndTheTimersUntilHidden) {
    // Scene 2 is loaded for its anthem, whose timer runs on game time and gives the pause
    // something to hold back.
    ASSERT_TRUE(world().LoadSceneNow(2));
    SceneObject& ball = SceneObject::Create("Ball");
    ball.AddComponent<engine::SphereCollider>().radius = 0.1f;
    auto& body = ball.AddComponent<engine::RigidBody>();
    // Without gravity the ball keeps its straight 10 units per second, so its distance measures
    // how much time the physics has seen.
    body.useGravity = false;
    body.Velocity({0, 0, 10});
    SceneObject& pause = SceneObject::Create("PausePanel");
    // Hidden before Pauser is added, so that time is not stopped until the panel is shown.
    pause.SetActive(false);
    pause.AddComponent<Pauser>();
    pause.AddComponent<EventStuff>();
    StepSeconds(10.0f);
    const Vector3 flying = ball.GetTransform().Position();
    EXPECT_GT(flying.z, 50.0f);

    pause.SetActive(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const double frozenAt = world().GameTime();
    // Longer than the whole anthem, so a timer that ran on real time would have changed the scene
    // by the check below.
    StepSeconds(100.0f);
    EXPECT_EQ(world().GameTime(), frozenAt);
    EXPECT_EQ(ball.GetTransform().Position(), flying);
    EXPECT_EQ(Scene(), 2) << "the anthem's timer waits";

    // The panel's own close button (an animation event or button on it) hides it.
    pause.Send("DisableObject", {}, engine::SendOptions::RequireReceiver);
    EXPECT_FALSE(pause.ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    StepSeconds(1.0f);
    // One second should carry the ball about 10 units further; 9 leaves room for the length of a
    // frame.
    EXPECT_GT(ball.GetTransform().Position().z, flying.z + 9.0f);
    // Game time now adds up to 10 + 1 + 58.5 = 69.5 seconds, just past the anthem's end, with the
    // 100 paused seconds not counted.
    StepSeconds(58.5f);
    EXPECT_EQ(Scene(), 3) << "the anthem's 69 seconds of game time are over";
}

TEST_F(StadiumScripts, HidingThePauseSetsTheTimeScaleToOneNotTheOneBefore) {
    SceneObject& pause = SceneObject::Create("PausePanel");
    pause.SetActive(false);
    pause.AddComponent<Pauser>();
    // Set to a value other than 1 while the panel is hidden; a pause that restored the earlier
    // scale would end at 0.5.
    engine::Time::TimeScale(0.5f);
    pause.SetActive(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    pause.SetActive(false);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(StadiumScripts, EventStuffShowsAndHidesItsObject) {
    SceneObject& panel = SceneObject::Create("Panel");
    panel.AddComponent<EventStuff>();
    StepFrames(1);
    panel.Send("DisableObject", {}, engine::SendOptions::RequireReceiver);
    EXPECT_FALSE(panel.ActiveSelf());
    // The object is inactive at this point, so EnableObject is called on the component itself,
    // which GetComponent still finds there.
    panel.GetComponent<EventStuff>()->EnableObject();
    EXPECT_TRUE(panel.ActiveSelf());
}

// --- scene files ---------------------------------------------------------------------------

TEST_F(StadiumScripts, SceneFilesSetTheFieldsByTheirRegisteredNames) {
    world().SetBuildList({{"Presentation", WriteFile("presentation.json", R"({"objects": [
        {"name": "Centre", "id": "centre", "transform": {"position": [0, 0, 4]}},
        {"name": "Batsman", "id": "batsman", "components": [{"type": "Animator", "enabled": false}]},
        {"name": "Camera", "components": [
            {"type": "cameramovement", "fields": {"target": {"ref": "centre"}, "rotationangle": 1.5}},
            {"type": "cameraview"}, {"type": "TouchLook", "fields": {"xRange": 30, "yRange": 45}}]},
        {"name": "Events", "components": [{"type": "scripptttt", "fields": {"Batsmen": {"ref": "batsman"}}},
            {"type": "stiumscript"}, {"type": "Reload"}, {"type": "EventStuff"}]},
        {"name": "Pause", "active": false, "components": [{"type": "Pauser"}]}
    ]})")}});
    // No frame is run after the load, so the fields compared below hold what the scene file set,
    // before any component could change them.
    ASSERT_TRUE(world().LoadSceneNow(0));
    // This also covers the types whose fields are not looked at below, such as cameraview,
    // TouchLook and Reload.
    EXPECT_FALSE(log.Contains("[Error]"));
    auto* move = SceneObject::Find("Camera")->GetComponent<cameramovement>();
    ASSERT_NE(move, nullptr);
    // The file's reference names the Centre object, while the field holds a transform, so the
    // loader has to pick that object's transform.
    EXPECT_EQ(move->target.Get(), &SceneObject::Find("Centre")->GetTransform());
    EXPECT_EQ(move->rotationangle, 1.5f);
    auto* s = SceneObject::Find("Events")->GetComponent<scripptttt>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Batsmen.Get(), SceneObject::Find("Batsman"));
}

}  // namespace
}  // namespace cricket
