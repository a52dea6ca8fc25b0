/*
 * Describes the maths value types to the type registry, pairing each type and field name with a
 * member pointer.
 */
#include "engine/math/math_types.h"

#include "engine/math/math.h"
#include "engine/reflect/registry.h"

namespace engine {

void RegisterMathTypes() {
    Reflect<Vector2>("Vector2").Field("x", &Vector2::x).Field("y", &Vector2::y);
    Reflect<Vector3>("Vector3").Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
    Reflect<Vector4>("Vector4")
        .Field("x", &Vector4::x)
        .Field("y", &Vector4::y)
        .Field("z", &Vector4::z)
        .Field("w", &Vector4::w);
    Reflect<Quaternion>("Quaternion")
        .Field("x", &Quaternion::x)
        .Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z)
        .Field("w", &Quaternion::w);
    Reflect<Color>("Color").Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a);
    // Same field names as Color but byte channels: a half-bright r is 128 here and about 0.502
    // there.
    Reflect<Color32>("Color32")
        .Field("r", &Color32::r)
        .Field("g", &Color32::g)
        .Field("b", &Color32::b)
        .Field("a", &Color32::a);
    Reflect<Rect>("Rect")
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height);
    // The extents field is the half-size, unlike the constructor's size argument: a box built with
    // size (2, 4, 6) holds (1, 2, 3).
    Reflect<Bounds>("Bounds").Field("center", &Bounds::center).Field("extents", &Bounds::extents);
}

}  // namespace engine
