#pragma once
// Assertion helpers for the maths tests: tolerant comparison that prints both values on failure.

#include <gtest/gtest.h>

#include <string>

#include "engine/math/math.h"

namespace engine::test {

// Passes when ApproximatelyEqual(actual, expected, tolerance) holds for any type that provides it.
template <typename T>
::testing::AssertionResult IsNear(const T& actual, const T& expected, float tolerance = 1e-4f) {
    if (ApproximatelyEqual(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                         << " of " << ::testing::PrintToString(expected);
}

// Runs action and returns the message of the IndexOutOfRange it raises ("" if it raises none).
template <typename Action>
std::string IndexErrorMessage(Action action) {
    try {
        action();
    } catch (const IndexOutOfRange& error) {
        return error.what();
    }
    return "";
}

}  // namespace engine::test
