// The orientation and layout components: facing, holding, anchoring, conforming,
// resizing and framing, run through real frames of a headless world.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "components/anchor_to_screen_point.h"
#include "components/components_library.h"
#include "components/conform_to_bounds.h"
#include "components/face_camera.h"
#include "components/face_direction_of_movement.h"
#include "components/framing_renderer.h"
#include "components/look_at.h"
#include "components/maintain_identity_orientation.h"
#include "components/maintain_relative_position.h"
#include "components/no_offsets_on_rect.h"
#include "components/relative_offset.h"
#include "components/resize_based_on_aspect_ratio.h"
#include "engine/core/scene_object.h"
#include "engine/core/rectangle_transform.h"
#include "engine/core/transform.h"
#include "engine/os/screen.h"
#include "engine/reflect/registry.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "support/library_fixture.h"

namespace velmora {
namespace {

using engine::SceneObject;
using engine::LogLevel;
using engine::Quaternion;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// Within `tolerance` on every axis.
::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    // Each axis is compared by itself, so an error of exactly `tolerance` still passes. A NaN on
    // an axis makes its comparison false and ends in the failure below.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

::testing::AssertionResult Near(const Vector2& actual, const Vector2& expected, float tolerance = 1e-3f) {
    // Both z values are set to 0, so only x and y can fail. The default tolerance here is ten
    // times looser than the one for three axes.
    return Near(Vector3{actual.x, actual.y, 0}, Vector3{expected.x, expected.y, 0}, tolerance);
}

// Draws nothing; its world box is a box of `size` around its origin, carried through the
// object's full placement like a mesh's.
struct BoxRenderer : engine::Renderer {
    // Full edge lengths, which WorldBounds halves into distances from the origin. An axis may be
    // 0: the box is then flat along it, as one of the tests for ConformToBounds needs.
    Vector3 size{1.0f, 1.0f, 1.0f};
    engine::Bounds WorldBounds() const override {
        const Transform& t = GetTransform();
        Vector3 h = size * 0.5f;
        // The box starts as a single point at the corner with all signs negative, which is corner
        // 0 of the loop, so the loop can begin at 1.
        engine::Bounds box(t.TransformPoint(-h), Vector3());
        // The three low bits of i choose the sign on x, y and z: i = 5 gives (h.x, -h.y, h.z).
        // Taking all eight corners keeps the box right when the object is turned, since any of
        // them may then be the outermost on a world axis.
        for (int i = 1; i < 8; ++i)
            box.Encapsulate(t.TransformPoint({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z}));
        return box;
    }
};

// Sets its object's world position in its per-frame step.
struct Mover : engine::Script {
    // World position written again on each update, so whatever another component set earlier in
    // the frame is lost. A component has to act after the updates to win against it.
    Vector3 to;
    void OnUpdate() override { GetTransform().Position(to); }
};

// The tests build their objects with At, MainCamera or Dormant, set component fields, step frames
// and then read placements or the captured log. Several of them rely on what happens between two
// steps, so the number of frames in each StepFrames call is part of the test.
class Layout : public testing::LibraryTest {
protected:
    // BoxRenderer exists only in these tests, so the call that registers the library's components
    // does not cover it. Its base is named so that reflection knows it as a renderer.
    void RegisterMoreTypes() override {
        RegisterComponentTypes();
        engine::ReflectComponent<BoxRenderer>("BoxRenderer").Base<engine::Renderer>().Field("size", &BoxRenderer::size);
    }
    static SceneObject& At(const char* name, Vector3 position, Transform* parent = nullptr) {
        SceneObject& object = SceneObject::Create(name);
        // The parent is set before the position, so `position` is where the object ends up in the
        // world, whatever the parent's own placement or scale.
        if (parent) object.GetTransform().SetParent(parent);
        object.GetTransform().Position(position);
        return object;
    }
    static engine::Camera& MainCamera(Vector3 position) {
        SceneObject& object = At("Camera", position);
        // The tag marks this as the main camera. FaceCamera is given no camera reference in its
        // tests and has to find this one by itself.
        object.Tag("MainCamera");
        return object.AddComponent<engine::Camera>();
    }
    // An inactive object, so that fields can be set before the creation step runs.
    static SceneObject& Dormant(const char* name, Transform* parent = nullptr) {
        SceneObject& object = SceneObject::Create(name);
        if (parent) object.GetTransform().SetParent(parent, false);  // local placement identity
        // The object goes inactive before it is returned, so the caller adds components and sets
        // fields first and then calls SetActive(true), which lets the creation step see those
        // values.
        object.SetActive(false);
        return object;
    }
    // Counts the warnings in the whole log since it was last cleared, not since the last step. A
    // test that calls this twice has to expect the sum.
    int Warnings() const {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.level == LogLevel::Warning;
        return n;
    }
};

// From (3, 4, 5) the camera lies along (-3, -4, -15), and the forward axis must match that
// direction or its opposite. Forward alone would not reveal a roll around that axis, which is why
// the up axis is checked as well.
TEST_F(Layout, FaceCameraTurnsItsFaceOrItsBackToTheMainCamera) {
    MainCamera({0, 0, -10});
    for (bool backwards : {false, true}) {
        SceneObject& object = At("Face", {3, 4, 5});
        object.AddComponent<FaceCamera>().backwards = backwards;
        StepFrames(1);
        Vector3 toCamera = (Vector3{0, 0, -10} - Vector3{3, 4, 5}).Normalized();
        EXPECT_TRUE(Near(object.GetTransform().Forward(), backwards ? -toCamera : toCamera));
        EXPECT_GT(object.GetTransform().Up().y, 0.0f) << "world up is the up hint";
    }
}

// The object stands exactly where the camera is created later, so in the second half the direction
// between them has length zero. The starting rotation is not identity, which means a component
// that reset it would be caught.
TEST_F(Layout, FaceCameraWithoutACameraOrAtTheCameraKeepsItsRotation) {
    const Quaternion start = Quaternion::Euler(10, 20, 30);
    SceneObject& object = At("Face", {0, 0, -10});
    object.GetTransform().Rotation(start);
    object.AddComponent<FaceCamera>();
    StepFrames(1);
    EXPECT_TRUE(ApproximatelyEqual(object.GetTransform().Rotation(), start)) << "no camera";
    MainCamera({0, 0, -10});
    StepFrames(1);
    EXPECT_TRUE(ApproximatelyEqual(object.GetTransform().Rotation(), start)) << "camera at the object";
}

// The warning count runs through the whole test: one for the first two frames without a target,
// none while there is one, and a second after the target is destroyed. Having a target must
// therefore make the component ready to warn again.
TEST_F(Layout, LookAtFollowsItsTargetAndWarnsOnceWhileItHasNone) {
    SceneObject& target = At("Target", {0, 10, 10});
    SceneObject& object = At("Looker", {0, 0, 0});
    auto& look = object.AddComponent<LookAt>();
    StepFrames(2);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(ApproximatelyEqual(object.GetTransform().Rotation(), Quaternion::Identity()));
    look.target = &target.GetTransform();
    StepFrames(1);
    EXPECT_TRUE(Near(object.GetTransform().Forward(), Vector3{0, 1, 1}.Normalized()));
    target.GetTransform().Position({-5, 0, 0});
    StepFrames(1);
    EXPECT_TRUE(Near(object.GetTransform().Forward(), {-1, 0, 0}));
    engine::Destroy(target);
    StepFrames(2);
    EXPECT_EQ(Warnings(), 2) << "losing the target warns again, once";
}

// The direction is the change in position since the previous frame. In the first row that is (3,
// 0, 0), so the forward axis must point along +x; with `backwards` the same movement puts it on
// -x.
TEST_F(Layout, FaceDirectionOfMovementTurnsItsAxisOntoTheMovement) {
    struct Case {
        const char* name;
        Vector3 start;    // where the object stands at its first frame
        Vector3 moveTo;   // where it is moved before the second frame
        Vector3 forward;  // the local axis to align
        bool backwards;
        Vector3 axisAfter;  // that axis in world space after the second frame
    };
    // The last row does not move between the frames. Its first frame measures (0, 5, 0) from the
    // origin and turns the axis to +y, and the still second frame must keep that rotation.
    const Case cases[] = {
        {"along +x", {0, 0, 0}, {3, 0, 0}, {0, 0, 1}, false, {1, 0, 0}},
        {"backwards", {0, 0, 0}, {3, 0, 0}, {0, 0, 1}, true, {-1, 0, 0}},
        {"own up axis", {0, 0, 0}, {0, 0, -2}, {0, 1, 0}, false, {0, 0, -1}},
        {"first frame measures from the origin", {0, 5, 0}, {0, 5, 0}, {0, 0, 1}, false, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = At("Mover", c.start);
        auto& face = object.AddComponent<FaceDirectionOfMovement>();
        face.forward = c.forward;
        face.backwards = c.backwards;
        StepFrames(1);
        object.GetTransform().Position(c.moveTo);
        StepFrames(1);
        // Turning the local axis by the world rotation shows where it points now, which works for
        // any choice of `forward`, not just z.
        EXPECT_TRUE(Near(object.GetTransform().Rotation() * c.forward, c.axisAfter));
        engine::Destroy(object);
        StepFrames(1);
    }
}

// The object has to start at the origin: the first frame measures from there, so any other place
// would count as movement and turn it.
TEST_F(Layout, FaceDirectionOfMovementOnAStillObjectKeepsItsRotation) {
    const Quaternion start = Quaternion::Euler(0, 45, 0);
    SceneObject& object = At("Still", {0, 0, 0});
    object.GetTransform().Rotation(start);
    object.AddComponent<FaceDirectionOfMovement>();
    StepFrames(3);
    EXPECT_TRUE(ApproximatelyEqual(object.GetTransform().Rotation(), start)) << "never moved";
    object.GetTransform().Position({0, 0, 4});
    StepFrames(1);
    // The step before this rightly turned the object along its movement. Putting the starting
    // rotation back makes any turn in the next two still frames visible.
    object.GetTransform().Rotation(start);
    StepFrames(2);
    EXPECT_TRUE(ApproximatelyEqual(object.GetTransform().Rotation(), start)) << "stopped after moving";
}

// Each row turns the parent after the child was created and compares the child's world rotation.
// The child is placed with no rotation of its own, so at creation its world rotation is the
// parent's 30 degree turn, and without a holding step it ends with the parent's later one.
TEST_F(Layout, MaintainIdentityOrientationHoldsTheRotationChosenAtCreation) {
    struct Case {
        const char* name;
        bool maintainStartRot, maintainSpecific, inUpdate, inLateUpdate;
        Quaternion held;  // the world rotation expected after the parent turned
    };
    const Quaternion parentStart = Quaternion::Euler(0, 30, 0);
    const Quaternion specific = Quaternion::Euler(0, 0, 90);
    const Quaternion parentLater = Quaternion::Euler(20, 120, 0);
    const Case cases[] = {
        {"identity", false, false, true, false, Quaternion::Identity()},
        {"start rotation", true, false, true, false, parentStart},
        {"specific angles", false, true, true, false, specific},
        {"start rotation wins", true, true, true, false, parentStart},
        {"after all updates only", false, true, false, true, specific},
        {"neither step: follows the parent", false, false, false, false, parentLater},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& parent = At("Parent", {0, 0, 0});
        parent.GetTransform().Rotation(parentStart);
        SceneObject& child = Dormant("Child", &parent.GetTransform());
        auto& hold = child.AddComponent<MaintainIdentityOrientation>();
        hold.maintainStartRot = c.maintainStartRot;
        hold.maintainSpecific = c.maintainSpecific;
        // Set in every row, also where maintainSpecific is off, so that a component using these
        // angles without being told to would fail the row.
        hold.targetRotation = {0, 0, 90};
        hold.inUpdate = c.inUpdate;
        hold.inLateUpdate = c.inLateUpdate;
        // Activation must come before the parent turns. In the other order the child would record
        // parentLater as its start rotation, and holding it could not be told from following the
        // parent.
        child.SetActive(true);
        parent.GetTransform().Rotation(parentLater);
        StepFrames(1);
        EXPECT_TRUE(ApproximatelyEqual(child.GetTransform().Rotation(), c.held, 1e-4f));
        engine::Destroy(parent);
        StepFrames(1);
    }
}

// The parent turns during the updates, so a hold applied there could be undone later in the same
// frame. With only inLateUpdate on, the child must be back at identity at the end of each frame.
TEST_F(Layout, MaintainIdentityOrientationAfterAllUpdatesBeatsASpinningParent) {
    struct Spinner : engine::Script {
        void OnUpdate() override { GetTransform().Rotate({0, 0, 1}, 37.0f); }
    };
    SceneObject& parent = At("Spinner", {0, 0, 0});
    SceneObject& child = Dormant("Child", &parent.GetTransform());
    auto& hold = child.AddComponent<MaintainIdentityOrientation>();
    hold.inUpdate = false;
    hold.inLateUpdate = true;
    child.SetActive(true);
    parent.AddComponent<Spinner>();
    for (int frame = 0; frame < 3; ++frame) {
        StepFrames(1);
        EXPECT_TRUE(ApproximatelyEqual(child.GetTransform().Rotation(), Quaternion::Identity(), 1e-4f));
    }
    // After three frames the parent has turned by 3 × 37 = 111. Without this check the test would
    // also pass if the spinner never ran.
    EXPECT_FALSE(ApproximatelyEqual(parent.GetTransform().Rotation(), Quaternion::Identity(), 1e-3f));
}

// The target's quarter turn and the parent's scale of 3 are there to expose an offset taken in the
// wrong axes. The right result is (1, 2, 3) + (0, 1, 0.5) = (1, 3, 3.5); in the target's axes it
// would be (1.5, 3, 3).
TEST_F(Layout, MaintainRelativePositionKeepsAWorldOffsetFromItsTarget) {
    SceneObject& target = At("Target", {1, 2, 3});
    target.GetTransform().Rotation(Quaternion::Euler(0, 90, 0));
    SceneObject& parent = At("Parent", {50, 0, 0});
    parent.GetTransform().LocalScale({3, 3, 3});
    SceneObject& object = At("Follower", {0, 0, 0}, &parent.GetTransform());
    auto& hold = object.AddComponent<MaintainRelativePosition>();
    hold.toTarget = &target.GetTransform();
    hold.position = {0, 1, 0.5f};
    StepFrames(1);
    EXPECT_TRUE(Near(object.GetTransform().Position(), {1, 3, 3.5f}));
    target.GetTransform().Position({-4, 0, 0});
    StepFrames(1);
    EXPECT_TRUE(Near(object.GetTransform().Position(), {-4, 1, 0.5f})) << "the offset is in world axes, whatever the parent";
}

// The late step is switched on too, and three frames are run, yet the missing target may be
// reported only once.
TEST_F(Layout, MaintainRelativePositionWithoutATargetStaysPutAndWarnsOnce) {
    SceneObject& object = At("Follower", {7, 8, 9});
    object.AddComponent<MaintainRelativePosition>().inLateUpdate = true;
    StepFrames(3);
    EXPECT_TRUE(Near(object.GetTransform().Position(), {7, 8, 9}));
    EXPECT_EQ(Warnings(), 1);
}

// The anchor's x and y are fractions of the screen and its z is the distance from the camera. In
// the second row, (0, 0.5, 3) on 800 by 600 is the pixel (0, 300) at distance 3. Each row is run
// twice, first taking the distance and then keeping the object's own z.
TEST_F(Layout, AnchorToScreenPointSitsAtTheScreenPointAtItsDistance) {
    struct Case {
        int width, height;
        bool orthographic;
        Vector3 position;
    };
    const Case cases[] = {{1280, 720, false, {1, 1, 10}}, {800, 600, false, {0, 0.5f, 3}},
                          {1280, 720, true, {0.25f, 1, 10}}};
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        engine::Camera& camera = MainCamera({1, 2, -10});
        camera.orthographic = c.orthographic;
        SceneObject& object = At("Badge", {0, 0, 40});
        auto& anchor = object.AddComponent<AnchorToScreenPoint>();
        anchor.ofCamera = &camera;
        anchor.position = c.position;
        anchor.disregardZ = false;
        StepFrames(1);
        EXPECT_TRUE(Near(camera.WorldToViewportPoint(object.GetTransform().Position()), c.position, 1e-3f));
        anchor.disregardZ = true;
        // The first half moved the object, so its z is put back to 40 before checking that
        // disregardZ leaves it there.
        object.GetTransform().Position({0, 0, 40});
        StepFrames(1);
        Vector3 expected = camera.ScreenToWorldPoint(
            {c.position.x * float(c.width), c.position.y * float(c.height), c.position.z});
        // x and y still come from the point at the anchor's distance, not from one at z 40. With a
        // perspective camera the object is then generally not seen at the anchored screen point.
        EXPECT_TRUE(Near(object.GetTransform().Position(), {expected.x, expected.y, 40}, 1e-3f));
        engine::Destroy(object);
        // The camera goes with its row, since the next one creates another under the same tag.
        engine::Destroy(camera.Owner());
        StepFrames(1);
    }
}

TEST_F(Layout, AnchorToScreenPointRunsAfterAllUpdatesWhenAskedAndNotWithoutACamera) {
    engine::Camera& camera = MainCamera({0, 0, -10});
    SceneObject& object = At("Badge", {0, 0, 0});
    auto& anchor = object.AddComponent<AnchorToScreenPoint>();
    anchor.position = {1, 1, 10};
    anchor.disregardZ = false;
    // Mover writes (5, 5, 5) in each update. In the first frame that shows the anchor leaves the
    // position alone, and in the second it shows the late step has the last word.
    object.AddComponent<Mover>().to = {5, 5, 5};
    StepFrames(1);
    EXPECT_TRUE(Near(object.GetTransform().Position(), {5, 5, 5})) << "no camera: nothing to anchor to";
    anchor.ofCamera = &camera;
    anchor.lateUpdateInsteadOfUpdate = true;
    StepFrames(1);
    EXPECT_TRUE(Near(camera.WorldToViewportPoint(object.GetTransform().Position()), {1, 1, 10}, 1e-3f));
}

// The component must remove itself after reporting the error, which is why the lookup afterwards
// has to find nothing.
TEST_F(Layout, ConformToBoundsWithoutARendererSaysSoAndLeaves) {
    SceneObject& object = At("Bare", {0, 0, 0});
    object.AddComponent<ConformToBounds>();
    StepFrames(2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Conform To Bounds can only run on a renderer!"));
    EXPECT_EQ(object.GetComponent<ConformToBounds>(), nullptr);
}

// Nothing may happen until a marker leaves its starting place, even though the slab is far from
// the box they span. After that the slab takes the centre and size of the box between the markers.
TEST_F(Layout, ConformToBoundsFillsTheBoxOnceAMarkerMoves) {
    SceneObject& lo = At("Min", {0, 0, 0});
    SceneObject& hi = At("Max", {0, 0, 0});
    SceneObject& object = At("Slab", {9, 9, 9});
    object.GetTransform().LocalScale({2, 1, 1});
    auto& box = object.AddComponent<BoxRenderer>();
    box.size = {1, 1, 0};  // flat along z
    auto& conform = object.AddComponent<ConformToBounds>();
    conform.minBounds = &lo.GetTransform();
    conform.maxBounds = &hi.GetTransform();
    StepFrames(2);
    EXPECT_TRUE(Near(object.GetTransform().Position(), {9, 9, 9})) << "both markers still where they started";
    EXPECT_TRUE(Near(object.GetTransform().LocalScale(), {2, 1, 1}));
    lo.GetTransform().Position({4, -1, 0});
    hi.GetTransform().Position({-2, 3, 5});  // corners may come in either order
    StepFrames(1);
    // On x the corners 4 and -2 have their middle at 1, on y -1 and 3 also give 1, and on z 0 and
    // 5 give 2.5. Position follows on z as well, although the scale there cannot: a flat axis has
    // no size to divide by.
    EXPECT_TRUE(Near(object.GetTransform().Position(), {1, 1, 2.5f}));
    EXPECT_TRUE(Near(object.GetTransform().LocalScale(), {6, 4, 1})) << "world size (6, 4): x 2 × 6/2, y 1 × 4/1; flat z kept";
    // A scale changed from outside must survive while the markers rest. A component that fitted
    // the box on each frame would set (6, 4, 1) again.
    object.GetTransform().LocalScale({1, 1, 1});
    StepFrames(1);
    EXPECT_TRUE(Near(object.GetTransform().LocalScale(), {1, 1, 1})) << "markers still: nothing";
}

// Only maxBounds is set, so one missing marker is enough to keep the component from moving or
// scaling the slab.
TEST_F(Layout, ConformToBoundsWithoutMarkersWarnsOnceAndStays) {
    SceneObject& object = At("Slab", {1, 2, 3});
    object.AddComponent<BoxRenderer>();
    object.AddComponent<ConformToBounds>().maxBounds = &At("Max", {5, 5, 5}).GetTransform();
    StepFrames(3);
    EXPECT_TRUE(Near(object.GetTransform().Position(), {1, 2, 3}));
    EXPECT_EQ(Warnings(), 1);
}

// The factor is the screen's aspect divided by the target aspect, blended from 1 by each axis's
// effect. At 1024 by 768 it is 0.75: effect 1 gives 2 × 0.75 = 1.5, effect 0 leaves 2, and effect
// 0.5 gives 2 × 0.875 = 1.75.
TEST_F(Layout, ResizeBasedOnAspectRatioScalesEachAxisByItsEffect) {
    struct Case {
        int width, height;
        Vector3 effect;
        Vector3 scale;  // from a starting scale of (2, 2, 2), designed for 16:9
    };
    const Case cases[] = {
        {1024, 768, {1, 0, 0.5f}, {1.5f, 2, 1.75f}},  // 4:3 is 0.75 of 16:9
        {1280, 720, {1, 1, 1}, {2, 2, 2}},
        {2560, 720, {1, 3, -1}, {4, 4, 2}},  // twice as wide; effects beyond 0–1 are limited
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        SceneObject& object = At("Sign", {0, 0, 0});
        object.GetTransform().LocalScale({2, 2, 2});
        auto& resize = object.AddComponent<ResizeBasedOnAspectRatio>();
        resize.targetAspect = {16, 9};
        resize.effect = c.effect;
        StepFrames(1);
        EXPECT_TRUE(Near(object.GetTransform().LocalScale(), c.scale));
        // Back at 16:9 the factor is 1. If the component scaled its current size instead of the
        // one it started with, the first row would stay at 1.5 on x.
        engine::Screen::SetSize(1280, 720);
        StepFrames(1);
        EXPECT_TRUE(Near(object.GetTransform().LocalScale(), {2, 2, 2})) << "always from the starting scale";
        EXPECT_FLOAT_EQ(resize.current, 1.0f);
        engine::Destroy(object);
        StepFrames(1);
    }
}

// Zero and negative sides would give an aspect ratio that is undefined, zero or negative, so the
// component has to leave the scale as it was.
TEST_F(Layout, ResizeBasedOnAspectRatioRefusesADegenerateAspect) {
    for (Vector2 aspect : {Vector2{0, 0}, Vector2{16, 0}, Vector2{0, 9}, Vector2{-16, 9}}) {
        // Cleared on each pass, so the message has to come from this pass's aspect and not from an
        // earlier one.
        log.Clear();
        SceneObject& object = At("Sign", {0, 0, 0});
        object.GetTransform().LocalScale({2, 3, 4});
        object.AddComponent<ResizeBasedOnAspectRatio>().targetAspect = aspect;
        StepFrames(2);
        EXPECT_TRUE(Near(object.GetTransform().LocalScale(), {2, 3, 4}));
        EXPECT_TRUE(log.Contains("needs a positive targetAspect")) << aspect.x << " by " << aspect.y;
        engine::Destroy(object);
    }
}

// The offsets must end at zero either way. With enableMove both anchors first take over the
// minimum offset as a fraction of the 1280 by 720 screen: 128 / 1280 = 0.1 and -72 / 720 = -0.1.
// The maximum offset (10, 20) is dropped and has no part in the move.
TEST_F(Layout, NoOffsetsOnRectLeavesTheAnchorsAlone) {
    for (bool enableMove : {false, true}) {
        SceneObject& object = SceneObject::Create("Panel", true);
        engine::RectangleTransform& rt = *object.GetRectangleTransform();
        rt.AnchorMin({0.25f, 0.25f});
        rt.AnchorMax({0.75f, 0.5f});
        rt.OffsetMin({128, -72});
        rt.OffsetMax({10, 20});
        object.AddComponent<NoOffsetsOnRect>().enableMove = enableMove;
        StepFrames(1);
        Vector2 move = enableMove ? Vector2{0.1f, -0.1f} : Vector2{0, 0};
        EXPECT_TRUE(Near(rt.AnchorMin(), Vector2{0.25f, 0.25f} + move, 1e-5f));
        EXPECT_TRUE(Near(rt.AnchorMax(), Vector2{0.75f, 0.5f} + move, 1e-5f));
        EXPECT_TRUE(Near(rt.OffsetMin(), {0, 0}));
        EXPECT_TRUE(Near(rt.OffsetMax(), {0, 0}));
        engine::Destroy(object);
        StepFrames(1);
    }
}

// The fractions are taken of the parent's rectangle: 0.1 of 1000 by 500 is (100, 50).
TEST_F(Layout, RelativeOffsetInsetsByFractionsOfItsReference) {
    SceneObject& parent = SceneObject::Create("Parent", true);
    parent.GetRectangleTransform()->SizeDelta({1000, 500});
    SceneObject& child = SceneObject::Create("Child", true);
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    engine::RectangleTransform& rt = *child.GetRectangleTransform();
    // With the anchors on the parent's corners the child's size is the parent's less the insets,
    // 1000 - 200 = 800 by 500 - 100 = 400.
    rt.AnchorMin({0, 0});
    rt.AnchorMax({1, 1});
    auto& offset = child.AddComponent<RelativeOffset>();
    offset.minOffset = {0.1f, 0.1f};
    offset.maxOffset = {-0.1f, -0.1f};
    StepFrames(1);
    EXPECT_TRUE(Near(rt.OffsetMin(), {100, 50}));
    EXPECT_TRUE(Near(rt.OffsetMax(), {-100, -50}));
    EXPECT_NEAR(rt.GetRect().width, 800, 1e-3f);
    EXPECT_NEAR(rt.GetRect().height, 400, 1e-3f);

    // Moving the child under another parent while it runs shows that the offsets are worked out
    // again on the next frame, here as 0.1 of 1280 and of 720.
    child.GetTransform().SetParent(&SceneObject::Create("Plain").GetTransform(), false);
    StepFrames(1);
    EXPECT_TRUE(Near(rt.OffsetMin(), {128, 72})) << "a plain parent: the screen is the reference";
    EXPECT_TRUE(Near(rt.OffsetMax(), {-128, -72}));
}

TEST_F(Layout, RectComponentsOnAPlainTransformSaySoAndDoNothing) {
    SceneObject& object = At("Plain", {1, 2, 3});
    // enableMove and a large offset are set so that a component which went on despite the missing
    // rectangle would have something to apply.
    object.AddComponent<NoOffsetsOnRect>().enableMove = true;
    object.AddComponent<RelativeOffset>().minOffset = {1, 1};
    StepFrames(2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "No Offsets On Rect on Plain needs a rectangle transform: it does nothing"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Relative Offset on Plain needs a rectangle transform: it does nothing"));
    EXPECT_TRUE(Near(object.GetTransform().Position(), {1, 2, 3}));
}

// The frame's scale is the target's world size plus frameSize: (4, 2, 1) + (1, 1, 0) = (5, 3, 1).
// The position is followed on each step, but the scale is written only when that size differs from
// the last one seen.
TEST_F(Layout, FramingRendererRescalesOnlyWhenTheTargetsSizeChanges) {
    SceneObject& picture = At("Picture", {10, 0, 0});
    auto& box = picture.AddComponent<BoxRenderer>();
    box.size = {4, 2, 1};
    SceneObject& frameObject = At("Frame", {0, 0, 0});
    auto& frame = frameObject.AddComponent<FramingRenderer>();
    frame.target = &box;
    frame.frameSize = {1, 1, 0};
    frame.offsetLocalToTarget = false;
    frame.positionOffset = {0, 0, 0.5f};
    Transform& t = frameObject.GetTransform();
    StepFrames(1);
    EXPECT_TRUE(Near(t.Position(), {10, 0, 0.5f}));
    EXPECT_TRUE(Near(t.LocalScale(), {5, 3, 1}));
    // A scale the component would never choose here, so the next step shows whether it was
    // overwritten.
    t.LocalScale({9, 9, 9});
    picture.GetTransform().Position({-3, 1, 0});
    StepFrames(1);
    EXPECT_TRUE(Near(t.Position(), {-3, 1, 0.5f}));
    EXPECT_TRUE(Near(t.LocalScale(), {9, 9, 9})) << "a move alone does not rescale";
    picture.GetTransform().LocalScale({2, 1, 1});
    StepFrames(1);
    // The target is now 8 wide, so x becomes 8 + 1 = 9, the same as the value set by hand. The
    // drop of y to 3 and z to 1 is what proves the rescale.
    EXPECT_TRUE(Near(t.LocalScale(), {9, 3, 1}));
}

TEST_F(Layout, FramingRendererOffsetsInTheTargetsAxesAndDividesByTheParentsScale) {
    struct Case {
        Vector3 parentScale;
        Vector3 localScale;  // for a framed size of 4 on every axis
    };
    // The framed size is 2 + 2 = 4 on each axis, and the local scale is that divided by the
    // parent's: 4 / 2 = 2, 4 / 0.5 = 8 and 4 / 4 = 1. In the second case y cannot be divided.
    for (Case c : {Case{{2, 0.5f, 4}, {2, 8, 1}}, Case{{2, 0, 4}, {2, 1, 1}}}) {
        SceneObject& picture = At("Picture", {0, 0, 0});
        picture.GetTransform().Rotation(Quaternion::Euler(0, 90, 0));
        auto& box = picture.AddComponent<BoxRenderer>();
        box.size = {2, 2, 2};
        SceneObject& parent = At("Parent", {0, 0, 0});
        parent.GetTransform().LocalScale(c.parentScale);
        SceneObject& frameObject = At("Frame", {0, 0, 0}, &parent.GetTransform());
        auto& frame = frameObject.AddComponent<FramingRenderer>();
        frame.target = &box;
        frame.positionOffset = {1, 0, 0};  // the picture's right is the world's back
        frame.frameSize = {2, 2, 2};
        StepFrames(1);
        EXPECT_TRUE(Near(frameObject.GetTransform().LocalScale(), c.localScale)) << "a parent scale of 0 gives 1";
        // A scale of 0 has no inverse, so a world position cannot be turned into a local one under
        // that parent. The position is therefore checked only in the first case.
        if (c.parentScale.y != 0) {
            EXPECT_TRUE(Near(frameObject.GetTransform().Position(), {0, 0, -1}));
        }
        engine::Destroy(picture);
        engine::Destroy(parent);
        StepFrames(1);
    }
}

TEST_F(Layout, FramingRendererWithoutTargetDoesNothing) {
    SceneObject& object = At("Frame", {1, 2, 3});
    object.AddComponent<FramingRenderer>();
    StepFrames(2);
    EXPECT_TRUE(Near(object.GetTransform().Position(), {1, 2, 3}));
    EXPECT_TRUE(Near(object.GetTransform().LocalScale(), {1, 1, 1}));
}

// The table fixes the names, order and visibility of the fields each component registers itself,
// and its base type. Renaming, adding or reordering a field means changing its row. The scene
// after it then shows that values from a file reach running components.
TEST_F(Layout, SceneFilesSetEveryFieldByItsName) {
    struct Case {
        const char* type;
        const char* base;
        std::vector<std::string> fields;  // in order; private ones marked with a '-'
    };
    const Case cases[] = {
        {"FaceCamera", "Script", {"backwards", "-tx"}},
        {"LookAt", "Script", {"target"}},
        {"FaceDirectionOfMovement", "Script", {"-lastPosition", "-tx", "forward", "arrowSize", "backwards"}},
        {"MaintainIdentityOrientation",
         "VelmoraBehaviour",
         {"inUpdate", "inLateUpdate", "maintainStartRot", "maintainSpecific", "targetRotation", "-rot"}},
        {"MaintainRelativePosition", "VelmoraBehaviour", {"toTarget", "position", "inUpdate", "inLateUpdate"}},
        {"AnchorToScreenPoint", "Script", {"ofCamera", "position", "lateUpdateInsteadOfUpdate", "disregardZ", "-tx"}},
        {"ConformToBounds", "VelmoraBehaviour", {"minBounds", "maxBounds", "-lastMin", "-lastMax", "-r"}},
        {"ResizeBasedOnAspectRatio", "Script", {"targetAspect", "effect", "-original", "-target", "current"}},
        {"NoOffsetsOnRect", "Script", {"-rt", "enableMove"}},
        {"RelativeOffset", "VelmoraBehaviour", {"minOffset", "maxOffset"}},
        {"FramingRenderer",
         "Script",
         {"target", "positionOffset", "offsetLocalToTarget", "frameSize", "-tx", "-tartx", "-lastSize"}},
    };
    for (const Case& c : cases) {
        const engine::Type* type = engine::Registry::Find(c.type);
        // These two checks stop the test, since the lines after them follow the pointers.
        ASSERT_NE(type, nullptr) << c.type;
        ASSERT_NE(type->BaseType(), nullptr) << c.type;
        EXPECT_EQ(type->BaseType()->Name(), c.base) << c.type;
        std::vector<std::string> own;
        // OwnFields leaves out what the base type registers, and private fields get the same '-'
        // as in the table, so the two lists can be compared directly.
        for (const engine::Field& f : type->OwnFields()) own.push_back((f.IsPublic() ? "" : "-") + f.Name());
        EXPECT_EQ(own, c.fields) << c.type;
    }

    // References are resolved by id: "camera" is the id of the component, while "target" is that
    // of an object, whose transform fills toTarget. Follower runs only in the late step, which
    // tests that both switches are read.
    world().SetBuildList({{"Scene", WriteFile("scene.json", R"({"objects": [
        {"name": "Camera", "id": "cam", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "id": "camera"}]},
        {"name": "Target", "id": "target", "transform": {"position": [0, 5, 0]}},
        {"name": "Badge", "transform": {"position": [0, 0, 3]}, "components": [{"type": "AnchorToScreenPoint",
            "fields": {"ofCamera": {"ref": "camera"}, "position": [0.5, 0.5, 10], "disregardZ": false}}]},
        {"name": "Follower", "components": [{"type": "MaintainRelativePosition",
            "fields": {"toTarget": {"ref": "target"}, "position": [1, 0, 0], "inUpdate": false, "inLateUpdate": true}}]},
        {"name": "Held", "transform": {"rotation": [0, 45, 0]}, "components": [{"type": "MaintainIdentityOrientation",
            "fields": {"maintainSpecific": true, "targetRotation": [0, 0, 90]}}]}
    ]})")}});
    ASSERT_TRUE(world().LoadSceneNow(0));
    StepFrames(1);
    // The middle of the screen at distance 10 from a camera at z -10 is the origin. Badge starts
    // at z 3, so it gets there only if disregardZ was read as false.
    EXPECT_TRUE(Near(SceneObject::Find("Badge")->GetTransform().Position(), {0, 0, 0}, 1e-3f));
    EXPECT_TRUE(Near(SceneObject::Find("Follower")->GetTransform().Position(), {1, 5, 0}));
    // The file places Held at 45 degrees around y, so the expected quarter turn around z can come
    // only from the component's fields.
    EXPECT_TRUE(ApproximatelyEqual(SceneObject::Find("Held")->GetTransform().Rotation(), Quaternion::Euler(0, 0, 90)));
}

}  // namespace
}  // namespace velmora
