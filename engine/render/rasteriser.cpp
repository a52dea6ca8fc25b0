#include "engine/render/rasteriser.h"

#include <algorithm>
#include <cmath>

#include "engine/render/detail/rasteriser_pixels.h"

namespace engine {
namespace {

using rasteriser_pixels::Put;

// Where a triangle stands: corners at whole pixels (as the software renderer snaps
// them) and in texel units, ordered from the top row down.
struct Corner {
    double x, y;  // picture pixels
    double s, t;  // texels
    double r, g, b, a;
};

// f(x, y) = at + dx * x + dy * y over the triangle, for one interpolated quantity.
struct Plane {
    double dx = 0, dy = 0, at = 0;
    Plane() = default;
    Plane(const Corner (&c)[3], double Corner::*field, double area) {
        const double f0 = c[0].*field, f1 = c[1].*field - f0, f2 = c[2].*field - f0;
        const double x1 = c[1].x - c[0].x, y1 = c[1].y - c[0].y, x2 = c[2].x - c[0].x, y2 = c[2].y - c[0].y;
        dx = (f1 * y2 - f2 * y1) / area;
        dy = (f2 * x1 - f1 * x2) / area;
        at = f0 - dx * c[0].x - dy * c[0].y;
    }
    double At(double x, double y) const { return at + dx * x + dy * y; }
};

inline uint32_t Byte(double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0)); }

