#pragma once
// A plain range of floats (both ends meaningful to the user of the range).

namespace velmora {

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr FloatRange() = default;
    // min = i, max = a, as given (not reordered).
    constexpr FloatRange(float i, float a) : min(i), max(a) {}

    friend bool operator==(const FloatRange&, const FloatRange&) = default;
};

}  // namespace velmora
