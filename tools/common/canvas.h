#pragma once
// A floating-point RGBA picture the asset programs paint into, stored premultiplied and
// optionally supersampled (each output pixel made of scale×scale samples).

#include <string>
#include <vector>

#include "tools/common/geometry.h"

namespace tools {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 0.0F;
    float g = 0.0F;
    float b = 0.0F;
    float a = 1.0F;
};

// 0xRRGGBB as an opaque colour.
Color Hex(unsigned rgb, float alpha = 1.0F);
Color Mix(Color a, Color b, float t);
// The colour with r, g and b multiplied by `factor` (alpha kept).
Color Scaled(Color c, float factor);
Color WithAlpha(Color c, float alpha);

class Canvas {
public:
    // A transparent picture of width×height output pixels, each of scale×scale samples.
    Canvas(int width, int height, int scale = 1);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Scale() const { return scale_; }
    int SampleWidth() const { return width_ * scale_; }
    int SampleHeight() const { return height_ * scale_; }

    // The premultiplied sample at (sx, sy); sample coordinates, no bounds check beyond assert.
    Color& Sample(int sx, int sy) { return samples_[static_cast<std::size_t>(sy) * SampleWidth() + sx]; }
    const Color& Sample(int sx, int sy) const { return samples_[static_cast<std::size_t>(sy) * SampleWidth() + sx]; }
    // The centre of sample (sx, sy) in output pixels.
    Vec2 SampleCentre(int sx, int sy) const {
        return {(static_cast<float>(sx) + 0.5F) / static_cast<float>(scale_),
                (static_cast<float>(sy) + 0.5F) / static_cast<float>(scale_)};
    }

    // Source-over of a straight-alpha colour whose alpha is further multiplied by coverage.
    void BlendSample(int sx, int sy, Color c, float coverage);

    // Calls fn for every sample whose centre lies in `box` (output pixels, clipped to the
    // picture); fn gets the sample centre and returns the straight colour to blend over it.
    template <typename Fn>
    void Paint(Box box, Fn&& fn) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        SampleRange(box, x0, y0, x1, y1);
        for (int sy = y0; sy < y1; ++sy) {
            for (int sx = x0; sx < x1; ++sx) {
                const Color c = fn(SampleCentre(sx, sy));
                if (c.a > 0.0F) BlendSample(sx, sy, c, 1.0F);
            }
        }
    }
    // Calls fn(sample centre, premultiplied sample&) for every sample in `box`, to edit in place.
    template <typename Fn>
    void Edit(Box box, Fn&& fn) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        SampleRange(box, x0, y0, x1, y1);
        for (int sy = y0; sy < y1; ++sy) {
            for (int sx = x0; sx < x1; ++sx) fn(SampleCentre(sx, sy), Sample(sx, sy));
        }
    }

    // The picture averaged down to one sample per output pixel.
    Canvas Downsampled() const;
    // Copies `source` (any scale equal to this one's) with its top-left at output pixel (x, y).
    void CopyFrom(const Canvas& source, int x, int y);
    // Source-over of `source` (same scale) at output pixel (x, y); wraps around both edges when
    // `wrap` is set, so that a tiling picture stays seamless.
    void Composite(const Canvas& source, int x, int y, bool wrap = false);
    // Straight-alpha output pixel (x, y) of a scale-1 picture.
    Color Pixel(int x, int y) const;

private:
    // The sum of the samples that make output pixel (x, y).
    Color SampleSum(int x, int y) const;
    void SampleRange(Box box, int& x0, int& y0, int& x1, int& y1) const;

    int width_;
    int height_;
    int scale_;
    std::vector<Color> samples_;
};

// Writes the picture (downsampled first if need be) as an 8-bit RGBA PNG; throws
// std::runtime_error naming the path when SDL cannot write it.
void SavePng(const Canvas& canvas, const std::string& path);

}  // namespace tools
