#pragma once
// Helpers for arrays, lists and other sequences. Arrays are values: helpers return
// new arrays and leave their input alone. Element equality is operator==.

#include <algorithm>
#include <iterator>
#include <ranges>
#include <vector>

#include "engine/core/random.h"

namespace velmora::UtilityExtensions {

// A uniformly random element; the element type's default for an empty sequence.
template <std::ranges::forward_range R>
std::ranges::range_value_t<R> RandomElement(const R& sequence) {
    auto count = static_cast<int>(std::ranges::distance(sequence));
    if (count == 0) return {};
    return *std::ranges::next(std::ranges::begin(sequence), engine::Random::Range(0, count));
}

// True when `index` names an element of `sequence` (false for an absent sequence).
template <std::ranges::sized_range R>
bool IsValidIndexFor(int index, const R& sequence) {
    return index >= 0 && static_cast<size_t>(index) < std::ranges::size(sequence);
}
template <std::ranges::sized_range R>
bool IsValidIndexFor(int index, const R* sequence) {
    return sequence != nullptr && IsValidIndexFor(index, *sequence);
}

// A copy of `arr` without, for each entry of `elements` in turn, the first remaining
// element equal to it: Without({2, 5, 2}, {2}) is {5, 2}.
template <class T, std::ranges::input_range E>
std::vector<T> Without(const std::vector<T>& arr, const E& elements) {
    std::vector<T> out = arr;
    for (const auto& e : elements)
        if (auto it = std::find(out.begin(), out.end(), e); it != out.end()) out.erase(it);
    return out;
}
template <class T>
std::vector<T> Without(const std::vector<T>& arr, std::initializer_list<T> elements) {
    return Without(arr, std::vector<T>(elements));
}

}  // namespace velmora::UtilityExtensions
