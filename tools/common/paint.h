#pragma once
// Painting shapes with anti-aliased edges, soft "pillow" shading lit from the upper left,
// and outlines a shade darker than the fill.

#include "tools/common/canvas.h"
#include "tools/common/geometry.h"

namespace tools {

struct Style {
    Color fill;
    // The outline colour; when its alpha is 0 it is the fill darkened by `outlineShade`.
    Color outline{0, 0, 0, 0};
    float outlineShade = 0.58F;
    // Outline width in output pixels (0 for none).
    float outlineWidth = 1.1F;
    // How strongly the edges turn towards and away from the light (0 = flat).
    float shading = 1.0F;
    // How far in from the edge the surface rounds off, in output pixels.
    float depth = 6.0F;
    // Strength of a glossy highlight (0 = matte).
    float gloss = 0.0F;
    // Light added towards the top of the shape's box and taken away towards its bottom.
    float verticalGradient = 0.08F;
};

// The light's direction (towards the light), from the upper left and in front.
Vec2 LightDirection2D();

// The outward unit normal of the shape's edge nearest `p`, from differences `step` pixels apart.
Vec2 EdgeNormal(const Shape& shape, Vec2 p, float step = 0.35F);

// Diffuse and specular light on a surface leaning along the 2D direction `lean` by `slope`
// (0 = facing the viewer), under the light above: {diffuse 0..1, specular 0..1}.
Vec2 Lit(Vec2 lean, float slope, float shininess);

// The shaded colour of `style` at a point `d` pixels from the edge (negative inside), whose
// outward normal is `normal`; `heightInBox` runs 0 (top of the shape) to 1 (bottom).
Color ShadeAt(const Style& style, float d, Vec2 normal, float heightInBox);

// Paints the shape with the style. When `mask` is given, the same coverage is painted into
// it in `maskColour` (used for the kit masks of the figures).
void FillShape(Canvas& canvas, const Shape& shape, const Style& style, Canvas* mask = nullptr,
               Color maskColour = {0, 0, 0, 1});
// Paints the shape in one colour, anti-aliased, without shading or outline.
void FillFlat(Canvas& canvas, const Shape& shape, Color colour, Canvas* mask = nullptr,
              Color maskColour = {0, 0, 0, 1});
// Darkens what is already painted under the shape moved by `offset`, with a soft edge of
// `blur` pixels; `strength` 0..1 is how much light is taken away. Alpha is kept.
void ShadeUnder(Canvas& canvas, const Shape& shape, Vec2 offset, float blur, float strength);
// A soft shadow on the ground: a blurred ellipse of the given colour and opacity, painted
// under what is already there.
void GroundShadow(Canvas& canvas, Vec2 centre, Vec2 radii, Color colour, float opacity, Canvas* mask = nullptr);

}  // namespace tools
