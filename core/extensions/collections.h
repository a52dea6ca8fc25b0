#pragma once
// Helpers for arrays (std::vector, returned by value), lists (engine::List, or any
// std::vector), dictionaries (std::map, std::unordered_map) and other sequences (ranges).
// Arrays are values: helpers return new arrays and leave their input alone; only Fill, the
// index form of Swap and SetArrayValue change what they are given. Element equality is
// operator==.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/errors.h"
#include "engine/core/delegate.h"
#include "engine/core/random.h"
#include "engine/reflect/registry.h"

namespace velmora::UtilityExtensions {

// Callbacks of Combine: a T turned into a U, and two Ts made into one.
template <class T, class U>
using Convert = engine::Delegate<U(T t)>;
template <class T>
using OneFromTwo = engine::Delegate<T(T a, T b)>;

namespace detail {
[[noreturn]] void ThrowIndexOutOfRange(long long index, size_t count);
[[noreturn]] void ThrowInsertionOutOfRange(int atIndex, size_t count);
[[noreturn]] void ThrowMissingCallback(const char* operation, const char* callback);
}  // namespace detail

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

// The element at `index` wrapped into range (-1 is the last element, the length the first);
// the element type's default for an empty array.
template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
std::ranges::range_value_t<R> IndexModLength(const R& array, int index) {
    const auto count = static_cast<long long>(std::ranges::size(array));
    if (count == 0) return {};
    long long at = index % count;
    if (at < 0) at += count;
    return std::ranges::begin(array)[at];
}

// True when some element equals `element`.
template <std::ranges::input_range R>
bool ContainsElement(const R& arr, const std::ranges::range_value_t<R>& element) {
    return std::ranges::find(arr, element) != std::ranges::end(arr);
}

// Sets every element of `array` to `with`, in place; answers `array`.
template <std::ranges::forward_range R>
R& Fill(R& array, const std::ranges::range_value_t<R>& with) {
    std::ranges::fill(array, with);
    return array;
}

// A new array: the elements of `arr` followed by those of `other`.
template <class T, std::ranges::input_range E>
std::vector<T> With(const std::vector<T>& arr, const E& other) {
    std::vector<T> out = arr;
    out.insert(out.end(), std::ranges::begin(other), std::ranges::end(other));
    return out;
}
template <class T>
std::vector<T> With(const std::vector<T>& arr, std::initializer_list<std::type_identity_t<T>> other) {
    return With(arr, std::vector<T>(other));
}

// A new array: arr[0 .. atIndex - 1], then all of `insert`, then the rest of `arr`.
// IndexOutOfRange unless 0 <= atIndex <= arr.size().
template <class T, std::ranges::input_range E>
std::vector<T> WithInsertion(const std::vector<T>& arr, int atIndex, const E& insert) {
    if (atIndex < 0 || static_cast<size_t>(atIndex) > arr.size()) detail::ThrowInsertionOutOfRange(atIndex, arr.size());
    std::vector<T> out = arr;
    out.insert(out.begin() + atIndex, std::ranges::begin(insert), std::ranges::end(insert));
    return out;
}
template <class T>
std::vector<T> WithInsertion(const std::vector<T>& arr, int atIndex,
                             std::initializer_list<std::type_identity_t<T>> insert) {
    return WithInsertion(arr, atIndex, std::vector<T>(insert));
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
std::vector<T> Without(const std::vector<T>& arr, std::initializer_list<std::type_identity_t<T>> elements) {
    return Without(arr, std::vector<T>(elements));
}

// A copy of `arr` without every element equal to some element of `remove`:
// WithoutAll({2, 5, 2}, {2}) is {5}.
template <class T, std::ranges::input_range E>
std::vector<T> WithoutAll(const std::vector<T>& arr, const E& remove) {
    std::vector<T> out;
    for (const T& e : arr)
        if (std::ranges::find(remove, e) == std::ranges::end(remove)) out.push_back(e);
    return out;
}
template <class T>
std::vector<T> WithoutAll(const std::vector<T>& arr, std::initializer_list<std::type_identity_t<T>> remove) {
    return WithoutAll(arr, std::vector<T>(remove));
}

// The elements of `arr` whose positions are not in `indices`, in order; indices out of
// range are ignored.
template <class T, std::ranges::input_range I>
    requires std::convertible_to<std::ranges::range_value_t<I>, long long>
std::vector<T> WithoutIndices(const std::vector<T>& arr, const I& indices) {
    std::vector<bool> dropped(arr.size(), false);
    for (long long index : indices)
        if (index >= 0 && static_cast<unsigned long long>(index) < arr.size())
            dropped[static_cast<size_t>(index)] = true;
    std::vector<T> out;
    for (size_t i = 0; i < arr.size(); ++i)
        if (!dropped[i]) out.push_back(arr[i]);
    return out;
}
template <class T>
std::vector<T> WithoutIndices(const std::vector<T>& arr, std::initializer_list<int> indices) {
    return WithoutIndices(arr, std::vector<int>(indices));
}

// converter(T{}), then for every element e in order: result = adder(result, adder(converter(e),
// spacer)); the spacer follows every element, the last one too. An empty array gives
// converter(T{}) alone. NullReference when either callback is unbound.
template <class T, class U>
U Combine(const std::vector<T>& array, const U& spacer, std::type_identity_t<Convert<T, U>> converter,
          std::type_identity_t<OneFromTwo<U>> adder) {
    if (!converter) detail::ThrowMissingCallback("Combine", "converter");
    if (!adder) detail::ThrowMissingCallback("Combine", "adder");
    U result = converter(T{});
    for (const T& e : array) result = adder(result, adder(converter(e), spacer));
    return result;
}

// Appends `arg` to the list unless an equal element is already in it.
template <class T>
void AddIfNotIn(std::vector<T>& arr, const std::type_identity_t<T>& arg) {
    if (std::find(arr.begin(), arr.end(), arg) == arr.end()) arr.push_back(arg);
}

// Sets the entry of `key` to `value`, adding it when missing.
template <class M>
    requires requires(M& m, const typename M::key_type& k, const typename M::mapped_type& v) {
        m.insert_or_assign(k, v);
    }
void AddOrSet(M& dict, const typename M::key_type& key, const typename M::mapped_type& value) {
    dict.insert_or_assign(key, value);
}

// newA = b and newB = a (the outputs may be a and b themselves).
template <class T>
void Swap(const std::type_identity_t<T>& a, const std::type_identity_t<T>& b, T& newA, T& newB) {
    T oldA = a;
    newA = b;
    newB = std::move(oldA);
}

// Exchanges two elements in place. IndexOutOfRange when either index is outside the array.
template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
void Swap(R& array, int index1, int index2) {
    const size_t count = std::ranges::size(array);
    for (int index : {index1, index2})
        if (index < 0 || static_cast<size_t>(index) >= count) detail::ThrowIndexOutOfRange(index, count);
    auto first = std::ranges::begin(array);
    std::iter_swap(first + index1, first + index2);
}

// The element at `index` of the array (or list) field `field` of `owner`, an object of
// `ownerType`. IndexOutOfRange "5 is out of range of array of size 3" for a bad index;
// InvalidOperation when the field is not an array; NullReference for a null field or owner.
engine::Value GetArrayValue(const engine::Field* field, const void* owner, const engine::Type& ownerType, int index);
template <class O>
    requires(!std::is_pointer_v<O>)
engine::Value GetArrayValue(const engine::Field* field, const O& owner, int index) {
    return GetArrayValue(field, &owner, engine::TypeOf<O>(), index);
}
template <class O>
engine::Value GetArrayValue(const engine::Field* field, const O* owner, int index) {
    return GetArrayValue(field, owner, engine::TypeOf<O>(), index);
}

// Stores in the array field `field` of `owner` a new array equal to the old one with the
// element at `index` replaced by `valueIn`; every element is converted to the declared element
// type (numbers between numeric types, text to and from numbers). Errors as
// GetArrayValue, and InvalidCast when an element does not convert; nothing changes on an error.
void SetArrayValue(const engine::Field* field, void* owner, const engine::Type& ownerType, const engine::Value& valueIn,
                   int index);
template <class O>
    requires(!std::is_pointer_v<O>)
void SetArrayValue(const engine::Field* field, O& owner, const engine::Value& valueIn, int index) {
    SetArrayValue(field, &owner, engine::TypeOf<O>(), valueIn, index);
}
template <class O>
void SetArrayValue(const engine::Field* field, O* owner, const engine::Value& valueIn, int index) {
    SetArrayValue(field, owner, engine::TypeOf<O>(), valueIn, index);
}

// The full paths, sorted, of the files directly in `dirInfo` (not in sub-folders) whose
// extension (from the last '.' of the name, as in ".png") equals one of `extensions` without
// regard to ASCII case. Logs an error and answers nothing when `dirInfo` is not a folder.
std::vector<std::string> GetFilesByExtensions(const std::filesystem::path& dirInfo,
                                              const std::vector<std::string>& extensions);

}  // namespace velmora::UtilityExtensions
