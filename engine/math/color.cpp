/*
 * Converts colours between RGB and HSV, and between values and text. Text starting with '#' is
 * decoded by ParseHex into bytes, which Color32 converts to float channels; other text is looked
 * up in a table of names. The hex writers go through Color32 first, so clamping and rounding
 * happen there, while the stream operators print the channels as stored.
 */
#include "engine/math/color.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Lowers only text, and only A to Z, so lowerName must already be in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerName) {
    if (text.size() != lowerName.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerName[i]) return false;
    }
    return true;
}

// Assigns color only after every digit has been checked, so a failure leaves the caller's value
// alone.
bool ParseHex(std::string_view digits, Color& color) {
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int values[8] = {};
    for (size_t i = 0; i < n; ++i) {
        values[i] = HexDigit(digits[i]);
        if (values[i] < 0) return false;
    }
    // Alpha starts at 255 and is overwritten only by the 4- and 8-digit forms.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // Multiplying by 17 repeats a digit: A is 10, and 170 is AA. In the long form, 1F gives 1 * 16
    // + 15 = 31.
    if (n <= 4) {
        // Short form: each digit doubled, "F" meaning "FF".
        for (size_t i = 0; i < n; ++i) channels[i] = static_cast<std::uint8_t>(values[i] * 17);
    } else {
        for (size_t i = 0; i < n / 2; ++i) channels[i] = static_cast<std::uint8_t>(values[2 * i] * 16 + values[2 * i + 1]);
    }
    color = Color32{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

// The hue circle is cut into six sectors, with f the position inside one. For h = 0.25, s = 1, v =
// 1 the sector is 1.5, so i = 1, f = 0.5, q = 0.5 and p = 0, giving (0.5, 1, 0).
Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    float sector = math::Repeat(h, 1.0f) * 6.0f;
    // A NaN or infinite hue comes out of Repeat as NaN, which fails both comparisons and is
    // treated as 0; converting NaN to int would be undefined.
    if (!(sector >= 0.0f && sector < 6.0f)) sector = 0.0f;
    const int i = static_cast<int>(sector);
    const float f = sector - static_cast<float>(i);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (i) {
        case 0: return {v, t, p, 1.0f};
        case 1: return {q, v, p, 1.0f};
        case 2: return {p, v, t, 1.0f};
        case 3: return {p, q, v, 1.0f};
        case 4: return {t, p, v, 1.0f};
        default: return {v, p, q, 1.0f};
    }
}

void Color::RGBToHSV(const Color& color, float& h, float& s, float& v) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue, and returning here avoids dividing by a zero delta below.
    if (!(delta > 0.0f)) {
        h = 0.0f;
        return;
    }
    float sector = 0.0f;
    if (max == color.r)
        sector = (color.g - color.b) / delta;
    else if (max == color.g)
        sector = (color.b - color.r) / delta + 2.0f;
    else
        sector = (color.r - color.g) / delta + 4.0f;
    // For (1, 0, 0.5) the sector is -0.5 and the hue -0.083, which wraps to about 0.917.
    h = sector / 6.0f;
    if (h < 0.0f) h += 1.0f;
    // Adding 1 to a tiny negative hue can round to exactly 1, which has to become 0 to stay inside
    // the range.
    if (h >= 1.0f) h -= 1.0f;
}

bool ParseHexColor(std::string_view text, Color& color) {
    if (text.empty()) return false;
    if (text.front() == '#') return ParseHex(text.substr(1), color);
    struct Named {
        std::string_view name;
        Color color;
    };
    // Names must be in lower case here, or EqualsIgnoringCase cannot match them.
    static constexpr Named kNames[] = {
        {"red", Color::Red()},         {"green", Color::Green()}, {"blue", Color::Blue()},
        {"white", Color::White()},     {"black", Color::Black()}, {"yellow", Color::Yellow()},
        {"cyan", Color::Cyan()},       {"magenta", Color::Magenta()}, {"gray", Color::Gray()},
        {"grey", Color::Grey()},       {"clear", Color::Clear()},
    };
    for (const Named& named : kNames) {
        if (EqualsIgnoringCase(text, named.name)) {
            color = named.color;
            return true;
        }
    }
    return false;
}

std::string ToHexRgb(const Color& color) {
    // Clamps and rounds, so each channel prints as exactly two digits: (1, 0.5, 0) gives "FF8000".
    Color32 c(color);
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

std::string ToHexRgba(const Color& color) {
    Color32 c(color);
    char text[12];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return text;
}

std::ostream& operator<<(std::ostream& os, const Color& color) {
    char text[128];
    // Channels are not clamped; text too long for the buffer is cut but still terminated.
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f, %.3f)", color.r, color.g, color.b, color.a);
    return os << text;
}

std::ostream& operator<<(std::ostream& os, const Color32& color) {
    char text[48];
    // The bytes are promoted to int and print as numbers; streamed directly they would come out as
    // characters.
    std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", color.r, color.g, color.b, color.a);
    return os << text;
}

}  // namespace engine
