#pragma once
// How the rasteriser puts one texel into the picture, shared by its triangle spans and
// its rectangle rows so that both give the same pixel: the software renderer's own
// integer steps for tinting and blending "source over".

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// Four pixels at once, each as Put gives it: the same integer steps, every byte in a
// 16-bit lane. Over is taken for every pixel, no test of alpha: alpha 255 gives the
// colour itself and alpha 0 the picture's pixel, exactly, as Over's own comment says.
template <bool Blend, bool Modulate>
inline void PutFour(uint32_t* dst, const uint32_t* texels, __m128i tint) {
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    auto div255 = [&](__m128i x) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8); };
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels));
    if constexpr (!Blend && !Modulate) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), t);
        return;
    }
    if constexpr (Blend && !Modulate) {
        // Texels wholly opaque or wholly clear (most of a sprite's) pick the texel or the
        // pixel, which is what Over gives them.
        const __m128i alpha = _mm_srli_epi32(t, 24);
        const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
        const __m128i plain = _mm_or_si128(opaque, _mm_cmpeq_epi32(alpha, zero));
        // The picture is not read for them: a read of it waits on memory, a write does not.
        if (_mm_movemask_epi8(plain) == 0xFFFF) {
            const int opaqueOnes = _mm_movemask_ps(_mm_castsi128_ps(opaque));
            if (opaqueOnes == 0xF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), t);
            } else {
                for (int k = 0; k < 4; ++k)
                    if (opaqueOnes >> k & 1) dst[k] = texels[k];
            }
            return;
        }
    }
    // Two pixels a register: blue, green, red, alpha in lanes 0 to 3 and 4 to 7.
    __m128i low = _mm_unpacklo_epi8(t, zero), high = _mm_unpackhi_epi8(t, zero);
    if constexpr (Modulate) low = div255(_mm_mullo_epi16(low, tint)), high = div255(_mm_mullo_epi16(high, tint));
    if constexpr (Blend) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
        const __m128i full = _mm_set1_epi16(255);
        const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
        const __m128i opaque = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
        auto over = [&](__m128i source, __m128i picture) {
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
            const __m128i colour = _mm_or_si128(_mm_and_si128(source, colourLanes), opaque);
            return _mm_add_epi16(div255(_mm_mullo_epi16(colour, a)),
                                 div255(_mm_mullo_epi16(picture, _mm_sub_epi16(full, a))));
        };
        low = over(low, _mm_unpacklo_epi8(d, zero));
        high = over(high, _mm_unpackhi_epi8(d, zero));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(low, high));
}
#endif

// `n` texels side by side put into `n` pixels, each as Put puts it.
template <bool Blend, bool Modulate>
inline void PutRow(uint32_t* dst, const uint32_t* texels, int n, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
    if constexpr (!Blend && !Modulate) {
        std::copy(texels, texels + n, dst);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i tint = _mm_set_epi16(static_cast<short>(ma), static_cast<short>(mr), static_cast<short>(mg),
                                       static_cast<short>(mb), static_cast<short>(ma), static_cast<short>(mr),
                                       static_cast<short>(mg), static_cast<short>(mb));
    for (; i + 4 <= n; i += 4) PutFour<Blend, Modulate>(dst + i, texels + i, tint);
#endif
    for (; i < n; ++i) Put<Blend, Modulate>(dst[i], texels[i], mr, mg, mb, ma);
}

}  // namespace engine::rasteriser_pixels
