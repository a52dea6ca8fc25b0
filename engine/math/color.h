#pragma once
// Colours: Color holds float channels (nominally [0, 1], brighter-than-white allowed), Color32 holds
// bytes. Both are straight (not premultiplied) alpha.

#include <cmath>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/base/errors.h"
#include "engine/math/math_util.h"
#include "engine/math/vector4.h"

namespace engine {

struct Color32;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 0.92f, 0.016f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Grey() { return Gray(); }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Channel 0 (r) to 3 (a); raises IndexOutOfRange for any other index.
    constexpr float& operator[](int index) {
        switch (index) {
            case 0: return r;
            case 1: return g;
            case 2: return b;
            case 3: return a;
            default: throw IndexOutOfRange("Invalid Color index!");
        }
    }
    constexpr float operator[](int index) const { return const_cast<Color&>(*this)[index]; }

    // Perceived brightness: 0.299 r + 0.587 g + 0.114 b.
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // The largest of r, g and b (alpha ignored).
    constexpr float MaxColorComponent() const {
        float m = r > g ? r : g;
        return m > b ? m : b;
    }

    // (r, g, b, a) as (x, y, z, w), and back.
    explicit constexpr operator Vector4() const { return {r, g, b, a}; }
    static constexpr Color FromVector4(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
    // Each channel clamped to [0, 1] and rounded to the nearest of 0..255 (defined below).
    explicit constexpr operator Color32() const;

    constexpr Color& operator+=(const Color& o) { r += o.r; g += o.g; b += o.b; a += o.a; return *this; }
    constexpr Color& operator-=(const Color& o) { r -= o.r; g -= o.g; b -= o.b; a -= o.a; return *this; }
    constexpr Color& operator*=(const Color& o) { r *= o.r; g *= o.g; b *= o.b; a *= o.a; return *this; }
    constexpr Color& operator*=(float s) { r *= s; g *= s; b *= s; a *= s; return *this; }
    constexpr Color& operator/=(float s) { r /= s; g /= s; b /= s; a /= s; return *this; }

    // All four channels, alpha included, component-wise.
    friend constexpr Color operator+(Color x, const Color& y) { return x += y; }
    friend constexpr Color operator-(Color x, const Color& y) { return x -= y; }
    friend constexpr Color operator*(Color x, const Color& y) { return x *= y; }
    friend constexpr Color operator*(Color c, float s) { return c *= s; }
    friend constexpr Color operator*(float s, Color c) { return c *= s; }
    friend constexpr Color operator/(Color c, float s) { return c /= s; }
    // Exact channel-wise comparison; see ApproximatelyEqual for a tolerant one.
    friend constexpr bool operator==(const Color&, const Color&) = default;

    // t limited to [0, 1].
    static constexpr Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, math::Clamp01(t)); }
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    // Opaque colour from hue, saturation and value, each in [0, 1] (hue wraps: 0 and 1 are red).
    static Color HSVToRGB(float h, float s, float v);
    // Hue in [0, 1) (0 for greys), saturation and value in [0, 1] for channels in [0, 1]; alpha ignored.
    static void RGBToHSV(const Color& color, float& h, float& s, float& v);
};

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}

    // Each channel divided by 255 (exact for 0 and 255).
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    friend constexpr bool operator==(const Color32&, const Color32&) = default;

    // Per channel, rounded to the nearest byte; t limited to [0, 1].
    static constexpr Color32 Lerp(const Color32& x, const Color32& y, float t);
};

namespace detail {
// Clamped to [0, 1] and rounded to the nearest of 0..255; NaN gives 0.
constexpr std::uint8_t ToColorByte(float channel) {
    if (!(channel > 0.0f)) return 0;
    if (channel >= 1.0f) return 255;
    return static_cast<std::uint8_t>(channel * 255.0f + 0.5f);
}
constexpr std::uint8_t LerpByte(std::uint8_t x, std::uint8_t y, float t) {
    return static_cast<std::uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - x) * t + 0.5f);
}
}  // namespace detail

constexpr Color::operator Color32() const {
    return {detail::ToColorByte(r), detail::ToColorByte(g), detail::ToColorByte(b), detail::ToColorByte(a)};
}

constexpr Color32 Color32::Lerp(const Color32& x, const Color32& y, float t) {
    t = math::Clamp01(t);
    return {detail::LerpByte(x.r, y.r, t), detail::LerpByte(x.g, y.g, t), detail::LerpByte(x.b, y.b, t),
            detail::LerpByte(x.a, y.a, t)};
}

// Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case; alpha defaults to opaque) or
// one of the names red, green, blue, white, black, yellow, cyan, magenta, gray, grey, clear (any case).
// Returns false and leaves color untouched for anything else.
bool ParseHexColor(std::string_view text, Color& color);
// "RRGGBB" / "RRGGBBAA" in upper-case hex, no leading '#', channels converted as by Color32.
std::string ToHexRgb(const Color& color);
std::string ToHexRgba(const Color& color);

// True when every channel of a and b differs by at most tolerance.
inline bool ApproximatelyEqual(const Color& a, const Color& b, float tolerance = 1e-5f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
}

// Writes "(r, g, b, a)": Color with three decimals, Color32 as integers.
std::ostream& operator<<(std::ostream& os, const Color& color);
std::ostream& operator<<(std::ostream& os, const Color32& color);

}  // namespace engine
