/*
 * Checks parsing of JSON text and the typed reads that take values out of it. Parse describes a
 * failure in an error string, while the typed reads just answer nullopt for a value of the wrong
 * kind, count or range. The tests compare whole optionals, which keeps a refused value apart from
 * a zero or an empty one.
 */
#include "engine/base/json_reader.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace engine::json_reader {
namespace {

TEST(JsonReaderTest, ParseErrorsNameTheLineAndColumnWithoutTheParsersPrefix) {
    std::string error;
    EXPECT_EQ(Parse("{\n  \"a\": 1,\n  \"b\": }", error), std::nullopt);
    EXPECT_EQ(error.rfind("parse error at line 3, column 8: ", 0), 0u) << error;

    const std::string commented = "// a note\n{\"a\": 1}";
    EXPECT_EQ(Parse(commented, error), Json({{"a", 1}}));
    // Comments are accepted by default and refused only on request.
    EXPECT_EQ(Parse(commented, error, Comments::Refused), std::nullopt);
}

TEST(JsonReaderTest, KindNames) {
    const std::pair<Json, const char*> cases[] = {
        {nullptr, "null"}, {true, "a boolean"}, {-3, "an integer"},       {3u, "an integer"},
        {2.5, "a number"}, {"x", "a string"},   {Json::array(), "an array"}, {Json::object(), "an object"},
    };
    for (const auto& [value, name] : cases) EXPECT_EQ(KindName(value), name) << value.dump();
}

TEST(JsonReaderTest, TheFirstUnknownKeyInTheObjectsOrder) {
    // The object keeps its keys sorted, so "c" is met before "z" although "z" is written first.
    const Json object = {{"b", 1}, {"z", 2}, {"c", 3}, {"a", 4}};
    const std::string* unknown = FirstUnknownKey(object, {"a", "b"});
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(*unknown, "c");
    EXPECT_EQ(FirstUnknownKey(object, {"a", "b", "c", "z"}), nullptr);
    EXPECT_EQ(FirstUnknownKey(Json::array({1}), {}), nullptr) << "an array has no keys";
}

TEST(JsonReaderTest, TypedReadsAnswerNothingForAnotherKind) {
    EXPECT_EQ(Boolean(true), true);
    EXPECT_EQ(Boolean(1), std::nullopt);
    EXPECT_EQ(String("x"), "x");
    EXPECT_EQ(String(nullptr), std::nullopt);
    EXPECT_EQ(Float(3), 3.0f);
    EXPECT_EQ(Double("3"), std::nullopt);
    // The two numbers are the least and greatest length allowed, here two to three elements.
    EXPECT_EQ(Floats(Json::array({1, 2.5}), 2, 3), (std::vector<float>{1.0f, 2.5f}));
    EXPECT_EQ(Floats(Json::array({1}), 2, 3), std::nullopt) << "too few";
    EXPECT_EQ(Floats(Json::array({1, "2"}), 2, 3), std::nullopt) << "not all numbers";
}

TEST(JsonReaderTest, WholeNumbersWithinTheirRange) {
    // Both ends of the range 0 to 31 are included. 4.0 is refused for its kind although its value
    // is whole, and 2 to the power 63 is one more than a signed 64-bit integer can hold.
    const struct {
        Json value;
        std::optional<std::int64_t> read;
    } cases[] = {
        {0, 0},
        {31, 31},
        {-1, std::nullopt},
        {32, std::nullopt},
        {4.0, std::nullopt},
        {"4", std::nullopt},
        {Json(std::uint64_t{1} << 63), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WholeNumber(c.value, 0, 31), c.read) << c.value.dump();
    EXPECT_EQ(WholeNumber(Json(std::uint64_t{1} << 63), -5, -1), std::nullopt) << "not read as a negative number";
}

}  // namespace
}  // namespace engine::json_reader
