// The pointer-driven views: TouchLook maps the pointer's place on an 800 x 600 screen to
// pitch and yaw; s3dSmoothMouseLook follows the mean of its recent accumulated angles.
// Input comes from events queued on the input system, one frame at a time.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigid_body.h"
#include "engine/os/screen.h"
#include "game/game_types.h"
#include "game/s3d_smooth_mouse_look.h"
#include "game/touch_look.h"
#include "support/engine_fixture.h"

namespace cricket {
namespace {

using engine::SceneObject;
using engine::InputEvent;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Drives two pointer-following components one frame at a time and compares the view's rotation
// with one worked out by hand. An event is queued and a frame is run at once, so the component
// sees it in that frame. Ten pixels of mouse movement make one axis unit; the smoothed look adds
// these to running angles and shows a mean of recent ones, so a settled angle can be checked only
// after enough frames. Rotations are compared by the angle between them, within a small tolerance.
constexpr float kWidth = 800, kHeight = 600;
constexpr float kTolerance = 0.1f;  // degrees

class PointerLook : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override { RegisterGameTypes(); }
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(static_cast<int>(kWidth), static_cast<int>(kHeight));
        // The input system belongs to the world, so it is added after the base SetUp, and the
        // fixture keeps a plain pointer to it.
        input = &world().AddSubsystem<engine::InputSystem>();
    }
    // Runs one frame with `event` applied at its start.
    void Frame(InputEvent event) {
        input->Queue(std::move(event));
        StepFrames(1);
    }
    // The rotation of the smoothed look from its averaged angles.
    static Quaternion Look(const Quaternion& original, float yaw, float pitch) {
        // The order counts, since quaternion products do not commute: the yaw is applied to the
        // original rotation and the pitch about the left axis as turned by that yaw. A pitch about
        // Left has the opposite sign to the x angle of Quaternion::Euler used in the TouchLook
        // tests.
        return original * Quaternion::AngleAxis(yaw, Vector3::Up()) * Quaternion::AngleAxis(pitch, Vector3::Left());
    }

    engine::InputSystem* input = nullptr;
};

// --- TouchLook -----------------------------------------------------------------------------

TEST_F(PointerLook, TouchLookTurnsToThePointerWithTheMouseAndWithATouch) {
    // The angle is the pointer's offset from the centre, as a share of the screen, times the
    // range. At x 600 the yaw is (600 - 400) / 800 * 90 = 22.5. The pitch runs against the height,
    // so y 0 gives +30 and y 600 gives -30.
    struct Case {
        const char* where;
        Vector2 at;
        float pitch, yaw;  // with the default ranges: 60 degrees of pitch, 90 of yaw
    } cases[] = {
        {"centre", {400, 300}, 0, 0},
        {"bottom-left", {0, 0}, 30, -45},
        {"top-right", {800, 600}, -30, 45},
        {"top-left", {0, 600}, -30, -45},
        {"bottom-right", {800, 0}, 30, 45},
        {"right of centre", {600, 300}, 0, 22.5f},
        {"off the screen, clamped to the top-left", {-200, 900}, -30, -45},
    };
    SceneObject& view = SceneObject::Create("View");
    view.AddComponent<TouchLook>();

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mouse at the ") + c.where);
        Frame(InputEvent::MouseMove(c.at));
        EXPECT_LT(Quaternion::Angle(view.GetTransform().Rotation(), Quaternion::Euler(c.pitch, c.yaw, 0)), kTolerance);
    }

    // A finger wins over the mouse, which stays at the last case's place.
    input->TouchSupported(true);
    // The finger goes down once and then moves under the same id without being lifted. Its first
    // place is the centre while the mouse was left beyond the top-left, so a view still following
    // the mouse would fail at the first touch.
    bool down = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("touch at the ") + c.where);
        Frame(down ? InputEvent::TouchMove(7, c.at) : InputEvent::TouchDown(7, c.at));
        down = true;
        EXPECT_LT(Quaternion::Angle(view.GetTransform().Rotation(), Quaternion::Euler(c.pitch, c.yaw, 0)), kTolerance);
    }
}

