#pragma once
// A plain range of integers (both ends meaningful to the user of the range).

#include <cstdint>

namespace velmora {

struct IntRange {
    std::int32_t min = 0;
    std::int32_t max = 0;
    friend bool operator==(const IntRange&, const IntRange&) = default;
};

}  // namespace velmora