// Fills the rows `top`..`bottom`-1 of one triangle, span by span.
template <bool Blend, bool Modulate, bool Shaded>
void Spans(uint32_t* pixels, int pitch, int clipLeft, int clipRight, int top, int bottom, const Corner (&c)[3],
           const Rasteriser::Source& texture, const Plane& s, const Plane& t, const Plane (&colour)[4]) {
    const float maxS = static_cast<float>(texture.width - 1), maxT = static_cast<float>(texture.height - 1);
    const uint32_t mr = Byte(c[0].r), mg = Byte(c[0].g), mb = Byte(c[0].b), ma = Byte(c[0].a);
    // The edge from the top corner to the bottom one, and the two through the middle corner.
    auto edgeX = [&](const Corner& p, const Corner& q, double y) {
        return q.y == p.y ? p.x : p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
    };
    for (int row = top; row < bottom; ++row) {
        const double y = row + 0.5;
        const double longX = edgeX(c[0], c[2], y);
        const double shortX = y < c[1].y ? edgeX(c[0], c[1], y) : edgeX(c[1], c[2], y);
        const double left = std::min(longX, shortX), right = std::max(longX, shortX);
        const int from = static_cast<int>(std::clamp(std::ceil(left - 0.5), double(clipLeft), double(clipRight)));
        const int to = static_cast<int>(std::clamp(std::ceil(right - 0.5), double(clipLeft), double(clipRight)));
        if (from >= to) continue;
        const double x = from + 0.5;
        float cr = 0, cg = 0, cb = 0, ca = 0, dr = 0, dg = 0, db = 0, da = 0;
        if constexpr (Shaded) {
            cr = static_cast<float>(colour[0].At(x, y)), dr = static_cast<float>(colour[0].dx);
            cg = static_cast<float>(colour[1].At(x, y)), dg = static_cast<float>(colour[1].dx);
            cb = static_cast<float>(colour[2].At(x, y)), db = static_cast<float>(colour[2].dx);
            ca = static_cast<float>(colour[3].At(x, y)), da = static_cast<float>(colour[3].dx);
        }
        uint32_t* const out = pixels + static_cast<ptrdiff_t>(row) * pitch;
        auto put = [&](uint32_t& dst, uint32_t texel) {
            if constexpr (Shaded) {
                auto byte = [](float f) { return static_cast<uint32_t>(std::clamp(f, 0.0f, 255.0f)); };
                Put<Blend, true>(dst, texel, byte(cr), byte(cg), byte(cb), byte(ca));
                cr += dr, cg += dg, cb += db, ca += da;
            } else {
                Put<Blend, Modulate>(dst, texel, mr, mg, mb, ma);
            }
        };
        // Texel coordinates at the first and the last pixel centre of the span: when both
        // are inside the texture every one between is (they change linearly), and the
        // span steps through it in 16.16 fixed point without clamping.
        const double u0 = s.At(x, y), v0 = t.At(x, y);
        const double u1 = u0 + s.dx * (to - 1 - from), v1 = v0 + t.dx * (to - 1 - from);
        const double inS = texture.width - 1.0 / 65536.0, inT = texture.height - 1.0 / 65536.0;
        if (u0 >= 0 && u1 >= 0 && v0 >= 0 && v1 >= 0 && u0 < inS && u1 < inS && v0 < inT && v1 < inT &&
            texture.width <= 32768 && texture.height <= 32768) {
            auto fu = static_cast<int32_t>(u0 * 65536.0), fv = static_cast<int32_t>(v0 * 65536.0);
            const auto du = static_cast<int32_t>(s.dx * 65536.0), dv = static_cast<int32_t>(t.dx * 65536.0);
            const int32_t lastU = (texture.width << 16) - 1, lastV = (texture.height << 16) - 1;
            const int n = to - from;
            uint32_t* const span = out + from;
            // Where the steps end, exactly: when both ends are inside, no step needs clamping.
            const int64_t endU = fu + int64_t{du} * (n - 1), endV = fv + int64_t{dv} * (n - 1);
            if (endU >= 0 && endU <= lastU && endV >= 0 && endV <= lastV) {
                if (dv == 0) {
                    // One texel row for the whole span.
                    const uint32_t* const texelRow = texture.texels + static_cast<ptrdiff_t>(fv >> 16) * texture.width;
                    if (du == 65536) {
                        // One texel per pixel, side by side.
                        const uint32_t* const texel = texelRow + (fu >> 16);
                        if constexpr (!Blend && !Modulate && !Shaded) std::copy(texel, texel + n, span);
                        else
                            for (int k = 0; k < n; ++k) put(span[k], texel[k]);
                    } else {
                        for (int k = 0; k < n; ++k, fu += du) put(span[k], texelRow[fu >> 16]);
                    }
                } else {
                    for (int k = 0; k < n; ++k, fu += du, fv += dv)
                        put(span[k], texture.texels[static_cast<ptrdiff_t>(fv >> 16) * texture.width + (fu >> 16)]);
                }
                continue;
            }
            // Rounding of the steps can carry the last few pixels a hair past the edge.
            auto safe = [&](int32_t f, int32_t last) { return f < 0 ? 0 : (f > last ? last : f); };
            for (int k = 0; k < n; ++k, fu += du, fv += dv) {
                const uint32_t* texelRow = texture.texels + static_cast<ptrdiff_t>(safe(fv, lastV) >> 16) * texture.width;
                put(span[k], texelRow[safe(fu, lastU) >> 16]);
            }
            continue;
        }
        auto u = static_cast<float>(u0), v = static_cast<float>(v0);
        const auto dsdx = static_cast<float>(s.dx), dtdx = static_cast<float>(t.dx);
        for (int i = from; i < to; ++i) {
            const int tx = static_cast<int>(std::clamp(u, 0.0f, maxS));
            const int ty = static_cast<int>(std::clamp(v, 0.0f, maxT));
            put(out[i], texture.texels[static_cast<ptrdiff_t>(ty) * texture.width + tx]);
            u += dsdx;
            v += dtdx;
        }
    }
}

}  // namespace

Rasteriser::Rasteriser(uint32_t* pixels, int width, int height, int pitch)
    : pixels_(pixels), width_(std::max(0, width)), height_(std::max(0, height)), pitch_(pitch) {
    Clip(nullptr);
}

void Rasteriser::Clip(const SDL_Rect* area) {
    clipLeft_ = 0, clipTop_ = 0, clipRight_ = width_, clipBottom_ = height_;
    if (!area) return;
    clipLeft_ = std::clamp(area->x, 0, width_);
    clipTop_ = std::clamp(area->y, 0, height_);
    clipRight_ = std::clamp(area->x + std::max(0, area->w), clipLeft_, width_);
    clipBottom_ = std::clamp(area->y + std::max(0, area->h), clipTop_, height_);
}

