// The rasteriser's row filler for plain sprites: two triangles that make an axis-aligned
// rectangle whose texels fall on whole pixels are filled row by row (copied when the
// texture does not blend and is not tinted), giving the pixels the triangle spans would.
//
// Why they are the same: the spans cover the pixels whose centres lie in the rectangle,
// the shared diagonal giving each to one triangle, and sample the texel under each pixel
// centre. With each texel on k × k pixels (k whole) and the rectangle's edge on a texel's
// edge, a pixel centre lies at least 1/(2k) texel inside its texel, more than the spans'
// 16.16 fixed-point rounding can move it, so both pick the same texel; a rectangle that
// does not promise that margin goes to the spans.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/detail/rasteriser_pixels.h"
#include "engine/render/rasteriser.h"

namespace engine {
namespace {

using rasteriser_pixels::PutRow;

// Positions beyond this many pixels go to the spans (their arithmetic stays exact enough).
constexpr double kFarthest = 16777216.0;
constexpr double kMostPixelsPerTexel = 1024;
// How far (in texels) an edge may stand from a texel's edge, and the far edge from where
// whole pixels a texel put it: texture coordinates such as 2/3 are not exact as floats.
constexpr double kSlack = 1.0 / 4096;

// std::round without the library call (but for the sign of a zero), for the arithmetic below.
double Round(double x) {
    if (!(std::fabs(x) < 4503599627370496.0)) return std::round(x);
    const double whole = static_cast<double>(static_cast<int64_t>(x));  // towards zero
    const double rest = x - whole;                                        // exact
    return rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole;
}

// How one side of the rectangle maps pixels to texels: the pixels from..to-1 (whole), each
// run of `perTexel` pixels on one texel, counting up from `first` or down from it.
struct Axis {
    int64_t from = 0, to = 0;
    int64_t first = 0;
    int perTexel = 1;
    int step = 1;  // +1 or -1 (flipped)

    // perTexel is 1: no division. A flag of its own, as the compiler folds a test of
    // perTexel == 1 back into the division it would skip.
    bool oneToOne = true;

