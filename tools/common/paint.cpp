/*
 * Turns shapes into coloured samples on a canvas. A fill finds the samples under the shape's grown
 * box, turns the distance at a sample into edge coverage and blends the colour by that amount; the
 * styled fill also derives a normal and shades before the outline goes on. The two shadow painters
 * work on what is already there, one by darkening it and one by filling in beneath it. A fill's
 * mask is addressed by the same sample indices, so it must match the canvas in size and scale.
 */
#include "tools/common/paint.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

struct Light3 {
    float x, y, z;
};

Light3 Normalized3(Light3 v) {
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}

const Light3 kLight = Normalized3({-0.55F, -0.7F, 0.75F});
// The direction midway between the light and the viewer at (0, 0, 1), for highlights. It is built
// from kLight, so it must stay below it.
const Light3 kHalf = Normalized3({kLight.x, kLight.y, kLight.z + 1.0F});

// The canvas samples that a shape's bounds (grown by a pixel) cover, clipped to the canvas.
struct SampleSpan {
    // Maxima are exclusive, and a box wholly off the canvas gives an empty span. At scale 4 a
    // shape from x = 2 to 5 spans samples 4 to 24.
    int x0, y0, x1, y1;
};
SampleSpan SpanOf(const Canvas& canvas, const Box& bounds) {
    const Box paintBox = bounds.Grown(1.0F);
    const int scale = canvas.Scale();
    return {std::max(0, static_cast<int>(std::floor(paintBox.x0 * scale))),
            std::max(0, static_cast<int>(std::floor(paintBox.y0 * scale))),
            std::min(canvas.SampleWidth(), static_cast<int>(std::ceil(paintBox.x1 * scale)) + 1),
            std::min(canvas.SampleHeight(), static_cast<int>(std::ceil(paintBox.y1 * scale)) + 1)};
}

}  // namespace

Vec2 LightDirection2D() { return Normalized({kLight.x, kLight.y}); }

Vec2 EdgeNormal(const Shape& shape, Vec2 p, float step) {
    return Normalized(
        {shape({p.x + step, p.y}) - shape({p.x - step, p.y}), shape({p.x, p.y + step}) - shape({p.x, p.y - step})});
}

Vec2 Lit(Vec2 lean, float slope, float shininess) {
    const Light3 n = Normalized3({lean.x * slope, lean.y * slope, 1.0F});
    const float diffuse = std::max(0.0F, n.x * kLight.x + n.y * kLight.y + n.z * kLight.z);
    const float h = std::max(0.0F, n.x * kHalf.x + n.y * kHalf.y + n.z * kHalf.z);
    return {diffuse, std::pow(h, shininess)};
}

Color ShadeAt(const Style& style, float d, Vec2 normal, float heightInBox) {
    Color c = style.fill;
    if (style.shading > 0.0F) {
        // Rounded profile: the surface leans outwards within `depth` pixels of the edge.
        const float s = 1.0F - Clamp01(-d / style.depth);
        // With depth 6, a point 3 pixels in has s = 0.5 and z = 0.87, so the sideways part and z
        // together form a unit vector.
        const float z = std::sqrt(std::max(0.0F, 1.0F - s * s));
        const Light3 n{normal.x * s, normal.y * s, z};
        const float lambert = n.x * kLight.x + n.y * kLight.y + n.z * kLight.z;
        // Subtracting kLight.z makes a surface that faces the viewer come out at factor 1, so flat
        // interiors keep the fill colour before the gradient is added.
        float f = 1.0F + style.shading * 0.42F * (lambert - kLight.z);
        f += style.verticalGradient * (0.5F - heightInBox) * 2.0F;
        c = Scaled(c, f);
        if (style.gloss > 0.0F) {
            const float h = std::max(0.0F, n.x * kHalf.x + n.y * kHalf.y + n.z * kHalf.z);
            const float spec = style.gloss * std::pow(h, 28.0F);
            c = Mix(c, WithAlpha(Color{1, 1, 1, 1}, c.a), Clamp01(spec));
        }
    }
    return c;
}

