#pragma once
// Axis-aligned bounding box in 3-D, stored as centre and half-size (extents).

#include <iosfwd>

#include "engine/math/vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    // Half the size along each axis; not negative for a valid box.
    Vector3 extents;

    constexpr Bounds() = default;
    // Note: takes the full size, not the extents.
    constexpr Bounds(const Vector3& boxCenter, const Vector3& size) : center(boxCenter), extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    // Makes the box span [min, max].
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows the box to include point (a default box starts as the single point at the origin).
    constexpr void Encapsulate(const Vector3& point) {
        SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
    }
    constexpr void Encapsulate(const Bounds& other) {
        Encapsulate(other.Min());
        Encapsulate(other.Max());
    }
    // Grows the size by amount along every axis (half of it on each side).
    constexpr void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    // Inside or on the surface.
    constexpr bool Contains(const Vector3& point) const {
        Vector3 min = Min(), max = Max();
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
               point.z <= max.z;
    }
    // True when the boxes share at least a point (touching counts).
    constexpr bool Intersects(const Bounds& other) const {
        Vector3 min = Min(), max = Max(), otherMin = other.Min(), otherMax = other.Max();
        return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
               min.z <= otherMax.z && max.z >= otherMin.z;
    }
    // The point of the box nearest to point (point itself when inside).
    constexpr Vector3 ClosestPoint(const Vector3& point) const {
        return Vector3::Min(Vector3::Max(point, Min()), Max());
    }
    // Squared distance from point to the box; 0 inside.
    constexpr float SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }
    // Whether the ray from origin along direction (need not be unit) meets the box. distance is then how
    // far along the ray, in world units, the box starts (0 when origin is inside); 0 on a miss.
    bool IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const;

    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

// Writes "Center: (x, y, z), Extents: (x, y, z)".
std::ostream& operator<<(std::ostream& os, const Bounds& bounds);

}  // namespace engine
