#pragma once
// How the rasteriser puts one texel into the picture, shared by its triangle spans and
// its rectangle rows so that both give the same pixel: the software renderer's own
// integer steps for tinting and blending "source over".

#include <cstdint>

#include "engine/render/rasteriser.h"

namespace engine::rasteriser_pixels {

inline uint32_t Channel(uint32_t word, int shift) { return (word >> shift) & 0xFFu; }

constexpr uint32_t Div255(uint32_t x) { return Rasteriser::DivideBy255(x); }

// A word's four bytes in four 16-bit lanes (alpha, green, red, blue from the top), so that
// one multiplication scales all of them; Narrow puts them back.
inline uint64_t Widen(uint32_t p) { return uint64_t(p & 0xFF00FF00u) << 24 | (p & 0x00FF00FFu); }
inline uint32_t Narrow(uint64_t x) { return static_cast<uint32_t>((x & 0x00FF00FFu) | ((x >> 24) & 0xFF00FF00u)); }

// DivideBy255 in every lane; each lane holds a product of two bytes, so no carry crosses lanes.
inline uint64_t Div255Lanes(uint64_t x) {
    constexpr uint64_t one = 0x0001000100010001ull, low = 0x00FF00FF00FF00FFull;
    return ((x + one + ((x >> 8) & low)) >> 8) & low;
}

// `colour` (its alpha byte ignored) with alpha `a` over `dst`, channel by channel
// c * a / 255 + old * (255 - a) / 255, alpha a + old alpha * (255 - a) / 255: alpha 0 gives
// `dst` and alpha 255 the colour itself, as the software renderer's steps do.
inline uint32_t Over(uint32_t dst, uint32_t colour, uint32_t a) {
    return Narrow(Div255Lanes(Widen(colour | 0xFF000000u) * a) + Div255Lanes(Widen(dst) * (255u - a)));
}

// One pixel: `texel` multiplied by the colour (when Modulate), then over `dst` (when
// Blend) or in its place; the software renderer's own integer steps.
template <bool Blend, bool Modulate>
inline void Put(uint32_t& dst, uint32_t texel, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
    if constexpr (!Modulate) {
        if constexpr (Blend) {
            const uint32_t a = texel >> 24;
            if (a == 255) dst = texel;
            else if (a != 0) dst = Over(dst, texel, a);
        } else {
            dst = texel;
        }
    } else {
        const uint32_t a = Div255((texel >> 24) * ma);
        const uint32_t colour = Div255(Channel(texel, 16) * mr) << 16 | Div255(Channel(texel, 8) * mg) << 8 |
                                Div255(Channel(texel, 0) * mb);
        if constexpr (Blend) {
            if (a == 255) dst = 0xFF000000u | colour;
            else if (a != 0) dst = Over(dst, colour, a);
        } else {
            dst = a << 24 | colour;
        }
    }
}

}  // namespace engine::rasteriser_pixels