void FillShape(Canvas& canvas, const Shape& shape, const Style& style, Canvas* mask, Color maskColour) {
    const float px = 1.0F / static_cast<float>(canvas.Scale());
    const Color outline = style.outline.a > 0.0F ? style.outline : Scaled(style.fill, style.outlineShade);
    const Box box = shape.bounds;
    const float boxHeight = std::max(1.0F, box.y1 - box.y0);
    const SampleSpan span = SpanOf(canvas, box);
    for (int sy = span.y0; sy < span.y1; ++sy) {
        for (int sx = span.x0; sx < span.x1; ++sx) {
            const Vec2 p = canvas.SampleCentre(sx, sy);
            const float d = shape(p);
            // Coverage runs from 0 to 1 across one sample's width, centred on the edge. At scale 4
            // px is 0.25, so a point 0.0625 outside is covered by a quarter.
            const float coverage = Clamp01(0.5F - d / px);
            if (coverage <= 0.0F) continue;
            const Vec2 n = EdgeNormal(shape, p);
            Color c = ShadeAt(style, d, n, (p.y - box.y0) / boxHeight);
            if (style.outlineWidth > 0.0F) {
                // The outline lies inside the edge, so a wider one does not enlarge the shape; it
                // is mixed in after shading to stay an even colour.
                const float o = SmoothStep(-style.outlineWidth - 0.5F * px, -style.outlineWidth + 0.5F * px, d);
                c = Mix(c, WithAlpha(outline, c.a), o);
            }
            canvas.BlendSample(sx, sy, c, coverage);
            if (mask != nullptr) mask->BlendSample(sx, sy, maskColour, coverage * style.fill.a);
        }
    }
}

void FillFlat(Canvas& canvas, const Shape& shape, Color colour, Canvas* mask, Color maskColour) {
    const float px = 1.0F / static_cast<float>(canvas.Scale());
    const SampleSpan span = SpanOf(canvas, shape.bounds);
    for (int sy = span.y0; sy < span.y1; ++sy) {
        for (int sx = span.x0; sx < span.x1; ++sx) {
            const Vec2 p = canvas.SampleCentre(sx, sy);
            const float coverage = Clamp01(0.5F - shape(p) / px);
            if (coverage <= 0.0F) continue;
            canvas.BlendSample(sx, sy, colour, coverage);
            if (mask != nullptr) mask->BlendSample(sx, sy, maskColour, coverage * colour.a);
        }
    }
}

void ShadeUnder(Canvas& canvas, const Shape& shape, Vec2 offset, float blur, float strength) {
    const Shape moved = Moved(shape, offset);
    canvas.Edit(moved.bounds.Grown(blur + 1.0F), [&](Vec2 p, Color& c) {
        if (c.a <= 0.0F) return;
        // Deep inside the moved shape the factor is 1 - strength; on its edge half of that is
        // taken, so a strength of 0.25 gives 0.875. The blur must be above zero, as SmoothStep
        // divides by its range.
        const float k = 1.0F - strength * (1.0F - SmoothStep(-blur, blur, moved(p)));
        c.r *= k;
        c.g *= k;
        c.b *= k;
    });
}

void GroundShadow(Canvas& canvas, Vec2 centre, Vec2 radii, Color colour, float opacity, Canvas* mask) {
    const Box box{centre.x - radii.x * 1.6F, centre.y - radii.y * 1.6F, centre.x + radii.x * 1.6F,
                  centre.y + radii.y * 1.6F};
    auto under = [](Color& d, Color s, float a) {
        // Destination-over: the shadow goes beneath what is painted.
        const float k = 1.0F - d.a;
        // Colours are premultiplied by alpha. Under a pixel of alpha 0.75 a shadow of 0.4 adds
        // 0.1, and opaque pixels do not change.
        d.r += s.r * a * k;
        d.g += s.g * a * k;
        d.b += s.b * a * k;
        d.a += a * k;
    };
    auto strength = [&](Vec2 p) {
        const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
        const float r = Length(q);
        return opacity * (1.0F - SmoothStep(0.35F, 1.25F, r));
    };
    canvas.Edit(box, [&](Vec2 p, Color& d) { under(d, colour, strength(p)); });
    if (mask != nullptr) {
        mask->Edit(box, [&](Vec2 p, Color& d) { under(d, Color{0, 0, 0, 1}, strength(p)); });
    }
}

}  // namespace tools
