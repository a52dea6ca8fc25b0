/*
 * Builds, combines, inverts and takes apart 4x4 transforms and projections. Translate, Rotate,
 * Scale and Ortho start from the identity and Perspective from Zero(), so the starting matrix
 * decides what the elements they leave alone hold. Inverse and Determinant share one cofactor
 * expansion, while Rotation and WorldScale read the upper 3x3 back into the parts that
 * TranslateRotateScale takes. A bad index throws, whereas rejected projection parameters and
 * singular matrices give a fallback matrix, so callers that must notice have to compare the
 * result.
 */
#include "engine/math/matrix4.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {

// Runs before any element is touched, so a setter that throws leaves the matrix unchanged.
void CheckIndex(int index, const char* what) {
    if (index < 0 || index > 3) throw IndexOutOfRange(std::string("Invalid Matrix4 ") + what + " index!");
}

// Cofactor matrix transposed (the adjugate) of a column-major 4x4, in double so that float input
// loses nothing to cancellation. Returns the determinant.
double Adjugate(const float* f, double* inv) {
    double a[16];
    for (int i = 0; i < 16; ++i) a[i] = f[i];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Row 0 of the adjugate times column 0 of the input; adj(M) * M = det * I, so this one product
    // is the whole determinant.
    return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

// %g keeps tiny values readable in the error messages: 1e-7 prints as 1e-07, where six fixed
// decimals would show 0.000000.
std::string Number(float value) {
    char text[48];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

float& Matrix4::operator()(int row, int col) {
    if (row < 0 || row > 3 || col < 0 || col > 3) throw IndexOutOfRange("Invalid Matrix4 index!");
    return m[col * 4 + row];
}

// Casting const away only reuses the checked lookup; the element is read and returned by value, so
// no writable reference escapes.
float Matrix4::operator()(int row, int col) const { return const_cast<Matrix4&>(*this)(row, col); }

Vector4 Matrix4::GetColumn(int index) const {
    CheckIndex(index, "column");
    const float* c = m + index * 4;
    return {c[0], c[1], c[2], c[3]};
}

Vector4 Matrix4::GetRow(int index) const {
    CheckIndex(index, "row");
    // A row is spread through the storage with a stride of 4, unlike a column, which is
    // contiguous: row 1 is m[1], m[5], m[9], m[13].
    return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4::SetColumn(int index, const Vector4& column) {
    CheckIndex(index, "column");
    float* c = m + index * 4;
    c[0] = column.x;
    c[1] = column.y;
    c[2] = column.z;
    c[3] = column.w;
}

void Matrix4::SetRow(int index, const Vector4& row) {
    CheckIndex(index, "row");
    m[index] = row.x;
    m[4 + index] = row.y;
    m[8 + index] = row.z;
    m[12 + index] = row.w;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 r = Matrix4::Zero();
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            // Row of a times column of b. The result goes to a separate matrix, so a = a * b still
            // reads the old elements throughout.
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    return r;
}

// Equals Translate * Rotate * Scale without the two matrix products. With no rotation, scale 2 and
// position (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
Matrix4 Matrix4::TranslateRotateScale(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 r = Rotate(rotation);
    // Scaling on the right multiplies whole columns, one per axis. Stopping at i = 2 leaves the
    // bottom row at 0, 0, 0, 1, and column 3 is not scaled, so position stays in unscaled units.
    for (int i = 0; i < 3; ++i) {
        r.m[i] *= scale.x;
        r.m[4 + i] *= scale.y;
        r.m[8 + i] *= scale.z;
    }
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

Matrix4 Matrix4::Translate(const Vector3& offset) {
    Matrix4 r;
    r.m[12] = offset.x;
    r.m[13] = offset.y;
    r.m[14] = offset.z;
    return r;
}

// Expects a unit quaternion and does not normalise: another length gives a matrix that is no pure
// rotation. For 90 degrees about Up, y = w = 0.7071, so yy = wy = 0.5 and column 2 becomes (1, 0,
// 0): Forward turns to Right.
Matrix4 Matrix4::Rotate(const Quaternion& rotation) {
    const Quaternion& q = rotation;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4 r;
    r.m[0] = 1.0f - 2.0f * (yy + zz);
    r.m[1] = 2.0f * (xy + wz);
    r.m[2] = 2.0f * (xz - wy);
    r.m[4] = 2.0f * (xy - wz);
    r.m[5] = 1.0f - 2.0f * (xx + zz);
    r.m[6] = 2.0f * (yz + wx);
    r.m[8] = 2.0f * (xz + wy);
    r.m[9] = 2.0f * (yz - wx);
    r.m[10] = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4 Matrix4::Scale(const Vector3& scale) {
    Matrix4 r;
    r.m[0] = scale.x;
    r.m[5] = scale.y;
    r.m[10] = scale.z;
    return r;
}

Matrix4 Matrix4::Inverse() const {
    double adjugate[16];
    double det = Adjugate(m, adjugate);
    // Compares with exactly 0 rather than a small threshold, so tiny but valid scales still
    // invert. A scale of 1e-20 on three axes has determinant 1e-60, which double holds, and the
    // inverse gets 1e20 there.
    if (det == 0.0 || !std::isfinite(det)) return Zero();
    Matrix4 r;
    for (int i = 0; i < 16; ++i) {
        double value = adjugate[i] / det;
        // A quotient may fit in double yet overflow float; one such element rejects the whole
        // inverse instead of returning it partly infinite.
        if (!std::isfinite(static_cast<float>(value))) return Zero();
        r.m[i] = static_cast<float>(value);
    }
    return r;
}

Matrix4 Matrix4::Transpose() const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r.m[row * 4 + col] = m[col * 4 + row];
    return r;
}

// The result is narrowed to float and can round to 0 for a matrix that Inverse still handles, such
// as that 1e-20 scale, so it is no substitute for checking Inverse's result.
float Matrix4::Determinant() const {
    double adjugate[16];
    return static_cast<float>(Adjugate(m, adjugate));
}

Vector3 Matrix4::MultiplyPoint(const Vector3& point) const {
    Vector4 v = *this * Vector4{point.x, point.y, point.z, 1.0f};
    // For a Perspective matrix w is -z, so a point at z = -10 is divided by 10. Affine matrices
    // give w = 1 and can use MultiplyPointAffine, which skips the divide.
    float inverseW = 1.0f / v.w;
    return {v.x * inverseW, v.y * inverseW, v.z * inverseW};
}

Vector3 Matrix4::MultiplyPointAffine(const Vector3& point) const {
    return {m[0] * point.x + m[4] * point.y + m[8] * point.z + m[12],
            m[1] * point.x + m[5] * point.y + m[9] * point.z + m[13],
            m[2] * point.x + m[6] * point.y + m[10] * point.z + m[14]};
}

// Scale still applies, so a unit direction may not come out unit length. Surface normals under
// uneven scale need the inverse transpose instead.
Vector3 Matrix4::MultiplyVector(const Vector3& vector) const {
    return {m[0] * vector.x + m[4] * vector.y + m[8] * vector.z, m[1] * vector.x + m[5] * vector.y + m[9] * vector.z,
            m[2] * vector.x + m[6] * vector.y + m[10] * vector.z};
}

Matrix4 Matrix4::Perspective(float fieldOfViewY, float aspect, float zNear, float zFar) {
    const char* problem = nullptr;
    // The tests are written as negated comparisons so that NaN, which fails every ordering, is
    // rejected too. Only the first problem found is reported.
    if (!(fieldOfViewY > 0.0f && fieldOfViewY < 180.0f))
        problem = "the field of view must lie in (0, 180) degrees";
    else if (!(aspect > 0.0f) || !std::isfinite(aspect))
        problem = "the aspect ratio must be positive";
    else if (!(zNear > 0.0f))
        problem = "the near plane must be in front of the camera (> 0)";
    else if (!(zFar > zNear) || !std::isfinite(zFar))
        problem = "the far plane must be finite and beyond the near plane";
    if (problem) {
        Log::Error("Matrix4::Perspective(fieldOfViewY " + Number(fieldOfViewY) + ", aspect " + Number(aspect) +
                   ", near " + Number(zNear) + ", far " + Number(zFar) + "): " + problem +
                   "; using the identity.");
        return Identity();
    }
    // Cotangent of half the view angle: 90 degrees gives f = 1, so the top edge of the view lies
    // at y = -z.
    const float f = 1.0f / std::tan(fieldOfViewY * math::kDeg2Rad * 0.5f);
    Matrix4 r = Zero();
    r.m[0] = f / aspect;
    r.m[5] = f;
    // With m[11] = -1 putting -z into w, these terms fix the depth range. For near 1 and far 3,
    // m[10] = -2 and m[14] = -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    r.m[10] = (zFar + zNear) / (zNear - zFar);
    r.m[11] = -1.0f;
    r.m[14] = 2.0f * zFar * zNear / (zNear - zFar);
    return r;
}

Matrix4 Matrix4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    const char* problem = nullptr;
    if (!(right != left))
        problem = "left and right must differ";
    else if (!(top != bottom))
        problem = "bottom and top must differ";
    else if (!(zFar != zNear))
        problem = "near and far must differ";
    if (problem) {
        Log::Error("Matrix4::Ortho(left " + Number(left) + ", right " + Number(right) + ", bottom " +
                   Number(bottom) + ", top " + Number(top) + ", near " + Number(zNear) + ", far " + Number(zFar) +
                   "): " + problem + "; using the identity.");
        return Identity();
    }
    // The identity's bottom row keeps w at 1, so there is no foreshortening. Each axis is a scale
    // plus an offset: left 0 and right 800 give 0.0025 and -1, taking x = 0 to -1 and x = 800 to
    // 1. Swapped bounds are accepted and flip the axis.
    Matrix4 r;
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    r.m[10] = -2.0f / (zFar - zNear);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(zFar + zNear) / (zFar - zNear);
    return r;
}

// Gives an object's pose in the world, not a view matrix. If from equals to, LookRotation returns
// the identity and only the translation remains.
Matrix4 Matrix4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TranslateRotateScale(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

Quaternion Matrix4::Rotation() const {
    // Forward and up fix a rotation; taking them (not right) keeps mirrored matrices consistent
    // with WorldScale, which puts the mirroring on x.
    return Quaternion::LookRotation({m[8], m[9], m[10]}, {m[4], m[5], m[6]});
}

Vector3 Matrix4::WorldScale() const {
    Vector3 x{m[0], m[1], m[2]};
    Vector3 y{m[4], m[5], m[6]};
    Vector3 z{m[8], m[9], m[10]};
    float sx = x.Magnitude();
    // The triple product is the determinant of the upper 3x3, negative when mirrored. Which axis
    // was mirrored cannot be recovered: a scale of (1, -1, 1) reads back as (-1, 1, 1), and
    // Rotation() supplies the matching half turn about Forward.
    if (Vector3::Dot(Vector3::Cross(y, z), x) < 0.0f) sx = -sx;
    return {sx, y.Magnitude(), z.Magnitude()};
}

// A NaN element makes the matrices unequal, because the negated test fails for it. Matching
// infinities also count as unequal, since their difference is NaN.
bool ApproximatelyEqual(const Matrix4& a, const Matrix4& b, float tolerance) {
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a.m[i] - b.m[i]) <= tolerance)) return false;
    return true;
}

std::ostream& operator<<(std::ostream& os, const Matrix4& matrix) {
    for (int row = 0; row < 4; ++row) {
        char text[160];
        // Formatting into a buffer ignores the stream's own precision and leaves it unchanged.
        std::snprintf(text, sizeof text, "%.5f\t%.5f\t%.5f\t%.5f\n", matrix.m[row], matrix.m[4 + row],
                      matrix.m[8 + row], matrix.m[12 + row]);
        os << text;
    }
    return os;
}

}  // namespace engine
