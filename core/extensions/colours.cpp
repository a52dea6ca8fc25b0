/*
 * Colour arithmetic on float channels, with byte colours and textures handled on top. GetHSL and
 * ColorFromHSL are a pair: both divide the hue circle into six sextants, and HighContrast runs a
 * colour through the first, shifts hue and lightness, and rebuilds it with the second. The 0..1
 * ranges GetHSL returns are what let HighContrast wrap with a single subtraction. The functions
 * keep no state; the texture Inverse is the one that creates an asset.
 */
#include "core/extensions/colours.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/errors.h"
#include "engine/core/world.h"

namespace velmora::UtilityExtensions {

engine::Color Desaturated(engine::Color c, int power) {
    // The gap to 1 halves on each pass: 0.2 becomes 0.6, then 0.8 with power 2. A power of 0 or
    // less returns the colour unchanged.
    for (int i = 0; i < power; ++i) {
        c.r += (1.0f - c.r) * 0.5f;
        c.g += (1.0f - c.g) * 0.5f;
        c.b += (1.0f - c.b) * 0.5f;
    }
    return c;
}

bool Approximately(engine::Color c, engine::Color o) {
    constexpr float kTolerance = 0.01f;
    return std::fabs(c.r - o.r) < kTolerance && std::fabs(c.g - o.g) < kTolerance &&
           std::fabs(c.b - o.b) < kTolerance && std::fabs(c.a - o.a) < kTolerance;
}

engine::Color AsColor(std::span<const float> f) {
    // The size test must precede the indexing, because std::span does no bounds check of its own
    // in operator[].
    if (f.size() < 3)
        throw engine::IndexOutOfRange("AsColor needs at least 3 channel values, got " + std::to_string(f.size()));
    return {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
}

void GetHSL(engine::Color rgb, float& h, float& s, float& l) {
    h = s = l = 0.0f;
    const float r = rgb.r, g = rgb.g, b = rgb.b;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    l = (max + min) / 2.0f;
    // Black leaves here with hue and saturation 0, before the saturation formula could divide by
    // max + min = 0.
    if (l <= 0.0f) return;
    const float delta = max - min;
    // Greys have no hue; returning here also keeps the divisions by delta below from dividing by
    // zero.
    if (delta <= 0.0f) return;
    s = l <= 0.5f ? delta / (max + min) : delta / (2.0f - max - min);
    // Each value is the channel's distance below the largest one as a share of the spread: 0 for
    // the largest channel, 1 for the smallest.
    const float rr = (max - r) / delta;
    const float gg = (max - g) / delta;
    const float bb = (max - b) / delta;
    // Finds the position on a six-part circle, later scaled to 0..1. For (1, 0.5, 0), red is
    // largest and blue smallest, so h = 1 - 0.5 = 0.5, and 0.5 / 6 gives about 0.083.
    if (r == max)
        h = g == min ? 5.0f + bb : 1.0f - gg;
    else if (g == max)
        h = b == min ? 1.0f + rr : 3.0f - bb;
    else
        h = r == min ? 3.0f + gg : 5.0f - rr;
    h /= 6.0f;
}

engine::Color ColorFromHSL(float h, float s, float l) {
    // v is the largest channel of the result and m, below, the smallest; their average is l.
    const float v = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
    if (v <= 0.0f) return {l, l, l, 1.0f};
    const float m = 2.0f * l - v;
    const float sv = (v - m) / v;
    const float h6 = h * 6.0f;
    const float sextantValue = std::trunc(h6);
    const float fract = h6 - sextantValue;
    const float vsf = v * sv * fract;
    const float mid1 = m + vsf;
    const float mid2 = v - vsf;
    // Compared as a float: a huge or non-finite hue must not overflow an int conversion.
    const int sextant = sextantValue >= 0.0f && sextantValue <= 5.0f ? static_cast<int>(sextantValue) : -1;
    // The sextant decides which channel gets v, which gets m and which gets the value sliding
    // between them. Hue 0.083 with s = 1 and l = 0.5 lands in sextant 0 with fract 0.5, giving (1,
    // 0.5, 0) again.
    switch (sextant) {
        case 0: return {v, mid1, m, 1.0f};
        case 1: return {mid2, v, m, 1.0f};
        case 2: return {m, v, mid1, 1.0f};
        case 3: return {m, mid2, v, 1.0f};
        case 4: return {mid1, m, v, 1.0f};
        case 5: return {v, m, mid2, 1.0f};
        default: return {l, l, l, 1.0f};
    }
}

engine::Color HighContrast(engine::Color c) {
    float h = 0.0f, s = 0.0f, l = 0.0f;
    GetHSL(c, h, s, l);
    h += 0.5f;
    // One subtraction is enough since GetHSL returns at most 1. Dark red (0.5, 0, 0) has h = 1, l
    // = 0.25; they become 0.5 and 0.75, which gives (0.5, 1, 1).
    if (h >= 1.0f) h -= 1.0f;
    l += 0.5f;
    if (l >= 1.0f) l -= 1.0f;
    return ColorFromHSL(h, s, l);
}

engine::Color32 HighContrast(engine::Color32 c) {
    return static_cast<engine::Color32>(HighContrast(static_cast<engine::Color>(c)));
}

engine::Texture& Inverse(const engine::Texture* t) {
    if (!engine::IsAlive(t)) throw engine::NullReference("Inverse of a null texture");
    auto& out = engine::World::Current().CreateAsset<engine::Texture>(t->Name() + " (Inverse)", t->Width(), t->Height());
    // Works on a separate vector of pixels, so the source texture keeps its own.
    std::vector<engine::Color32> pixels = t->Pixels();
    for (engine::Color32& p : pixels) {
        p.r = static_cast<uint8_t>(255 - p.r);
        p.g = static_cast<uint8_t>(255 - p.g);
        p.b = static_cast<uint8_t>(255 - p.b);
    }
    out.SetPixels(std::move(pixels));
    out.filterMode = t->filterMode;
    out.Apply();
    return out;
}

}  // namespace velmora::UtilityExtensions