void Rasteriser::DrawTriangles(const Source& texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) {
    if (!pixels_ || !texture.texels || texture.width <= 0 || texture.height <= 0) return;
    for (int k = 0; k + 2 < indexCount; k += 3) {
        const int a = indices[k], b = indices[k + 1], c = indices[k + 2];
        auto valid = [&](int i) { return i >= 0 && i < vertexCount; };
        if (!valid(a) || !valid(b) || !valid(c)) continue;
        if (fillRectangles_ && k + 5 < indexCount) {
            const int d = indices[k + 3], e = indices[k + 4], f = indices[k + 5];
            if (valid(d) && valid(e) && valid(f)) {
                const SDL_Vertex* const corners[6] = {&vertices[a], &vertices[b], &vertices[c],
                                                      &vertices[d], &vertices[e], &vertices[f]};
                if (DrawRectangle(texture, corners)) {
                    k += 3;
                    continue;
                }
            }
        }
        DrawTriangle(texture, vertices[a], vertices[b], vertices[c]);
    }
}

void Rasteriser::DrawTriangle(const Source& texture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    Corner corners[3];
    const SDL_Vertex* from[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k) {
        const SDL_Vertex& v = *from[k];
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.tex_coord.x) ||
            !std::isfinite(v.tex_coord.y))
            return;
        // The software renderer drops the fractions of positions. Texel coordinates keep
        // theirs: a border at 0.9 of a texture (0.89999998 as a float) stays on its texel.
        corners[k] = {std::trunc(double(v.position.x)), std::trunc(double(v.position.y)),
                      double(v.tex_coord.x) * texture.width, double(v.tex_coord.y) * texture.height,
                      double(v.color.r), double(v.color.g), double(v.color.b), double(v.color.a)};
    }
    std::sort(corners, corners + 3, [](const Corner& p, const Corner& q) { return p.y < q.y; });
    const double area = (corners[1].x - corners[0].x) * (corners[2].y - corners[0].y) -
                        (corners[2].x - corners[0].x) * (corners[1].y - corners[0].y);
    if (area == 0.0) return;
    // Rows whose pixel centres lie between the top corner (inside) and the bottom one (outside).
    const int top = static_cast<int>(std::clamp(std::ceil(corners[0].y - 0.5), double(clipTop_), double(clipBottom_)));
    const int bottom = static_cast<int>(std::clamp(std::ceil(corners[2].y - 0.5), double(clipTop_), double(clipBottom_)));
    if (top >= bottom || clipLeft_ >= clipRight_) return;
    // Every span lies between the leftmost and the rightmost corner (whole pixels), so a
    // triangle wholly left or right of the clip has no pixel in it: skip its rows at once.
    const double leftmost = std::min({corners[0].x, corners[1].x, corners[2].x});
    const double rightmost = std::max({corners[0].x, corners[1].x, corners[2].x});
    if (rightmost <= clipLeft_ || leftmost >= clipRight_) return;

    const Plane s(corners, &Corner::s, area), t(corners, &Corner::t, area);
    const bool shaded = corners[0].r != corners[1].r || corners[0].r != corners[2].r || corners[0].g != corners[1].g ||
                        corners[0].g != corners[2].g || corners[0].b != corners[1].b || corners[0].b != corners[2].b ||
                        corners[0].a != corners[1].a || corners[0].a != corners[2].a;
    const bool white = !shaded && corners[0].r == 255 && corners[0].g == 255 && corners[0].b == 255 && corners[0].a == 255;
    Plane colour[4];
    if (shaded) {
        colour[0] = Plane(corners, &Corner::r, area);
        colour[1] = Plane(corners, &Corner::g, area);
        colour[2] = Plane(corners, &Corner::b, area);
        colour[3] = Plane(corners, &Corner::a, area);
    }
    auto run = [&](auto blend, auto modulate, auto shade) {
        Spans<decltype(blend)::value, decltype(modulate)::value, decltype(shade)::value>(
            pixels_, pitch_, clipLeft_, clipRight_, top, bottom, corners, texture, s, t, colour);
    };
    using Yes = std::true_type;
    using No = std::false_type;
    if (texture.blend) {
        if (shaded) run(Yes{}, Yes{}, Yes{});
        else if (white) run(Yes{}, No{}, No{});
        else run(Yes{}, Yes{}, No{});
    } else {
        if (shaded) run(No{}, Yes{}, Yes{});
        else if (white) run(No{}, No{}, No{});
        else run(No{}, Yes{}, No{});
    }
}

}  // namespace engine
