/*
 * Turns JSON text into a document and reads single values out of it with strict type checks.
 * Exceptions from the parser end at the parse step, where they become an empty result plus a
 * message. The typed reads test a value's kind before converting it, so a mismatch gives nullopt
 * instead of a throw. No state is kept between calls.
 */
#include "engine/base/json_reader.h"

#include <algorithm>

namespace engine::json_reader {

std::optional<Json> Parse(std::string_view text, std::string& error, Comments comments) {
    try {
        // The nullptr means no parser callback, and the true makes bad input throw, which the
        // catch below relies on to get a message.
        return Json::parse(text, nullptr, true, /*ignore_comments=*/comments == Comments::Allowed);
    } catch (const Json::exception& e) {  // syntax errors, numbers out of range
        error = ErrorText(e);
    }
    return std::nullopt;
}

std::string ErrorText(const Json::exception& error) {
    std::string what = error.what();
    // Cuts at the first "] " only, so later brackets in the message survive; text without one is
    // returned whole.
    if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
    return what;
}

std::string KindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "a value";
    }
}

bool IsOneOf(std::string_view key, std::initializer_list<std::string_view> allowed) {
    return std::find(allowed.begin(), allowed.end(), key) != allowed.end();
}

const std::string* FirstUnknownKey(const Json& object, std::initializer_list<std::string_view> allowed) {
    if (!object.is_object()) return nullptr;
    // Json's default object type keeps its keys sorted, so {"b":1,"a":2} with neither key allowed
    // answers "a", whatever the order in the text.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!IsOneOf(it.key(), allowed)) return &it.key();
    return nullptr;
}

std::optional<bool> Boolean(const Json& value) {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

std::optional<std::string> String(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

std::optional<std::int64_t> WholeNumber(const Json& value, std::int64_t min, std::int64_t max) {
    // True for signed and unsigned integers alike, but not for 3.0, which the parser stores as a
    // float.
    if (!value.is_number_integer()) return std::nullopt;
    // Unsigned values past the signed range would read as negative numbers.
    if (value.is_number_unsigned() && (max < 0 || value.get<std::uint64_t>() > static_cast<std::uint64_t>(max)))
        return std::nullopt;
    // An unsigned value is at most `max` by now, so this conversion cannot wrap.
    const auto n = value.get<std::int64_t>();
    if (n < min || n > max) return std::nullopt;
    return n;
}

std::optional<float> Float(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    return value.get<float>();
}

std::optional<double> Double(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    return value.get<double>();
}

std::optional<std::vector<float>> Floats(const Json& value, std::size_t minCount, std::size_t maxCount) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return std::nullopt;
    std::vector<float> out;
    out.reserve(value.size());
    for (const Json& x : value) {
        // One element that is not a number rejects the whole array; a partial list is never
        // returned.
        if (!x.is_number()) return std::nullopt;
        out.push_back(x.get<float>());
    }
    return out;
}

}  // namespace engine::json_reader
