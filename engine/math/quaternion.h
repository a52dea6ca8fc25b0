#pragma once
// Rotations as unit quaternions.
//
// Coordinate conventions of the whole engine:
// - Left-handed axes: +X right, +Y up, +Z forward.
// - Angles at the API are in degrees.
// - A positive angle turns clockwise as seen from the tip of the axis looking back at the origin
//   (counter-clockwise when looking along the axis), so AngleAxis(90, Up) * Forward == Right,
//   AngleAxis(90, Right) * Forward == Down and AngleAxis(90, Forward) * Right == Up.
// - a * b applies b first, then a; q * v rotates the vector v.
// - Euler angles (x, y, z) apply z about Forward first, then x about Right, then y about Up:
//   Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).

#include <iosfwd>

#include "engine/math/vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {}; }

    // Rotation by the Euler angles in degrees (order above).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Euler angles in degrees, each in [0, 360); x is the pitch in [-90, 90], so it reads [0, 90] or
    // [270, 360). At x = +-90 (gimbal lock) z is 0 and y carries the whole turn about the vertical.
    Vector3 EulerAngles() const;

    // Rotation by degrees about axis (need not be unit length); identity for a zero axis.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // The rotation as degrees in [0, 360) about a unit axis; identity gives 0 about Right.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    // Rotation whose Forward is along forward and whose Up is as close to up as possible.
    // Identity for a zero forward; FromToRotation(Forward, forward) when forward is parallel to up.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    // Shortest rotation turning direction from onto direction to; opposite directions turn 180 degrees
    // about the axis perpendicular to from nearest Up. Identity if either is zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // The opposite rotation (conjugate over squared length); identity for a zero quaternion.
    static Quaternion Inverse(const Quaternion& q);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees, [0, 180], of the rotation taking a to b.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Spherical interpolation along the shorter arc; t limited to [0, 1]. The result is unit length.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc (cheaper, uneven speed); t limited to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta, giving to itself once within reach; negative
    // values turn away.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Unit-length copy; identity when the length is below 1e-6.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion Normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // Applies b first, then a.
    friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
    // v rotated by the (unit) quaternion q.
    friend Vector3 operator*(const Quaternion& q, const Vector3& v);
    // Exact component-wise comparison; q and -q differ here (see ApproximatelyEqual).
    friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;
};

// True when a and b are the same rotation within tolerance per component, counting q and -q as equal.
bool ApproximatelyEqual(const Quaternion& a, const Quaternion& b, float tolerance = 1e-5f);

// Writes "(x, y, z, w)" with five decimals.
std::ostream& operator<<(std::ostream& os, const Quaternion& q);

}  // namespace engine