    // The texel under pixel `pixel` (from <= pixel < to).
    int64_t TexelAt(int64_t pixel) const { return first + step * (oneToOne ? pixel - from : (pixel - from) / perTexel); }
    // Where `pixel` is in its run of pixels on one texel, 0 to perTexel - 1.
    int PhaseAt(int64_t pixel) const { return oneToOne ? 0 : static_cast<int>((pixel - from) % perTexel); }
};

// Whether a side of `pixels` pixels, texture coordinates c0 to c1 over a texture `size`
// texels long, has its texels on whole pixels inside the texture; `side` says how.
bool FallsOnTexels(double pixels, double c0, double c1, int size, Rasteriser::RectangleSide& side) {
    side = Rasteriser::RectangleSide{};
    side.pixels = pixels, side.c0 = c0, side.c1 = c1, side.size = size;
    const double texels = std::fabs(c1 - c0);
    if (!(texels > 0)) return false;
    const double k = Round(pixels / texels);
    if (!(k >= 1 && k <= kMostPixelsPerTexel)) return false;
    const double edge = Round(c0);
    if (std::fabs(c0 - edge) + std::fabs(texels - pixels / k) > kSlack) return false;
    // The spans step in 16.16 fixed point, off by under 1/65536 texel a pixel: with the
    // slack, a pixel centre must stay within its 1/(2k) texel margin.
    if (k * (pixels + 18) >= 32768) return false;
    side.perTexel = static_cast<int>(k);
    side.step = c1 > c0 ? 1 : -1;
    side.first = static_cast<int64_t>(edge) - (c1 > c0 ? 0 : 1);
    const int64_t last = side.first + side.step * ((static_cast<int64_t>(pixels) - 1) / side.perTexel);
    side.fits = std::min(side.first, last) >= 0 && std::max(side.first, last) < size;
    return side.fits;
}

// The axis from pixel `p0` (texel coordinate c0) to `p1` (c1) over a texture `size` texels
// long, or false when its texels do not fall on whole pixels inside the texture. `last`
// holds the answer for the side asked before, given again when only p0 and p1 moved.
bool MakeAxis(double p0, double c0, double p1, double c1, int size, Rasteriser::RectangleSide& last, Axis& axis) {
    if (!(p0 < p1) || std::fabs(p0) > kFarthest || std::fabs(p1) > kFarthest || size > 32768) return false;
    const double pixels = p1 - p0;
    const bool same = last.pixels == pixels && last.c0 == c0 && last.c1 == c1 && last.size == size;
    if (!same && !FallsOnTexels(pixels, c0, c1, size, last)) return false;
    if (!last.fits) return false;
    axis.from = static_cast<int64_t>(p0), axis.to = static_cast<int64_t>(p1);
    axis.perTexel = last.perTexel;
    axis.oneToOne = axis.perTexel == 1;
    axis.step = last.step;
    axis.first = last.first;
    return true;
}

// Fills rows top..bottom-1, columns left..right-1. Rows whose texels do not lie side by
// side (stretched or flipped) take them from `stretched`, laid out once for each texel row.
template <bool Blend, bool Modulate>
void FillRows(uint32_t* pixels, int pitch, int left, int right, int top, int bottom, const Rasteriser::Source& texture,
              const Axis& across, const Axis& down, SDL_Color colour, std::vector<uint32_t>& stretched) {
    const int n = right - left;
    const int64_t firstColumn = across.TexelAt(left);
    const bool sideBySide = across.perTexel == 1 && across.step == 1;
    if (!sideBySide) stretched.resize(static_cast<size_t>(n));
    const uint32_t* laidOut = nullptr;  // the texel row `stretched` holds
    // The picture's rows are asked for at once, so that their reads from memory overlap
    // rather than wait one after the other (small sprites' rows are a line or two each).
#if defined(__GNUC__)
    if (n <= 64)
        for (int row = top; row < bottom; ++row) {
            uint32_t* const out = pixels + static_cast<ptrdiff_t>(row) * pitch + left;
            __builtin_prefetch(out, 1);
            __builtin_prefetch(out + n - 1, 1);
        }
#endif
    // The texel row under each pixel row, stepped rather than divided.
    int64_t texelRow = down.TexelAt(top);
    int phase = down.PhaseAt(top);
    for (int row = top; row < bottom; ++row) {
        const uint32_t* const source = texture.texels + texelRow * texture.width;
        const uint32_t* texels = source + firstColumn;
        if (!sideBySide) {
            if (laidOut != source) {
                int64_t column = firstColumn;
                int columnPhase = across.PhaseAt(left);
                for (int i = 0; i < n; ++i) {
                    stretched[static_cast<size_t>(i)] = source[column];
                    if (++columnPhase == across.perTexel) columnPhase = 0, column += across.step;
                }
                laidOut = source;
            }
            texels = stretched.data();
        }
        uint32_t* const out = pixels + static_cast<ptrdiff_t>(row) * pitch + left;
        PutRow<Blend, Modulate>(out, texels, n, colour.r, colour.g, colour.b, colour.a);
        if (++phase == down.perTexel) phase = 0, texelRow += down.step;
    }
}

// Which corner of the rectangle x0..x1 × y0..y1 the point is (0 top left, 1 top right,
// 2 bottom left, 3 bottom right), or -1 when it is none.
int CornerOf(double x, double y, double x0, double y0, double x1, double y1) {
    if ((x != x0 && x != x1) || (y != y0 && y != y1)) return -1;
    return (x == x1 ? 1 : 0) + (y == y1 ? 2 : 0);
}

}  // namespace

bool Rasteriser::DrawRectangle(const Source& texture, const SDL_Vertex* const (&corners)[6]) {
    double x[6], y[6];
    const SDL_Color colour = corners[0]->color;
    for (int k = 0; k < 6; ++k) {
        const SDL_Vertex& v = *corners[k];
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.tex_coord.x) ||
            !std::isfinite(v.tex_coord.y))
            return false;
        if (v.color.r != colour.r || v.color.g != colour.g || v.color.b != colour.b || v.color.a != colour.a)
            return false;
        // Positions cut to whole pixels, as the triangle spans cut them.
        x[k] = std::trunc(double(v.position.x)), y[k] = std::trunc(double(v.position.y));
    }
    const double x0 = *std::min_element(x, x + 6), x1 = *std::max_element(x, x + 6);
    const double y0 = *std::min_element(y, y + 6), y1 = *std::max_element(y, y + 6);
    // Each triangle on three different corners, the two missing opposite ones (so that
    // they meet along a diagonal), and the texture coordinates the same at each corner,
    // across depending on x alone and down on y alone.
    int seen[2] = {0, 0};
    double across[2] = {NAN, NAN}, down[2] = {NAN, NAN};
    for (int k = 0; k < 6; ++k) {
        const int corner = CornerOf(x[k], y[k], x0, y0, x1, y1);
        if (corner < 0 || seen[k / 3] & (1 << corner)) return false;
        seen[k / 3] |= 1 << corner;
        const double s = double(corners[k]->tex_coord.x) * texture.width;
        const double t = double(corners[k]->tex_coord.y) * texture.height;
        double& sideS = across[corner & 1];
        double& sideT = down[corner >> 1];
        if (std::isnan(sideS)) sideS = s;
        if (std::isnan(sideT)) sideT = t;
        if (sideS != s || sideT != t) return false;
    }
    if ((seen[0] ^ seen[1]) != 0b1001 && (seen[0] ^ seen[1]) != 0b0110) return false;
    Axis columns, rows;
    if (!MakeAxis(x0, across[0], x1, across[1], texture.width, lastSides_[0], columns) ||
        !MakeAxis(y0, down[0], y1, down[1], texture.height, lastSides_[1], rows))
        return false;

    const int left = static_cast<int>(std::clamp(x0, double(clipLeft_), double(clipRight_)));
    const int right = static_cast<int>(std::clamp(x1, double(clipLeft_), double(clipRight_)));
    const int top = static_cast<int>(std::clamp(y0, double(clipTop_), double(clipBottom_)));
    const int bottom = static_cast<int>(std::clamp(y1, double(clipTop_), double(clipBottom_)));
    ++rectanglesFilled_;
    if (left >= right || top >= bottom) return true;
    const bool white = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    auto fill = [&](auto blend, auto modulate) {
        FillRows<decltype(blend)::value, decltype(modulate)::value>(pixels_, pitch_, left, right, top, bottom, texture,
                                                                    columns, rows, colour, stretched_);
    };
    using Yes = std::true_type;
    using No = std::false_type;
    if (texture.blend) white ? fill(Yes{}, No{}) : fill(Yes{}, Yes{});
    else white ? fill(No{}, No{}) : fill(No{}, Yes{});
    return true;
}

}  // namespace engine
