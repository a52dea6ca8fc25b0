#pragma once
// Half-lines and infinite planes for picking, aiming and ground hits.

#include <iosfwd>

#include "engine/math/math_util.h"
#include "engine/math/vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    // Unit length (zero only if the ray was built from a zero direction).
    Vector3 direction = Vector3::Forward();

    constexpr Ray() = default;
    // direction is normalised.
    Ray(const Vector3& rayOrigin, const Vector3& rayDirection) : origin(rayOrigin), direction(rayDirection.Normalized()) {}

    // The point distance world units along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    friend constexpr bool operator==(const Ray&, const Ray&) = default;
};

// The points p with Dot(normal, p) + distance == 0; normal is unit length and points to the positive side.
struct Plane {
    Vector3 normal = Vector3::Up();
    float distance = 0.0f;

    constexpr Plane() = default;
    // Through inPoint facing inNormal (normalised).
    Plane(const Vector3& inNormal, const Vector3& inPoint)
        : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    // Facing inNormal (normalised) with the given distance term, so it passes through -d * normal.
    Plane(const Vector3& inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}
    // Through three points, normal = Cross(b - a, c - a) normalised.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c)
        : normal(Vector3::Cross(b - a, c - a).Normalized()), distance(-Vector3::Dot(normal, a)) {}

    // Signed distance from the plane, positive on the side the normal points to.
    constexpr float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    // True on the positive side (points on the plane are not).
    constexpr bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    // point moved onto the plane along the normal.
    constexpr Vector3 ClosestPointOnPlane(const Vector3& point) const {
        return point - normal * GetDistanceToPoint(point);
    }
    // Where the ray meets the plane: enter is the signed distance along the ray (negative if the plane is
    // behind the origin, 0 if the ray runs parallel). True only for a hit at enter >= 0.
    bool Raycast(const Ray& ray, float& enter) const;

    friend constexpr bool operator==(const Plane&, const Plane&) = default;
};

// Write "Origin: (x, y, z), Dir: (x, y, z)" and "(normal:(x, y, z), distance:d)".
std::ostream& operator<<(std::ostream& os, const Ray& ray);
std::ostream& operator<<(std::ostream& os, const Plane& plane);

}  // namespace engine
