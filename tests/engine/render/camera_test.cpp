// Cameras: projection round trips, rays, viewports and the main camera.

#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/os/screen.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// The tolerance applies to each axis by itself, not to the distance between the points.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public testing::EngineTest {
protected:
    // The default position is ten units behind the world origin, which is why the origin shows up
    // at depth 10 in the tests below. Each camera gets an object of its own, with no tag set.
    Camera& MakeCamera(bool orthographic, Vector3 position = {0, 0, -10}, Vector3 euler = {}) {
        SceneObject& object = SceneObject::Create("Camera");
        object.GetTransform().Position(position);
        object.GetTransform().Rotation(Quaternion::Euler(euler.x, euler.y, euler.z));
        Camera& camera = object.AddComponent<Camera>();
        camera.orthographic = orthographic;
        return camera;
    }
};

// `rect` is the camera's viewport in fractions of the screen: x, y, width, height.
struct ProjectionCase {
    bool orthographic;
    Vector3 position;
    Vector3 euler;
    Rect rect;
};

class CameraProjection : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CameraProjection, WorldScreenAndViewportPointsRoundTrip) {
    const ProjectionCase& c = GetParam();
    Camera& camera = MakeCamera(c.orthographic, c.position, c.euler);
    camera.rect = c.rect;
    // x and y are pixels and z is the depth in front of the camera. With the viewport that starts
    // at pixel (640, 360), the point (0, 0) lies outside it, so the mapping must also hold beyond
    // the viewport's edges.
    const Vector3 screenPoints[] = {{0, 0, 1}, {640, 360, 5}, {1279, 719, 50}, {100, 600, 0.5f}};
    for (const Vector3& s : screenPoints) {
        Vector3 world = camera.ScreenToWorldPoint(s);
        ExpectNear(camera.WorldToScreenPoint(world), s, 2e-2f);
        EXPECT_NEAR(camera.DepthOf(world), s.z, 1e-3f);
        Vector3 viewport = camera.WorldToViewportPoint(world);
        // The allowed error grows with depth, since a small error in the viewport position spreads
        // with distance: 0.003 at depth 0.5, about 0.1 at depth 50.
        ExpectNear(camera.ViewportToWorldPoint(viewport), world, 2e-3f * (1 + s.z));
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothKinds, CameraProjection,
    ::testing::Values(ProjectionCase{true, {0, 0, -10}, {}, {0, 0, 1, 1}},
                      ProjectionCase{false, {0, 0, -10}, {}, {0, 0, 1, 1}},
                      ProjectionCase{true, {3, 2, -4}, {20, 30, 10}, {0.25f, 0.0f, 0.5f, 1.0f}},
                      ProjectionCase{false, {-5, 7, 2}, {-15, 120, 5}, {0.5f, 0.5f, 0.5f, 0.5f}}));

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera& camera = MakeCamera(true);
    camera.orthographicSize = 5;
    // The world origin is the screen's centre; 5 units up is its top edge.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {640, 360, 10});
    // The view is 10 units high over 720 pixels, so a unit is 72 pixels and 5 units add 360 to the
    // centre's 360.
    ExpectNear(camera.WorldToScreenPoint({0, 5, 0}), {640, 720, 10});
    // Half the view's width is 5 × 1280 / 720, about 8.89 units, or 640 pixels left of the centre.
    ExpectNear(camera.WorldToScreenPoint({-5 * 1280.0f / 720.0f, 0, 0}), {0, 360, 10});
}

TEST_F(CameraTest, PerspectiveFieldOfViewSpansTheHeight) {
    Camera& camera = MakeCamera(false, {0, 0, 0});
    camera.fieldOfView = 90;
    // At distance d a 90° view is 2d high.
    ExpectNear(camera.WorldToScreenPoint({0, 4, 4}), {640, 720, 4});
    // At depth 4 half the view is 4 units high, so 2 units down is half of the lower 360 pixels:
    // 360 - 180 = 180.
    ExpectNear(camera.WorldToScreenPoint({0, -2, 4}), {640, 180, 4});
    // The same height shrinks with distance: 1 unit up is at pixel 405 at depth 8 and at 450 at
    // depth 4.
    EXPECT_LT(camera.WorldToScreenPoint({0, 1, 8}).y, camera.WorldToScreenPoint({0, 1, 4}).y);
}

TEST_F(CameraTest, RaysStartAtTheCameraAndPassThroughTheScreenPoint) {
    Camera& perspective = MakeCamera(false, {1, 2, -10}, {0, 30, 0});
    Ray ray = perspective.RayThroughScreenPoint({200, 500, 0});
    Vector3 far = perspective.ScreenToWorldPoint({200, 500, 20});
    // Passing a distance to GetPoint() lands on `far` only if the ray's direction has unit length,
    // so this checks that too.
    ExpectNear(ray.GetPoint(Vector3::Distance(ray.origin, far)), far, 1e-2f);
    // The ray starts on the near plane, not at the camera's own position.
    EXPECT_NEAR(perspective.DepthOf(ray.origin), perspective.nearClipPlane, 1e-4f);

    Camera& orthographic = MakeCamera(true, {0, 0, -10});
    Ray straight = orthographic.RayThroughScreenPoint({1280, 720, 0});
    ExpectNear(straight.direction, {0, 0, 1});
    // The top right corner of the view. No size is set here, so the numbers rely on a default
    // orthographicSize of 5.
    ExpectNear(straight.origin, {5 * 1280.0f / 720.0f, 5, -10 + orthographic.nearClipPlane});
}

TEST_F(CameraTest, ViewportRectFollowsTheScreenSize) {
    Camera& camera = MakeCamera(true);
    camera.rect = {0.5f, 0.0f, 0.5f, 0.5f};
    // The size changes after the rect is set, so the pixel size has to be worked out from the
    // current screen.
    Screen::SetSize(800, 600);
    EXPECT_EQ(camera.PixelWidth(), 400);
    EXPECT_EQ(camera.PixelHeight(), 300);
    // The viewport covers pixels 400 to 800 across and 0 to 300 up, so its centre is (600, 150).
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {600, 150, 10});
    EXPECT_FLOAT_EQ(camera.Aspect(), 400.0f / 300.0f);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera(true);
    Camera& tagged = MakeCamera(true);
    // With no tagged camera, the one made first is chosen.
    EXPECT_EQ(Camera::Main(), &first);
    tagged.Owner().Tag("MainCamera");
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.Enabled(false);
    EXPECT_EQ(Camera::Main(), &first);
    // The tagged camera is still disabled and now the other one's object is inactive, so no camera
    // is left to fall back on.
    first.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
