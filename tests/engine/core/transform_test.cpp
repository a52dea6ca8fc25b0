// Transforms: world and local placement through a hierarchy, directions, rotations
// about axes and points, look-at; rectangle transforms' layout.

#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "engine/core/scene_object.h"
#include "engine/core/rectangle_transform.h"
#include "engine/core/transform.h"
#include "engine/os/screen.h"

namespace engine::testing {
namespace {

// Compares by component with an absolute tolerance, since rotations leave small rounding errors
// that exact equality would not forgive.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

using TransformTest = EngineTest;

TEST_F(TransformTest, WorldPlacementComposesThroughParents) {
    Transform& parent = SceneObject::Create("P").GetTransform();
    parent.Position(Vector3{10, 0, 0});
    parent.EulerAngles(Vector3{0, 90, 0});
    parent.LocalScale(Vector3{2, 2, 2});
    Transform& child = SceneObject::Create("C").GetTransform();
    // With false the child keeps its local values instead of its world placement: its local scale
    // stays 1, and so its world scale becomes 2.
    child.SetParent(&parent, false);
    // Scaled by 2 this is (0, 0, 2), turned a quarter about up (2, 0, 0), and moved by the
    // parent's position (12, 0, 0).
    child.LocalPosition(Vector3{0, 0, 1});
    // The parent's forward is +X after a quarter turn about up; scaled by 2.
    ExpectNear(child.Position(), Vector3{12, 0, 0});
    ExpectNear(child.Forward(), Vector3{1, 0, 0});
    ExpectNear(child.WorldScale(), Vector3{2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.Position()), Vector3{0, 0, 1});
    // Setting the world position runs the same chain backwards: (0, 4, 0) from the parent, and
    // halved by its scale (0, 2, 0).
    child.Position(Vector3{10, 4, 0});
    ExpectNear(child.LocalPosition(), Vector3{0, 2, 0});
}

TEST_F(TransformTest, TranslateRotateAroundAndLookAt) {
    Transform& t = SceneObject::Create("T").GetTransform();
    t.Rotate(Vector3::Up(), 90.0f);
    t.Translate(Vector3{0, 0, 1});  // along its own forward, now +X
    ExpectNear(t.Position(), Vector3{1, 0, 0});
    t.Translate(Vector3{0, 0, 1}, RelativeTo::World);
    ExpectNear(t.Position(), Vector3{1, 0, 1});

    Transform& orbit = SceneObject::Create("O").GetTransform();
    orbit.Position(Vector3{1, 0, 0});
    // The same turn that brings +Z to +X takes +X to -Z.
    orbit.RotateAround(Vector3::Zero(), Vector3::Up(), 90.0f);
    ExpectNear(orbit.Position(), Vector3{0, 0, -1});

    Transform& eye = SceneObject::Create("E").GetTransform();
    eye.Position(Vector3{0, 0, -10});
    eye.LookAt(Vector3{0, 0, 0});
    ExpectNear(eye.Forward(), Vector3{0, 0, 1});
    eye.LookAt(Vector3{10, 0, -10});
    ExpectNear(eye.Forward(), Vector3{1, 0, 0});
    ExpectNear(eye.Up(), Vector3{0, 1, 0});
}

TEST_F(TransformTest, SiblingOrderAndPaths) {
    Transform& root = SceneObject::Create("Root").GetTransform();
    Transform& a = SceneObject::Create("A").GetTransform();
    Transform& b = SceneObject::Create("B").GetTransform();
    a.SetParent(&root);
    b.SetParent(&root);
    b.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1u);
    Transform& deep = SceneObject::Create("Deep").GetTransform();
    deep.SetParent(&a);
    // Paths start below the object they are asked of and name each step, so "Deep" alone, a
    // grandchild, is not found.
    EXPECT_EQ(root.Find("A/Deep"), &deep);
    EXPECT_EQ(root.Find("Deep"), nullptr);
    EXPECT_TRUE(deep.IsChildOf(root));
    EXPECT_TRUE(deep.IsChildOf(deep));
    EXPECT_FALSE(root.IsChildOf(deep));
    EXPECT_EQ(&deep.Root(), &root);
}

TEST_F(TransformTest, RectangleTransformLaysOutAgainstItsParent) {
    SceneObject& canvas = SceneObject::Create("Canvas", true);
    RectangleTransform& c = *canvas.GetRectangleTransform();
    c.AnchorMin(Vector2{0, 0});
    c.AnchorMax(Vector2{1, 1});
    // Size delta is added to the span between the anchors; here they span the whole parent, so
    // zero means just as large.
    c.SizeDelta(Vector2{0, 0});
    EXPECT_FLOAT_EQ(c.GetRect().width, 1280.0f);  // the screen's width

    SceneObject& panel = SceneObject::Create("Panel", true);
    panel.GetTransform().SetParent(&canvas.GetTransform(), false);
    RectangleTransform& p = *panel.GetRectangleTransform();
    // Stretch across the bottom with a 10-pixel margin, 100 high.
    p.AnchorMin(Vector2{0, 0});
    p.AnchorMax(Vector2{1, 0});
    p.Pivot(Vector2{0.5f, 0});
    // Across, the anchors span 1280, so the width is 1280 - 20 = 1260; their y values coincide, so
    // the height is the 100 alone.
    p.SizeDelta(Vector2{-20, 100});
    p.AnchoredPosition(Vector2{0, 10});
    Rect r = p.GetRect();
    EXPECT_FLOAT_EQ(r.width, 1260.0f);
    EXPECT_FLOAT_EQ(r.height, 100.0f);
    // The canvas's pivot is its centre, so the panel's pivot sits 350 below it.
    ExpectNear(p.LocalPosition(), Vector3{0, -350, 0});
    // Offsets run from the anchors to the rectangle's corners: x is 0 + 20 * 0.5 = 10 on the left
    // and -10 on the right, y is 10 at the bottom and 10 + 100 = 110 at the top.
    EXPECT_EQ(p.OffsetMin(), (Vector2{10, 10}));
    EXPECT_EQ(p.OffsetMax(), (Vector2{-10, 110}));
    // Moves the upper corner alone: the top goes to 210 while the bottom stays at 10, which leaves
    // a height of 200.
    p.OffsetMax(Vector2{-10, 210});
    EXPECT_FLOAT_EQ(p.GetRect().height, 200.0f);
    EXPECT_EQ(p.OffsetMin(), (Vector2{10, 10}));

    Screen::SetSize(800, 600);
    EXPECT_FLOAT_EQ(p.GetRect().width, 780.0f) << "the layout follows the screen";
}

}  // namespace
}  // namespace engine::testing
