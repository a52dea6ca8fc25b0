/*
 * Moves integers between raw memory and a form split by sign, with a numeric category choosing the
 * width. LoadInteger gives an Integer with a negative flag and separate signed and unsigned parts;
 * StoreInteger writes such parts back and relies on its caller to have checked them against
 * RangeOf. No state is kept between calls.
 */
#pragma once
// Integers of every width the registry knows, loaded from and stored to their place by their
// numeric category.

#include <cstdint>

#include "core/detail/cbor.h"
#include "engine/reflect/registry.h"

namespace velmora::detail {

// The bounds differ in type because no 64-bit integer type holds both INT64_MIN and UINT64_MAX.
struct IntegerRange {
    std::int64_t min;
    std::uint64_t max;
};

inline IntegerRange RangeOf(engine::NumericCategory category) {
    using C = engine::NumericCategory;
    switch (category) {
        case C::SByte: return {INT8_MIN, INT8_MAX};
        case C::Byte: return {0, UINT8_MAX};
        case C::Int16: return {INT16_MIN, INT16_MAX};
        case C::UInt16: return {0, UINT16_MAX};
        case C::Int32: return {INT32_MIN, INT32_MAX};
        case C::UInt32: return {0, UINT32_MAX};
        case C::Int64: return {INT64_MIN, INT64_MAX};
        case C::UInt64: return {0, UINT64_MAX};
        // Zero still fits this range, so the range alone does not reject a category that is not an
        // integer.
        default: return {0, 0};
    }
}

inline bool IsUnsigned(engine::NumericCategory c) {
    using C = engine::NumericCategory;
    return c == C::Byte || c == C::UInt16 || c == C::UInt32 || c == C::UInt64;
}

inline Integer LoadInteger(engine::NumericCategory category, const void* p) {
    using C = engine::NumericCategory;
    // Only values below zero use the signed part, so equal numbers look the same whatever width
    // they came from: an Int32 of 5 and a Byte of 5 both give {false, 0, 5}, while -5 gives {true,
    // -5, 0}.
    auto signedValue = [](std::int64_t v) {
        return v < 0 ? Integer{true, v, 0} : Integer{false, 0, static_cast<std::uint64_t>(v)};
    };
    switch (category) {
        case C::SByte: return signedValue(*static_cast<const std::int8_t*>(p));
        case C::Byte: return {false, 0, *static_cast<const std::uint8_t*>(p)};
        case C::Int16: return signedValue(*static_cast<const std::int16_t*>(p));
        case C::UInt16: return {false, 0, *static_cast<const std::uint16_t*>(p)};
        case C::Int32: return signedValue(*static_cast<const std::int32_t*>(p));
        case C::UInt32: return {false, 0, *static_cast<const std::uint32_t*>(p)};
        case C::Int64: return signedValue(*static_cast<const std::int64_t*>(p));
        case C::UInt64: return {false, 0, *static_cast<const std::uint64_t*>(p)};
        default: return {};
    }
}

// Stores a value already checked against the category's range: `s` when negative, else `u`.
inline void StoreInteger(engine::NumericCategory category, void* p, std::int64_t s, std::uint64_t u, bool negative) {
    using C = engine::NumericCategory;
    // For a signed category the range check keeps u within INT64_MAX, so this cast preserves it.
    // Unsigned cases store u and ignore the flag, so a negative value must not get this far.
    const std::int64_t v = negative ? s : static_cast<std::int64_t>(u);
    switch (category) {
        case C::SByte: *static_cast<std::int8_t*>(p) = static_cast<std::int8_t>(v); break;
        case C::Byte: *static_cast<std::uint8_t*>(p) = static_cast<std::uint8_t>(u); break;
        case C::Int16: *static_cast<std::int16_t*>(p) = static_cast<std::int16_t>(v); break;
        case C::UInt16: *static_cast<std::uint16_t*>(p) = static_cast<std::uint16_t>(u); break;
        case C::Int32: *static_cast<std::int32_t*>(p) = static_cast<std::int32_t>(v); break;
        case C::UInt32: *static_cast<std::uint32_t*>(p) = static_cast<std::uint32_t>(u); break;
        case C::Int64: *static_cast<std::int64_t*>(p) = v; break;
        case C::UInt64: *static_cast<std::uint64_t*>(p) = u; break;
        default: break;
    }
}

}  // namespace velmora::detail
