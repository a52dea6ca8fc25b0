/*
 * Checks 4x4 matrices against points worked out by hand and against identities such as inverse
 * times matrix. One table of positions, rotations and scales feeds the tests that compose, invert
 * and take apart transforms, so a new row there is run through all three. Vectors are columns, so
 * in a product the right operand acts first. Objects face +Z, while the projections look along -Z.
 * Failures take three forms: a bad index raises IndexOutOfRange, a singular matrix inverts to
 * zero, and an invalid projection logs an error and gives the identity.
 */
#include "engine/math/matrix4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "tests/engine/math/math_test_util.h"

namespace engine {
namespace {

using test::IndexErrorMessage;
using test::IsNear;

// The separate parts of a transform, kept so that a matrix can be compared with what it was built
// from.
struct Transform {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// No scale here is zero, because the inverse test needs every row to be invertible. One negative
// axis makes the determinant negative (-1 * 2 * 2 = -4). Two make it positive again (-2 * -1 * 1 =
// 2), so the sign alone does not reveal them.
const Transform kTransforms[] = {
    {{0, 0, 0}, Quaternion::Identity(), {1, 1, 1}},
    {{1, 2, 3}, Quaternion::AngleAxis(90, Vector3::Up()), {2, 1, 1}},
    {{-5, 0.5f, 20}, Quaternion::Euler(30, -45, 170), {0.5f, 3, 0.25f}},
    {{100, -40, 7}, Quaternion::Euler(-80, 10, 5), {-1, 2, 2}},  // mirrored
    {{0, 0, 0}, Quaternion::Euler(15, 25, 35), {-2, -1, 1}},    // two negative axes: a rotation in disguise
};

// Element (row, column) is stored at m[column * 4 + row], so (0, 3) is m[12].
TEST(Matrix4Test, StorageIsColumnMajorWithTranslationInTheLastColumn) {
    Matrix4 t = Matrix4::Translate({1, 2, 3});
    EXPECT_EQ(t.m[12], 1);
    EXPECT_EQ(t.m[13], 2);
    EXPECT_EQ(t.m[14], 3);
    EXPECT_EQ(t(0, 3), 1);
    EXPECT_EQ(t(2, 3), 3);
    EXPECT_EQ(t.GetColumn(3), (Vector4{1, 2, 3, 1}));
    EXPECT_EQ(t.GetRow(0), (Vector4{1, 0, 0, 1}));
    EXPECT_EQ(t.Transpose()(3, 0), 1);
    EXPECT_EQ(t.Transpose().Transpose(), t);
    // Other tests here start from a default matrix and rely on it being the identity.
    EXPECT_EQ(Matrix4{}, Matrix4::Identity());

    // Column 1 first puts 3 at (2, 1), then row 2 replaces it with 6. The column's other entries
    // must stay as they were.
    Matrix4 m = Matrix4::Zero();
    m.SetColumn(1, {1, 2, 3, 4});
    m.SetRow(2, {5, 6, 7, 8});
    EXPECT_EQ(m(0, 1), 1);
    EXPECT_EQ(m(2, 1), 6);  // the row overwrote the column there
    EXPECT_EQ(m(3, 1), 4);
    EXPECT_EQ(m.m[3 * 4 + 2], 8);
}

// Valid indices run from 0 to 3, so 4 and -1 are the nearest bad ones on either side. Elements,
// columns and rows each have their own message.
TEST(Matrix4Test, BadIndicesAreRejected) {
    Matrix4 m;
    EXPECT_EQ(IndexErrorMessage([&] { m(4, 0) = 1; }), "Invalid Matrix4 index!");
    EXPECT_EQ(IndexErrorMessage([&] { (void)m(0, -1); }), "Invalid Matrix4 index!");
    EXPECT_EQ(IndexErrorMessage([&] { (void)m.GetColumn(4); }), "Invalid Matrix4 column index!");
    EXPECT_EQ(IndexErrorMessage([&] { m.SetRow(-1, {}); }), "Invalid Matrix4 row index!");
}

TEST(Matrix4Test, TRSScalesThenRotatesThenTranslates) {
    const Matrix4 m = Matrix4::TranslateRotateScale({1, 2, 3}, Quaternion::AngleAxis(90, Vector3::Up()), {2, 1, 1});
    // (1, 0, 0) -> scaled (2, 0, 0) -> rotated (0, 0, -2) -> moved (1, 2, 1).
    EXPECT_TRUE(IsNear(m.MultiplyPointAffine(Vector3::Right()), Vector3{1, 2, 1}));
    EXPECT_TRUE(IsNear(m.MultiplyPoint(Vector3::Right()), Vector3{1, 2, 1}));
    // A vector is scaled and rotated but not moved, so the offset (1, 2, 3) does not appear.
    EXPECT_TRUE(IsNear(m.MultiplyVector(Vector3::Right()), Vector3{0, 0, -2}));
    for (const auto& t : kTransforms) {
        const Matrix4 trs = Matrix4::TranslateRotateScale(t.position, t.rotation, t.scale);
        EXPECT_TRUE(IsNear(trs, Matrix4::Translate(t.position) * Matrix4::Rotate(t.rotation) * Matrix4::Scale(t.scale)));
        // Rotation has determinant 1 and translation adds nothing, which leaves the product of the
        // three scales.
        EXPECT_NEAR(trs.Determinant(), t.scale.x * t.scale.y * t.scale.z, 1e-4f);
        const Vector3 p{0.3f, -2, 5};
        // Works out the same point without a matrix: scale, then rotate, then add the position.
        EXPECT_TRUE(IsNear(trs.MultiplyPointAffine(p), t.position + t.rotation * Vector3::Scale(t.scale, p), 1e-4f));
    }
}

TEST(Matrix4Test, InverseUndoesTransformsAndProjections) {
    for (const auto& t : kTransforms) {
        const Matrix4 m = Matrix4::TranslateRotateScale(t.position, t.rotation, t.scale);
        const Matrix4 inverse = m.Inverse();
        EXPECT_TRUE(IsNear(inverse * m, Matrix4::Identity(), 1e-5f)) << m;
        // Both orders are checked. This one has the looser tolerance, as the positions reach 100
        // and rounding errors grow with them.
        EXPECT_TRUE(IsNear(m * inverse, Matrix4::Identity(), 1e-4f)) << m;
        const Vector3 p{7, -3, 0.5f};
        EXPECT_TRUE(IsNear(inverse.MultiplyPointAffine(m.MultiplyPointAffine(p)), p, 1e-4f)) << m;
    }
    // A perspective matrix does not have 0, 0, 0, 1 as its bottom row, so an inverse that handles
    // only affine matrices would fail here.
    const Matrix4 projection = Matrix4::Perspective(60, 16.0f / 9.0f, 0.1f, 1000);
    EXPECT_TRUE(IsNear(projection.Inverse() * projection, Matrix4::Identity(), 1e-5f));
    // The centre of the near plane in clip space comes back to the near plane in camera space.
    EXPECT_TRUE(IsNear(projection.Inverse().MultiplyPoint({0, 0, -1}), Vector3{0, 0, -0.1f}, 1e-5f));
}

TEST(Matrix4Test, SingularMatricesInvertToZero) {
    // Starts as the identity. Row 2 is then twice row 1, so the determinant is 0 although no row
    // or column is empty.
    Matrix4 repeatedRow;
    repeatedRow.SetRow(1, {1, 2, 3, 4});
    repeatedRow.SetRow(2, {2, 4, 6, 8});
    const Matrix4 cases[] = {
        Matrix4::Zero(),
        Matrix4::Scale({0, 1, 1}),
        Matrix4::TranslateRotateScale({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 0, 1}),
        repeatedRow,
    };
    // The zero matrix is the answer for "no inverse". Both comparisons are exact, even for the
    // rotated row, where rounding could leave a small remainder in the determinant.
    for (const auto& m : cases) {
        EXPECT_EQ(m.Inverse(), Matrix4::Zero()) << m;
        EXPECT_EQ(m.Determinant(), 0) << m;
    }
    // Tiny but regular scales still invert.
    const Matrix4 small = Matrix4::Scale({1e-3f, 1e-3f, 1e-3f});
    // The determinant here is only 1e-9, so a fixed cutoff such as 1e-6 would wrongly call the
    // matrix singular. The tolerance is wide because the entries are about 1000.
    EXPECT_TRUE(IsNear(small.Inverse(), Matrix4::Scale({1000, 1000, 1000}), 1e-2f));
}

TEST(Matrix4Test, ProductAppliesTheRightOperandFirst) {
    const Matrix4 move = Matrix4::Translate({5, 0, 0});
    const Matrix4 turn = Matrix4::Rotate(Quaternion::AngleAxis(90, Vector3::Up()));
    // Turning takes (0, 0, 1) to (1, 0, 0), and moving then gives (6, 0, 0). In the other order
    // (5, 0, 1) is turned into (1, 0, -5).
    EXPECT_TRUE(IsNear((move * turn).MultiplyPoint(Vector3::Forward()), Vector3{6, 0, 0}));
    EXPECT_TRUE(IsNear((turn * move).MultiplyPoint(Vector3::Forward()), Vector3{1, 0, -5}));
    const Vector4 v = Matrix4::TranslateRotateScale({1, 2, 3}, Quaternion::Identity(), {2, 2, 2}) * Vector4{1, 1, 1, 0};
    EXPECT_EQ(v, (Vector4{2, 2, 2, 0}));  // w = 0: a direction, not moved
}

TEST(Matrix4Test, PerspectiveMapsTheFrustumOntoTheClipCube) {
    // 90 degrees vertically, twice as wide as high, looking along -Z.
    const Matrix4 p = Matrix4::Perspective(90, 2, 1, 101);
    struct Case {
        Vector3 camera, clip;
    };
    // At 90 degrees the half height equals the distance and the half width is twice that. So (2,
    // 1, -1) is a corner of the near plane, and x = 101 at distance 101 lands at 101 / 202 = 0.5.
    // The fourth row takes its depth from p itself, so it tests only x and y.
    const Case cases[] = {
        {{0, 0, -1}, {0, 0, -1}},   {{0, 0, -101}, {0, 0, 1}},   {{2, 1, -1}, {1, 1, -1}},
        {{-4, -2, -2}, {-1, -1, p.MultiplyPoint({0, 0, -2}).z}}, {{101, 0, -101}, {0.5f, 0, 1}},
    };
    for (const auto& c : cases) EXPECT_TRUE(IsNear(p.MultiplyPoint(c.camera), c.clip, 1e-4f)) << c.camera;
    // Depth grows monotonically from near to far.
    EXPECT_LT(p.MultiplyPoint({0, 0, -2}).z, p.MultiplyPoint({0, 0, -3}).z);
    // The divide is what makes it perspective: the affine product alone does not shrink distant points.
    EXPECT_FALSE(IsNear(p.MultiplyPointAffine({2, 1, -2}), p.MultiplyPoint({2, 1, -2})));
}

TEST(Matrix4Test, OrthoMapsTheBoxOntoTheClipCube) {
    // The last two arguments are distances along -Z, so the box runs from z = -0.5 to z = -10 and
    // its middle, -5.25, maps to 0.
    const Matrix4 o = Matrix4::Ortho(-2, 2, -1, 1, 0.5f, 10);
    EXPECT_TRUE(IsNear(o.MultiplyPoint({2, 1, -0.5f}), Vector3{1, 1, -1}));
    EXPECT_TRUE(IsNear(o.MultiplyPoint({-2, -1, -10}), Vector3{-1, -1, 1}));
    EXPECT_TRUE(IsNear(o.MultiplyPoint({0, 0, -5.25f}), Vector3{0, 0, 0}));
}

TEST(Matrix4Test, InvalidProjectionsLogAndGiveTheIdentity) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float fov, aspect, zNear, zFar;
    };
    // NaN fails every ordered comparison, so a check that only looks for values that are too small
    // or too large would let it through.
    const Case cases[] = {
        {0, 1, 0.1f, 100}, {180, 1, 0.1f, 100}, {60, 0, 0.1f, 100}, {60, 1, 0, 100},
        {60, 1, -1, 100},  {60, 1, 10, 10},     {60, 1, 10, 5},     {nan, 1, 0.1f, 100},
        {60, 1, 0.1f, math::kInfinity},
    };
    for (const auto& c : cases) {
        // A new capture for each row, so the count below covers this call alone.
        LogCapture log;
        EXPECT_EQ(Matrix4::Perspective(c.fov, c.aspect, c.zNear, c.zFar), Matrix4::Identity());
        // Stops the test when nothing was logged, because the next lines read element 0.
        ASSERT_EQ(log.Lines().size(), 1u) << c.fov << " " << c.aspect << " " << c.zNear << " " << c.zFar;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains("Matrix4::Perspective(")) << log.Lines()[0].text;
    }
    LogCapture log;
    // Equal left and right edges would mean dividing by a width of zero.
    EXPECT_EQ(Matrix4::Ortho(1, 1, 0, 1, 0, 1), Matrix4::Identity());
    EXPECT_TRUE(log.Contains("Matrix4::Ortho(left 1, right 1")) << testing::PrintToString(log.Texts());
    EXPECT_TRUE(log.Contains("left and right must differ"));
}

