#pragma once
// 4x4 float matrix for transforms and projections, acting on column vectors (M * v).
//
// Storage is column-major: element (row, col) lives at m[col * 4 + row]. Affine transforms keep the
// translation in column 3. Projection matrices follow the common clip-space convention: camera space
// has x right, y up and the camera looking along -Z, and visible depth maps to [-1, 1] in normalised
// device coordinates (near plane -1, far plane +1). The camera builds its view matrix so that its +Z
// forward maps to -Z.

#include <iosfwd>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

struct Matrix4 {
    // Defaults to the identity.
    float m[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    static constexpr Matrix4 Identity() { return {}; }
    static constexpr Matrix4 Zero() {
        Matrix4 r;
        for (float& e : r.m) e = 0.0f;
        return r;
    }

    // Element (row, col), both in [0, 3]; raises IndexOutOfRange otherwise.
    float& operator()(int row, int col);
    float operator()(int row, int col) const;

    // Column or row index in [0, 3]; raises IndexOutOfRange otherwise.
    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);

    // a * b applies b first, then a.
    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
    // Defined here so that loops over many vertices inline it.
    friend Vector4 operator*(const Matrix4& a, const Vector4& v) {
        const float* m = a.m;
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
    }
    // Exact element-wise comparison; see ApproximatelyEqual for a tolerant one.
    friend constexpr bool operator==(const Matrix4&, const Matrix4&) = default;

    // Translation * Rotation * Scale: scales first, then rotates, then moves to position.
    static Matrix4 TranslateRotateScale(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4 Translate(const Vector3& offset);
    static Matrix4 Rotate(const Quaternion& rotation);
    static Matrix4 Scale(const Vector3& scale);

    // General inverse; Zero() when the matrix is singular (determinant 0, or the inverse overflows).
    Matrix4 Inverse() const;
    Matrix4 Transpose() const;
    float Determinant() const;

    // Transforms a point including the perspective divide by the resulting w (infinite when w is 0).
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Transforms a point by an affine matrix: rotation/scale and translation, bottom row ignored.
    Vector3 MultiplyPointAffine(const Vector3& point) const;
    // Transforms a direction by the upper 3x3 only (no translation).
    Vector3 MultiplyVector(const Vector3& vector) const;

    // Perspective projection: vertical field of view in degrees (0, 180), width / height aspect > 0,
    // 0 < zNear < zFar in camera units. Invalid values log an error and give the identity.
    static Matrix4 Perspective(float fieldOfViewY, float aspect, float zNear, float zFar);
    // Orthographic projection of the camera-space box; each min must differ from its max, else an error
    // is logged and the identity returned.
    static Matrix4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Places an object at from with its +Z towards to and its +Y as close to up as possible
    // (rotation as Quaternion::LookRotation(to - from, up)).
    static Matrix4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    // The rotation of the upper 3x3, which should be orthogonal (scale is divided out).
    Quaternion Rotation() const;
    // Column lengths of the upper 3x3, x negative for a mirroring matrix; shear is lost.
    // TranslateRotateScale(position, Rotation(), WorldScale()) rebuilds such a matrix.
    Vector3 WorldScale() const;
};

// True when every element of a and b differs by at most tolerance.
bool ApproximatelyEqual(const Matrix4& a, const Matrix4& b, float tolerance = 1e-5f);

// Writes the four rows, one per line, each element with five decimals.
std::ostream& operator<<(std::ostream& os, const Matrix4& matrix);

}  // namespace engine
