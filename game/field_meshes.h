#pragma once
// The ground's shapes, built at creation from a few numbers so that the match scene
// stays readable: a flat grid of textured cells (the outfield, the pitch), a band between
// two circles (the rope, the boards, the stands), and a ring of box colliders (the
// boundary). Each mesh goes to the MeshFilter of its object.

#include <cstdint>
#include <string>

#include "engine/core/script.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace cricket {

// A flat rectangle on the object's x–z plane, centred on the object, facing up, cut into
// cells. With `repeat` each cell shows the whole texture (a tiling ground); without it
// the texture is stretched once over the rectangle (a pitch). Small cells keep the
// picture true under a perspective camera.
class GridMesh : public engine::Script {
public:
    engine::Vector2 size{10.0f, 10.0f};  // metres along x and z
    int32_t cellsX = 8;
    int32_t cellsZ = 8;
    bool repeat = true;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    void OnCreate() override;
};

// The band between the circle of `innerRadius` at `innerHeight` and the circle of
// `outerRadius` at `outerHeight` around the object, over `arcDegrees` centred on its
// forward axis: a flat ring (equal heights), a wall (equal radii) or a rising terrace.
// The texture repeats `tiles` times along the band (a whole number; the segments are
// shared out evenly between the repeats), across it once.
class BandMesh : public engine::Script {
public:
    float innerRadius = 60.0f;
    float outerRadius = 61.0f;
    float innerHeight = 0.0f;
    float outerHeight = 0.0f;
    float arcDegrees = 360.0f;
    int32_t segments = 64;
    float tiles = 16.0f;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    void OnCreate() override;
};

// `count` box colliders standing in a circle of `radius` around the object, each a child
// object named after this one with `tag`, `height` tall and `thickness` deep, wide enough
// to close the circle.
class ColliderRing : public engine::Script {
public:
    float radius = 60.0f;
    float height = 1.0f;
    float thickness = 1.0f;
    float baseHeight = 0.0f;  // of the boxes' bottoms
    int32_t count = 32;
    std::string tag = "HideBall";

protected:
    void OnCreate() override;
};

void RegisterFieldMeshTypes();

}  // namespace cricket
