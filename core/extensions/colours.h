#pragma once
// Colour helpers: channel replacement, inversion, HSL conversions and contrast.

#include <array>
#include <span>

#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace velmora::UtilityExtensions {

// `power` times in a row, each of r, g and b moves half way to 1; alpha is kept.
engine::Color Desaturated(engine::Color c, int power = 1);

// `c` with one channel replaced.
inline engine::Color WithR(engine::Color c, float r) { return {r, c.g, c.b, c.a}; }
inline engine::Color WithG(engine::Color c, float g) { return {c.r, g, c.b, c.a}; }
inline engine::Color WithB(engine::Color c, float b) { return {c.r, c.g, b, c.a}; }
inline engine::Color WithA(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

// (1 - r, 1 - g, 1 - b, a).
inline engine::Color Inverse(engine::Color c) { return {1.0f - c.r, 1.0f - c.g, 1.0f - c.b, c.a}; }
// A new texture (owned by the current world) of the same size holding every pixel of `t`
// inverted as above; `t` is unchanged. NullReference for a null texture.
engine::Texture& Inverse(const engine::Texture* t);

// True when each of r, g, b and a differs by less than 0.01.
bool Approximately(engine::Color c, engine::Color o);

// {r, g, b, a}.
inline std::array<float, 4> AsFloatArray(engine::Color c) { return {c.r, c.g, c.b, c.a}; }
// (f[0], f[1], f[2], alpha): alpha is f[3] when `f` holds exactly 4 values, else 1.
// IndexOutOfRange when `f` holds fewer than 3 values.
engine::Color AsColor(std::span<const float> f);

// Hue, saturation and lightness of `rgb`, each in 0..1 (alpha ignored). A colour whose red is
// largest and whose green equals its blue (pure red among them) has hue 1, not 0.
void GetHSL(engine::Color rgb, float& h, float& s, float& l);
// The opaque colour of hue `h`, saturation `s` and lightness `l` (0..1). Hues of 1 and more, or of
// -1/6 and less, give the grey (l, l, l).
engine::Color ColorFromHSL(float h, float s, float l);

// An opaque colour that stands out against `c`: opposite hue, lightness moved by half a turn,
// the same saturation. Black and white give mid grey; mid grey gives black.
engine::Color HighContrast(engine::Color c);
// The same through float channels.
engine::Color32 HighContrast(engine::Color32 c);

}  // namespace velmora::UtilityExtensions
