#pragma once
// What a renderer hands to the drawing: textured, coloured triangles in world space,
// with the draw queue and order that sort them. The render subsystem gives every
// enabled renderer a DrawContext once per camera and frame, sorts what was submitted
// (draw queue, then sorting order, then distance from the camera, far first, then
// submission order) and draws it with the active back end (window or headless).

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;
class Material;
class Texture;

struct DrawVertex {
    Vector3 position;  // world space
    Color color{1, 1, 1, 1};
    Vector2 uv;  // texture coordinates, (0, 0) the texture's lower-left corner
};

struct DrawItem {
    const Texture* texture = nullptr;  // nullptr: plain coloured triangles
    std::vector<DrawVertex> vertices;
    std::vector<int32_t> indices;  // three per triangle
    int renderQueue = 2000;
    int sortingOrder = 0;
    Vector3 sortPoint;  // where the item stands, for the distance sort
    // The material drawn with, or nullptr; its kit colours recolour masked textures
    // (see engine/render/kit_colors.h).
    const Material* material = nullptr;
};

class DrawContext {
public:
    virtual ~DrawContext() = default;
    // The camera being drawn.
    virtual const Camera& CurrentCamera() const = 0;
    virtual void Submit(DrawItem item) = 0;
    // Submits a new item with default fields and no vertices or indices, to be filled in
    // place; the reference lasts until the next Add or Submit. Its vectors may keep the
    // room of an item drawn before, so a renderer that draws the same each frame need not
    // allocate.
    virtual DrawItem& Add() = 0;
};

}  // namespace engine