TEST_F(PointerLook, TouchLookScalesWithItsRangesAndSetsTheWorldRotation) {
    SceneObject& parent = SceneObject::Create("Rig");
    parent.GetTransform().Rotation(Quaternion::Euler(0, 90, 0));
    SceneObject& view = SceneObject::Create("View");
    view.GetTransform().SetParent(&parent.GetTransform(), false);
    auto& look = view.AddComponent<TouchLook>();
    // xRange scales the pitch, which comes from the pointer's height, and yRange scales the yaw,
    // which comes from its sideways place.
    look.xRange = 40;
    look.yRange = 100;
    Frame(InputEvent::MouseMove({0, 0}));
    // The corner is half of each range away: 20 of pitch and -50 of yaw. Had the rotation been set
    // locally, the parent's 90 degrees would turn the world yaw to 40.
    EXPECT_LT(Quaternion::Angle(view.GetTransform().Rotation(), Quaternion::Euler(20, -50, 0)), kTolerance);
}

// --- s3dSmoothMouseLook ----------------------------------------------------------------------

TEST_F(PointerLook, TheSmoothLookLagsBehindTheMouseAndSettlesAfter19Frames) {
    SceneObject& view = SceneObject::Create("View");
    const Quaternion original = Quaternion::Euler(0, 30, 0);
    // Set before the component runs its first frame, because the smoothed angles are applied on
    // top of this rotation.
    view.GetTransform().LocalRotation(original);
    view.AddComponent<s3dSmoothMouseLook>();
    Frame(InputEvent::MouseMove({400, 300}));  // the pointer's first place is a jump from 0, 0
    // Forty frames are more than the 19 the mean spans, so the jump of 400 by 300 pixels is fully
    // taken up as 40 and 30 degrees.
    StepFrames(40);
    // Where the view settled after the jump: the start of this test's own movement.
    const Quaternion rest = view.GetTransform().LocalRotation();
    EXPECT_LT(Quaternion::Angle(rest, Look(original, 40, 30)), kTolerance);

    // One movement of 100 by 50 pixels: 10 and 5 axis units in that one frame only.
    Frame(InputEvent::MouseMove({500, 350}));
    for (int n = 1; n <= 25; ++n) {
        SCOPED_TRACE("frame " + std::to_string(n) + " after the movement");
        // The running angle takes its new value at once and keeps it, so after n frames n of the
        // 19 averaged entries hold it and the view has gone n/19 of the way. After frame 5 the yaw
        // is 40 + 50 / 19, about 42.6; from frame 19 on it is 50.
        const float share = static_cast<float>(std::min(n, 19)) / 19.0f;
        const Quaternion expected = Look(original, 40 + 10 * share, 30 + 5 * share);
        EXPECT_LT(Quaternion::Angle(view.GetTransform().LocalRotation(), expected), kTolerance);
        StepFrames(1);
    }
}

TEST_F(PointerLook, AHeldTouchKeepsTurningByItsOffsetFromTheCentre) {
    SceneObject& view = SceneObject::Create("View");
    view.AddComponent<s3dSmoothMouseLook>();
    input->TouchSupported(true);
    // 10 pixels right of the centre: 10 degrees more every frame; the view shows the mean.
    Frame(InputEvent::TouchDown(0, {410, 300}));
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        // The mean is taken over the frames gathered so far and not over a full history: frame 1
        // shows 10 degrees, not 10 / 19, and frame 4 shows the mean of 10, 20, 30 and 40, which is
        // 25.
        const float mean = 10.0f * static_cast<float>(n + 1) / 2.0f;  // of 10, 20, ... 10n
        EXPECT_LT(Quaternion::Angle(view.GetTransform().LocalRotation(), Look(Quaternion::Identity(), mean, 0)),
                  kTolerance);
        StepFrames(1);
    }
}

