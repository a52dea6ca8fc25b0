#pragma once
// Reading JSON data files (through nlohmann-json): parsing, with the parser's own account of
// where a syntax error lies; the kind of a value as messages name it; typed reads of values;
// and the check that an object holds only the keys its format allows.
//
// Nothing here words an error about a file's content: each reader knows its file, its
// entries and its own phrasing, so these answer what they found (the value or nothing, the
// offending key) and the reader writes the message.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json_reader {

using Json = nlohmann::json;

// Whether a document may hold // and /* */ comments.
enum class Comments { Allowed, Refused };

// The document in `text`, or nullopt with `error` set to the parser's message (see ErrorText),
// which for a syntax error names the line and column: "parse error at line 3, column 15: ...".
std::optional<Json> Parse(std::string_view text, std::string& error, Comments comments = Comments::Allowed);

// The message of a parser error without its "[json.exception.parse_error.101] " prefix.
std::string ErrorText(const Json::exception& error);

// How messages name the kind of a value: "null", "a boolean", "an integer", "a number",
// "a string", "an array", "an object" ("a value" for anything else).
std::string KindName(const Json& value);

// --- keys --------------------------------------------------------------------------------

// Whether `key` is one of `allowed`.
bool IsOneOf(std::string_view key, std::initializer_list<std::string_view> allowed);

// The first key of `object`, in the object's order, that `allowed` does not list; nullptr
// when every key is allowed (or `object` is no object). The key lives as long as `object`.
const std::string* FirstUnknownKey(const Json& object, std::initializer_list<std::string_view> allowed);

// --- typed reads: the value when it is of the kind asked for, nullopt otherwise ------------

std::optional<bool> Boolean(const Json& value);
std::optional<std::string> String(const Json& value);
// An integer (written without a fraction or an exponent) from `min` to `max`.
std::optional<std::int64_t> WholeNumber(const Json& value, std::int64_t min, std::int64_t max);
// Any number, converted as the parser converts it.
std::optional<float> Float(const Json& value);
std::optional<double> Double(const Json& value);
// An array of `minCount` to `maxCount` numbers, each converted to float.
std::optional<std::vector<float>> Floats(const Json& value, std::size_t minCount, std::size_t maxCount);

}  // namespace engine::json_reader
