#pragma once
// A float 3D vector the binary object serialiser can store: it writes itself as the three
// named floats "x", "y", "z", in this order.

#include <string>

#include "core/serialization_attributes.h"
#include "engine/math/vector3.h"

namespace velmora {

struct SeriV3 {
    engine::Vector3 v3;

    SeriV3() = default;
    // Holds v.
    explicit SeriV3(const engine::Vector3& v) : v3(v) {}
    // The restoring constructor: reads "x", "y", "z" as floats; SerializationError when one is
    // missing or not a number.
    explicit SeriV3(const SerializationInfo& info);

    // Adds "x", "y", "z", each a float.
    void GetObjectData(SerializationInfo& info) const;
    // Restores v3 from GetObjectData's values; v3 is unchanged when any is missing or wrong.
    void SetObjectData(const SerializationInfo& info) { *this = SeriV3(info); }

    // v3.
    operator engine::Vector3() const { return v3; }

    // A component of v3; setting one keeps the other two.
    float x() const { return v3.x; }
    void x(float value) { v3.x = value; }
    float y() const { return v3.y; }
    void y(float value) { v3.y = value; }
    float z() const { return v3.z; }
    void z(float value) { v3.z = value; }

    // "[x=1.5, y=0, z=-2]": each component in the library's float text form (FormatFloat).
    std::string ToString() const;

    // v3 * f.
    friend engine::Vector3 operator*(const SeriV3& v, float f) { return v.v3 * f; }
    // Exact component-wise comparison.
    friend bool operator==(const SeriV3&, const SeriV3&) = default;
};

}  // namespace velmora
