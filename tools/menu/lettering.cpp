/*
 * Turns text into a signed-distance shape and paints shapes with fills, shadows, glows and
 * lettering. TextShape sets the text at four times its size, measures each cell's distance to the
 * ink's edge, and returns a shape that samples this grid: negative inside, positive outside, in
 * output pixels. FillWith turns such distances into soft-edged coverage, and the other painters
 * grow or move the same shapes for outlines and shadows. PaintRibbon puts the pieces together,
 * from its shadow up to the caption.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "tools/common/text.h"
#include "tools/menu/menu_art.h"

namespace tools {

namespace {

// Cells of the distance grid per output pixel of the lettering as set.
constexpr int kCellsPerPixel = 4;
// How far (in output pixels of the set lettering) the grid reaches beyond the ink.
constexpr float kReach = 28.0F;

// Squared distances along one line to the nearest marked cell (Felzenszwalb and Huttenlocher).
void DistanceLine(const std::vector<float>& f, std::vector<float>& out, std::vector<int>& v, std::vector<float>& z) {
    // Each cell p stands for a parabola f[p] + (q - p)², and the lowest one at q gives the result.
    // v holds the parabolas that are lowest somewhere, and z[k] to z[k + 1] is the stretch where
    // v[k] wins. The line must have at least one cell, v room for n entries and z for n + 1.
    const int n = static_cast<int>(f.size());
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<float>::infinity();
    z[1] = std::numeric_limits<float>::infinity();
    for (int q = 1; q < n; ++q) {
        float s = 0.0F;
        while (true) {
            const int p = v[k];
            // This is where the parabolas of p and q cross. If that lies at or before the start of
            // p's stretch, p is lowest nowhere and is dropped.
            s = ((f[q] + static_cast<float>(q * q)) - (f[p] + static_cast<float>(p * p))) /
                static_cast<float>(2 * q - 2 * p);
            if (s > z[k] || k == 0) break;
            --k;
        }
        if (s <= z[k]) {
            v[0] = q;
            z[0] = -std::numeric_limits<float>::infinity();
            z[1] = std::numeric_limits<float>::infinity();
            k = 0;
            continue;
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<float>::infinity();
    }
    // k only moves forward, so the read-out is linear, and the infinite last bound stops it. For f
    // = {0, far, far, 0} the two remaining parabolas cross at 1.5, which gives {0, 1, 1, 0}.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<float>(q)) ++k;
        const float d = static_cast<float>(q - v[k]);
        out[q] = d * d + f[v[k]];
    }
}

// The distance (in cells) from every cell to the nearest cell where `marked` is true.
std::vector<float> DistanceTo(const std::vector<char>& marked, int w, int h) {
    // Large but finite, because infinity minus infinity in DistanceLine would give NaN.
    constexpr float kFar = 1e12F;
    std::vector<float> grid(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < grid.size(); ++i) grid[i] = marked[i] != 0 ? 0.0F : kFar;
    const int n = std::max(w, h);
    std::vector<float> f(n), out(n), z(n + 1);
    std::vector<int> v(n);
    // The columns leave squared vertical distances, to which the rows add the horizontal part. For
    // a single mark 3 cells across and 4 down that is 16, then 16 + 9 = 25. The root waits until
    // the end, as DistanceLine needs squares.
    for (int x = 0; x < w; ++x) {
        f.resize(h);
        out.resize(h);
        for (int y = 0; y < h; ++y) f[y] = grid[static_cast<std::size_t>(y) * w + x];
        DistanceLine(f, out, v, z);
        for (int y = 0; y < h; ++y) grid[static_cast<std::size_t>(y) * w + x] = out[y];
    }
    for (int y = 0; y < h; ++y) {
        f.resize(w);
        out.resize(w);
        for (int x = 0; x < w; ++x) f[x] = grid[static_cast<std::size_t>(y) * w + x];
        DistanceLine(f, out, v, z);
        for (int x = 0; x < w; ++x) grid[static_cast<std::size_t>(y) * w + x] = std::sqrt(out[x]);
    }
    return grid;
}

struct DistanceGrid {
    int width = 0;
    int height = 0;
    std::vector<float> distance;  // signed, in cells

    float At(int x, int y) const {
        return distance[static_cast<std::size_t>(std::clamp(y, 0, height - 1)) * width + std::clamp(x, 0, width - 1)];
    }
};

}  // namespace

// A maxWidth of zero or less means no limit. Text without ink, such as blanks, throws, and so does
// a height that is not positive.
Shape TextShape(const std::string& text, Vec2 centre, float height, float maxWidth) {
    if (height <= 0.0F) throw std::invalid_argument("TextShape: the height of \"" + text + "\" must be positive");
    const TextCoverage set = SetText(text, static_cast<int>(std::lround(height * kCellsPerPixel)));
    // The ink's box, so that the lettering centres on what shows, not on the font's line.
    int ix0 = set.width, iy0 = set.height, ix1 = -1, iy1 = -1;
    for (int y = 0; y < set.height; ++y) {
        for (int x = 0; x < set.width; ++x) {
            if (set.At(x, y) < 0.5F) continue;
            ix0 = std::min(ix0, x);
            iy0 = std::min(iy0, y);
            ix1 = std::max(ix1, x);
            iy1 = std::max(iy1, y);
        }
    }
    if (ix1 < 0) throw std::invalid_argument("TextShape: \"" + text + "\" has no ink");
    // 28 px at 4 cells each give a margin of 112 cells on every side, so that outlines and shadows
    // find true distances around the ink.
    const int pad = static_cast<int>(kReach * kCellsPerPixel);
    auto grid = std::make_shared<DistanceGrid>();
    grid->width = ix1 - ix0 + 1 + 2 * pad;
    grid->height = iy1 - iy0 + 1 + 2 * pad;
    const std::size_t cells = static_cast<std::size_t>(grid->width) * grid->height;
    std::vector<char> inside(cells, 0), outside(cells, 1);
    for (int y = 0; y < grid->height; ++y) {
        for (int x = 0; x < grid->width; ++x) {
            const bool in = set.At(x + ix0 - pad, y + iy0 - pad) >= 0.5F;
            inside[static_cast<std::size_t>(y) * grid->width + x] = in ? 1 : 0;
            outside[static_cast<std::size_t>(y) * grid->width + x] = in ? 0 : 1;
        }
    }
    const std::vector<float> toInside = DistanceTo(inside, grid->width, grid->height);
    const std::vector<float> toOutside = DistanceTo(outside, grid->width, grid->height);
    grid->distance.resize(cells);
    for (std::size_t i = 0; i < cells; ++i) {
        // The half cell puts zero on the border between two cells: the last inside cell gets 0.5 -
        // 1 = -0.5 and its outside neighbour 1 - 0.5 = +0.5.
        grid->distance[i] = inside[i] != 0 ? 0.5F - toOutside[i] : toInside[i] - 0.5F;
    }
    const float inkWidth = static_cast<float>(ix1 - ix0 + 1) / kCellsPerPixel;
    const float inkHeight = static_cast<float>(iy1 - iy0 + 1) / kCellsPerPixel;
    // Wide text shrinks in both directions, and narrow text is never enlarged: ink 200 px wide
    // with a limit of 150 gives 0.75.
    const float fit = (maxWidth > 0.0F && inkWidth > maxWidth) ? maxWidth / inkWidth : 1.0F;
    // Output pixels per cell, and the output position of the grid's top-left corner.
    const float cell = fit / kCellsPerPixel;
    const Vec2 origin{centre.x - (inkWidth * 0.5F + kReach) * fit, centre.y - (inkHeight * 0.5F + kReach) * fit};
    // The bounds cover the ink alone, without the margin, so a painter that reaches further has to
    // grow them.
    const Box bounds{origin.x + kReach * fit, origin.y + kReach * fit, origin.x + (inkWidth + kReach) * fit,
                     origin.y + (inkHeight + kReach) * fit};
    return {[grid, origin, cell](Vec2 p) {
                // Distances belong to cell centres, hence the half-cell shift.
                const float u = (p.x - origin.x) / cell - 0.5F;
                const float v = (p.y - origin.y) / cell - 0.5F;
                const float cu = std::clamp(u, 0.0F, static_cast<float>(grid->width - 1));
                const float cv = std::clamp(v, 0.0F, static_cast<float>(grid->height - 1));
                const int x = std::min(static_cast<int>(cu), grid->width - 2);
                const int y = std::min(static_cast<int>(cv), grid->height - 2);
                const float fx = cu - static_cast<float>(x);
                const float fy = cv - static_cast<float>(y);
                const float top = Lerp(grid->At(x, y), grid->At(x + 1, y), fx);
                const float bottom = Lerp(grid->At(x, y + 1), grid->At(x + 1, y + 1), fx);
                // Outside the grid the edge value is used and the way back to the grid is added,
                // so the distance keeps growing.
                const float beyond = Length({u - cu, v - cv});
                return (Lerp(top, bottom, fy) + beyond) * cell;
            },
            bounds};
}

void FillWith(Canvas& canvas, const Shape& shape, const std::function<Color(Vec2, float)>& fn) {
    const float px = 1.0F / static_cast<float>(canvas.Scale());
    canvas.Paint(shape.bounds.Grown(1.0F), [&](Vec2 p) {
        const float d = shape(p);
        // The edge is one sample wide. At scale 4, px is 0.25, so coverage is 1 at d = -0.125, one
        // half at 0 and nothing at 0.125, where fn is not called at all.
        const float coverage = Clamp01(0.5F - d / px);
        if (coverage <= 0.0F) return Color{0, 0, 0, 0};
        Color c = fn(p, d);
        c.a *= coverage;
        return c;
    });
}

void DropShadow(Canvas& canvas, const Shape& shape, Vec2 offset, float blur, Color colour) {
    const Shape moved = Moved(shape, offset);
    canvas.Paint(moved.bounds.Grown(blur + 1.0F), [&](Vec2 p) {
        // Full strength at blur inside the edge, half on it and none at blur outside. The shadow
        // also fills the area under the shape, so it has to be painted before it.
        const float k = 1.0F - SmoothStep(-blur, blur, moved(p));
        return WithAlpha(colour, colour.a * k);
    });
}

void Glow(Canvas& canvas, const Shape& shape, float radius, Color colour) {
    canvas.Paint(shape.bounds.Grown(radius * 2.5F), [&](Vec2 p) {
        const float d = std::max(0.0F, shape(p));
        // Inside the shape d is 0 and the glow is full. It falls to about 11% at one radius and to
        // almost nothing at 2.5, where the painted area ends. The radius must not be zero.
        const float k = std::exp(-(d * d) / (radius * radius) * 2.2F);
        return WithAlpha(colour, colour.a * k);
    });
}

void PaintLetters(Canvas& canvas, const Shape& text, const LetterStyle& style) {
    const Shape outlined = Grow(text, style.outlineWidth);
    if (style.shadow.a > 0.0F) DropShadow(canvas, outlined, style.shadowOffset, style.shadowBlur, style.shadow);
    // The grown shape is filled whole, and the face painted afterwards leaves only its border
    // visible.
    if (style.outlineWidth > 0.0F) FillFlat(canvas, outlined, style.outline);
    const float y0 = text.bounds.y0;
    const float h = std::max(1.0F, text.bounds.y1 - text.bounds.y0);
    FillWith(canvas, text, [&](Vec2 p, float d) {
        const float v = Clamp01((p.y - y0) / h);
        Color c = Mix(style.top, style.bottom, v);
        // A sheen over the upper half, and a thin lighter lip just inside the outline.
        c = Mix(c, Hex(0xFFFFFF), style.gloss * (1.0F - SmoothStep(0.38F, 0.5F, v)));
        c = Mix(c, Scaled(c, 0.82F), SmoothStep(0.6F, 1.0F, v) * 0.5F);
        c = Mix(c, Hex(0xFFFFFF), 0.25F * (1.0F - SmoothStep(-1.6F, -0.6F, -d)) * (1.0F - v));
        return c;
    });
}

Style Glossy(Color colour, float depth) {
    Style s;
    s.fill = colour;
    s.depth = depth;
    s.gloss = 0.55F;
    s.shading = 0.9F;
    s.outlineWidth = 1.4F;
    s.outlineShade = 0.55F;
    s.verticalGradient = 0.12F;
    return s;
}

void PaintRibbon(Canvas& canvas, Box box, Color colour, const std::string& caption, float textHeight) {
    // The parts below follow from the height: for 50 px, tail is 45, drop 9 and band 18. The tails
    // then end 27 px below the middle, 2 px past the box.
    const float h = box.y1 - box.y0;
    const float mid = (box.y0 + box.y1) * 0.5F;
    const float tail = h * 0.9F;   // how far each tail reaches in from the end
    const float drop = h * 0.18F;  // how far the tails sit below the band
    const float band = h * 0.36F;  // half height of the front band
    const float bandX0 = box.x0 + tail * 0.7F;
    const float bandX1 = box.x1 - tail * 0.7F;
    const Color dark = Scaled(colour, 0.62F);
    const Color darker = Scaled(colour, 0.4F);
    DropShadow(canvas,
               RoundBox({(box.x0 + box.x1) * 0.5F, mid + drop * 0.6F}, {(box.x1 - box.x0) * 0.5F - 4.0F, band}, 4.0F),
               {0.0F, 3.0F}, 4.0F, Hex(0x000000, 0.35F));
    for (const float side : {-1.0F, 1.0F}) {
        const float end = side < 0.0F ? box.x0 : box.x1;
        const float inner = side < 0.0F ? bandX0 + tail * 0.5F : bandX1 - tail * 0.5F;
        const float y0 = mid - band + drop;
        const float y1 = mid + band + drop;
        // The tail: a band with a swallow-tail notch at the outer end.
        const Shape tailShape = Polygon(
            {{end, y0}, {inner, y0}, {inner, y1}, {end, y1}, {end + side * -tail * 0.28F, (y0 + y1) * 0.5F}}, 1.0F);
        Style st = Glossy(dark, 6.0F);
        st.gloss = 0.2F;
        FillShape(canvas, tailShape, st);
        // The fold: a dark triangle where the band turns behind.
        const float foldX = side < 0.0F ? bandX0 : bandX1;
        // Painted over the tail and before the front band, which hides its top edge.
        FillFlat(canvas,
                 Polygon({{foldX, mid + band - 1.0F},
                          {foldX, mid + band + drop},
                          {foldX - side * tail * 0.42F, mid + band + drop}},
                         0.0F),
                 darker);
    }
    const Shape front = RoundBox({(bandX0 + bandX1) * 0.5F, mid}, {(bandX1 - bandX0) * 0.5F, band}, 3.0F);
    Style fs = Glossy(colour, band * 0.8F);
    fs.gloss = 0.35F;
    FillShape(canvas, front, fs);
    // Stitched lines along both edges of the band.
    for (const float y : {mid - band + 4.0F, mid + band - 4.0F}) {
        for (float x = bandX0 + 6.0F; x < bandX1 - 6.0F; x += 9.0F) {
            FillFlat(canvas, Capsule({x, y}, {x + 4.0F, y}, 0.7F), WithAlpha(Mix(colour, Hex(0xFFFFFF), 0.55F), 0.7F));
        }
    }
    LetterStyle ls;
    ls.outline = Scaled(colour, 0.3F);
    ls.outlineWidth = std::max(1.5F, textHeight * 0.07F);
    ls.shadowOffset = {0.0F, 2.0F};
    ls.shadowBlur = 2.0F;
    ls.shadow = Hex(0x000000, 0.35F);
    // The limit keeps a margin of one band half-height at each end, and longer captions shrink to
    // fit. The front must be wider than 2 * band, since TextShape takes a limit of zero or less as
    // none.
    PaintLetters(canvas,
                 TextShape(caption, {(bandX0 + bandX1) * 0.5F, mid}, textHeight, (bandX1 - bandX0) - 2.0F * band), ls);
}

}  // namespace tools