// The result places an object in the world and is not a view matrix: the origin goes to the first
// argument and forward points at the second. The target is 5 units away along +X, so five steps
// forward reach it.
TEST(Matrix4Test, LookAtPlacesAndAimsAnObject) {
    const Matrix4 m = Matrix4::LookAt({1, 2, 3}, {6, 2, 3}, Vector3::Up());
    EXPECT_TRUE(IsNear(m.MultiplyPoint(Vector3::Zero()), Vector3{1, 2, 3}));
    EXPECT_TRUE(IsNear(m.MultiplyVector(Vector3::Forward()), Vector3::Right()));
    EXPECT_TRUE(IsNear(m.MultiplyVector(Vector3::Up()), Vector3::Up()));
    EXPECT_TRUE(IsNear(m.MultiplyPoint(Vector3::Forward() * 5.0f), Vector3{6, 2, 3}));
}

TEST(Matrix4Test, RotationAndWorldScaleRebuildTheTransform) {
    for (const auto& t : kTransforms) {
        const Matrix4 m = Matrix4::TranslateRotateScale(t.position, t.rotation, t.scale);
        const Quaternion rotation = m.Rotation();
        const Vector3 scale = m.WorldScale();
        // Compares the rebuilt matrix, not the parts, since different parts can give the same
        // matrix.
        EXPECT_TRUE(IsNear(Matrix4::TranslateRotateScale(t.position, rotation, scale), m)) << m;
        // With negative axes the split is not unique: scale (-2, -1, 1) equals scale (2, 1, 1)
        // preceded by a half turn about Z in the rotation.
        if (t.scale.x > 0 && t.scale.y > 0 && t.scale.z > 0) {
            EXPECT_TRUE(IsNear(rotation, t.rotation));
            EXPECT_TRUE(IsNear(scale, t.scale));
        }
    }
    // A mirror could be put on any axis with a matching rotation. Here it is expected on x.
    EXPECT_TRUE(IsNear(Matrix4::TranslateRotateScale({}, Quaternion::Identity(), {-1, 1, 1}).WorldScale(), Vector3{-1, 1, 1}));
}

}  // namespace
}  // namespace engine
