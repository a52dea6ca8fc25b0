/*
 * Keeps a picture as a grid of premultiplied samples, scale by scale of them for each output
 * pixel, and turns it into a PNG. Colours arrive with straight alpha and are premultiplied as they
 * are blended in; canvases are copied or composited onto one another without converting again.
 * Reading goes the other way: the samples of a pixel are summed, then averaged for a smaller
 * canvas or divided by their alpha to give a straight colour for saving. Canvases that are
 * combined must have the same scale.
 */
#include "tools/common/canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cassert>
#include <cmath>
#include <stdexcept>

namespace tools {

// Takes one byte per channel: 0xFF8000 gives 1, 128 / 255 (about 0.502) and 0. Bits above the
// lowest 24 are ignored.
Color Hex(unsigned rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0F, static_cast<float>((rgb >> 8) & 0xFF) / 255.0F,
            static_cast<float>(rgb & 0xFF) / 255.0F, alpha};
}

Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Does not clamp, so a factor above 1 can push a channel past 1; BlendSample clamps it when it is
// painted.
Color Scaled(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Canvas::Canvas(int width, int height, int scale)
    : width_(width),
      height_(height),
      scale_(scale),
      samples_(static_cast<std::size_t>(width) * height * scale * scale, Color{0, 0, 0, 0}) {
    if (width <= 0 || height <= 0 || scale <= 0) {
        throw std::invalid_argument("Canvas: width, height and scale must be positive");
    }
}

void Canvas::BlendSample(int sx, int sy, Color c, float coverage) {
    const float a = Clamp01(c.a * coverage);
    if (a <= 0.0F) return;
    Color& d = Sample(sx, sy);
    const float k = 1.0F - a;
    d.r = Clamp01(c.r) * a + d.r * k;
    d.g = Clamp01(c.g) * a + d.g * k;
    d.b = Clamp01(c.b) * a + d.b * k;
    d.a = a + d.a * k;
}

void Canvas::SampleRange(Box box, int& x0, int& y0, int& x1, int& y1) const {
    const auto s = static_cast<float>(scale_);
    x0 = std::max(0, static_cast<int>(std::floor(box.x0 * s)));
    y0 = std::max(0, static_cast<int>(std::floor(box.y0 * s)));
    x1 = std::min(SampleWidth(), static_cast<int>(std::ceil(box.x1 * s)) + 1);
    y1 = std::min(SampleHeight(), static_cast<int>(std::ceil(box.y1 * s)) + 1);
}

Canvas Canvas::Downsampled() const {
    Canvas out(width_, height_, 1);
    const float n = 1.0F / static_cast<float>(scale_ * scale_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Color sum = SampleSum(x, y);
            out.Sample(x, y) = {sum.r * n, sum.g * n, sum.b * n, sum.a * n};
        }
    }
    return out;
}

void Canvas::CopyFrom(const Canvas& source, int x, int y) {
    assert(source.scale_ == scale_);
    for (int sy = 0; sy < source.SampleHeight(); ++sy) {
        const int ty = y * scale_ + sy;
        if (ty < 0 || ty >= SampleHeight()) continue;
        for (int sx = 0; sx < source.SampleWidth(); ++sx) {
            const int tx = x * scale_ + sx;
            if (tx < 0 || tx >= SampleWidth()) continue;
            Sample(tx, ty) = source.Sample(sx, sy);
        }
    }
}

void Canvas::Composite(const Canvas& source, int x, int y, bool wrap) {
    assert(source.scale_ == scale_);
    const int w = SampleWidth();
    const int h = SampleHeight();
    for (int sy = 0; sy < source.SampleHeight(); ++sy) {
        int ty = y * scale_ + sy;
        if (wrap) ty = ((ty % h) + h) % h;
        if (ty < 0 || ty >= h) continue;
        for (int sx = 0; sx < source.SampleWidth(); ++sx) {
            int tx = x * scale_ + sx;
            if (wrap) tx = ((tx % w) + w) % w;
            if (tx < 0 || tx >= w) continue;
            const Color& s = source.Sample(sx, sy);
            Color& d = Sample(tx, ty);
            const float k = 1.0F - s.a;
            d = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
        }
    }
}

Color Canvas::SampleSum(int x, int y) const {
    Color sum{0, 0, 0, 0};
    for (int j = 0; j < scale_; ++j) {
        for (int i = 0; i < scale_; ++i) {
            const Color& c = Sample(x * scale_ + i, y * scale_ + j);
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
            sum.a += c.a;
        }
    }
    return sum;
}

Color Canvas::Pixel(int x, int y) const {
    const Color sum = SampleSum(x, y);
    if (sum.a <= 0.0F) return {0, 0, 0, 0};
    const float n = static_cast<float>(scale_ * scale_);
    return {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n};
}

void SavePng(const Canvas& canvas, const std::string& path) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, canvas.Width(), canvas.Height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        throw std::runtime_error("SavePng: cannot make a surface for " + path + ": " + SDL_GetError());
    }
    auto to_byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0F)); };
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < canvas.Height(); ++y) {
        Uint8* row = pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < canvas.Width(); ++x) {
            const Color c = canvas.Pixel(x, y);
            const Uint8 a = to_byte(c.a);
            row[x * 4 + 0] = a == 0 ? 0 : to_byte(c.r);
            row[x * 4 + 1] = a == 0 ? 0 : to_byte(c.g);
            row[x * 4 + 2] = a == 0 ? 0 : to_byte(c.b);
            row[x * 4 + 3] = a;
        }
    }
    const int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        throw std::runtime_error("SavePng: cannot write " + path + ": " + IMG_GetError());
    }
}

}  // namespace tools