TEST_F(PointerLook, TheSmoothLookClampsPitchAndWrapsAndClampsYaw) {
    // The movement is 10 axis units, so a sensitivity of 37 gives 370 degrees, which wraps to 10;
    // clamping to 360 first would have given no turn at all. A sensitivity of 40 gives 400, wraps
    // to 40 and is then held at 30.
    struct Case {
        const char* name;
        float sensitivityX, sensitivityY;  // angles reached by one movement of 100 by 100 pixels (x 10)
        float minimumX, maximumX;
        float yaw, pitch;  // where the view settles
    } cases[] = {
        {"within the limits", 2, 3, -360, 360, 20, 30},
        {"pitch above the maximum", 0, 10, -360, 360, 0, 60},
        {"pitch below the minimum", 0, -10, -360, 360, 0, -60},
        {"yaw past a turn", 37, 0, -360, 360, 10, 0},
        {"yaw past a turn backwards", -37, 0, -360, 360, -10, 0},
        {"yaw above its maximum", 5, 0, -30, 30, 30, 0},
        {"yaw below its minimum", -5, 0, -30, 30, -30, 0},
        {"yaw wrapped, then clamped", 40, 0, -30, 30, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& view = SceneObject::Create("View");
        auto& look = view.AddComponent<s3dSmoothMouseLook>();
        look.minimumX = c.minimumX;
        look.maximumX = c.maximumX;
        look.sensitivityX = look.sensitivityY = 0;  // for the jump from 0, 0
        Frame(InputEvent::MouseMove({100, 100}));
        look.sensitivityX = c.sensitivityX;
        look.sensitivityY = c.sensitivityY;
        Frame(InputEvent::MouseMove({200, 200}));
        // With the sensitivity back at 0 nothing more can be added, and the 25 frames that follow
        // outlast the averaging.
        look.sensitivityX = look.sensitivityY = 0;
        StepFrames(25);
        EXPECT_LT(Quaternion::Angle(view.GetTransform().LocalRotation(), Look(Quaternion::Identity(), c.yaw, c.pitch)),
                  kTolerance);
        engine::Destroy(view);
        // The pointer goes back to the corner after the view is destroyed, so the next case starts
        // from the same place.
        Frame(InputEvent::MouseMove({0, 0}));
    }
}

TEST_F(PointerLook, AHistoryShorterThanTwoFramesActsAsOneFrame) {
    // The history spans one frame less than frameCounter, but at least one: 3 settles in two
    // frames, 2 in one, and so do 1, 0 and -5. NaN is listed because it fails every ordered
    // comparison, so a plain test for "less than 2" would let it through.
    struct Case {
        float frameCounter;
        int framesToSettle;
    } cases[] = {{1, 1}, {0, 1}, {-5, 1}, {std::numeric_limits<float>::quiet_NaN(), 1}, {2, 1}, {3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("frameCounter " + std::to_string(c.frameCounter));
        SceneObject& view = SceneObject::Create("View");
        auto& look = view.AddComponent<s3dSmoothMouseLook>();
        look.frameCounter = c.frameCounter;
        look.sensitivityX = 0;
        Frame(InputEvent::MouseMove({100, 0}));
        look.sensitivityX = 1;
        // Three still frames fill the longest history used here before the movement that is
        // measured.
        StepFrames(3);
        Frame(InputEvent::MouseMove({200, 0}));  // 10 degrees of yaw
        for (int n = 1; n < c.framesToSettle; ++n) {
            // Reached only for a counter of 3: its first frame shows the mean of 0 and 10, which
            // is 5 degrees short of the goal.
            EXPECT_GT(Quaternion::Angle(view.GetTransform().LocalRotation(), Look(Quaternion::Identity(), 10, 0)), 1.0f)
                << "frame " << n << " still lags";
            StepFrames(1);
        }
        EXPECT_LT(Quaternion::Angle(view.GetTransform().LocalRotation(), Look(Quaternion::Identity(), 10, 0)),
                  kTolerance);
        engine::Destroy(view);
        Frame(InputEvent::MouseMove({0, 0}));
    }
}

TEST_F(PointerLook, TheSmoothLookFreezesItsBodysRotation) {
    SceneObject& view = SceneObject::Create("View");
    auto& body = view.AddComponent<engine::RigidBody>();
    body.useGravity = false;
    view.AddComponent<s3dSmoothMouseLook>();
    // One frame is enough for the component to start and freeze the body, so that physics does not
    // turn it against the look.
    StepFrames(1);
    EXPECT_TRUE(body.freezeRotation);
}

}  // namespace
}  // namespace cricket
