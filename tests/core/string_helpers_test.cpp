/*
 * Checks the text helpers of UtilityExtensions by comparing their results with literal strings and
 * numbers. The tests share no state and may run in any order. Where there are many inputs, a test
 * keeps a local table and sends each row through the helper in a loop. The checks there are
 * non-fatal, so one run reports every failing row instead of stopping at the first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/utility_extensions.h"

namespace UE = velmora::UtilityExtensions;

namespace {

// At most seven significant digits are kept and trailing zeros are dropped, so 16777216 becomes
// 1.677722E+07. Exponent form starts at 1e7 and below 0.0001: 9999999 and 0.0001 stay plain, while
// 1e7 and 0.00001 do not. Negative zero loses its sign.
TEST(StringHelpers, FormatFloatShortestWithSevenSignificantDigits) {
    struct Case {
        float value;
        const char* expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {-2.0f, "-2"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {100.0f, "100"},
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {1e7f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {16777216.0f, "1.677722E+07"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-0.000123456789f, "-0.0001234568"},
        {1.17549435e-38f, "1.175494E-38"},
        {std::nanf(""), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(UE::FormatFloat(c.value), c.expected);
}

// Both indexes are inclusive, so the length is to - from + 1 and 1..3 gives three characters. An
// empty result is asked for with to one below from, which is allowed even at from 6, just past the
// last character.
TEST(StringHelpers, SubstringFromToIncludesBothEnds) {
    EXPECT_EQ(UE::SubstringFromTo("abcdef", 1, 3), "bcd");
    EXPECT_EQ(UE::SubstringFromTo("abcdef", 0, 5), "abcdef");
    EXPECT_EQ(UE::SubstringFromTo("abcdef", 5, 5), "f");
    EXPECT_EQ(UE::SubstringFromTo("abcdef", 2, 1), "");
    EXPECT_EQ(UE::SubstringFromTo("abcdef", 6, 5), "");
    struct Bad {
        int from, to;
    };
    // The rows cover a negative start, an end past index 5, an end more than one below the start,
    // and a start beyond the length although 7..6 would otherwise be an empty range.
    for (const Bad b : {Bad{-1, 2}, Bad{3, 6}, Bad{4, 2}, Bad{7, 6}, Bad{0, -2}})
        EXPECT_THROW(UE::SubstringFromTo("abcdef", b.from, b.to), engine::IndexOutOfRange) << b.from << ".." << b.to;
    // The row 3..6 above already demands the throw; this block only fixes the wording of the
    // message.
    try {
        UE::SubstringFromTo("abcdef", 3, 6);
    } catch (const engine::IndexOutOfRange& e) {
        EXPECT_STREQ(e.what(), "SubstringFromTo: characters 3 to 6 do not lie inside a string of length 6");
    }
}

// The result is the index just past the first match: "bc" is found at 1 in "abcabc" and has length
// 2, which gives 3. No match gives -1, and an empty search text matches at 0.
TEST(StringHelpers, IndexOfEnd) {
    struct Case {
        const char* str;
        const char* find;
        int expected;
    };
    const Case cases[] = {
        {"Skill-80", "Skill-", 6}, {"abcabc", "bc", 3}, {"abc", "abc", 3}, {"abc", "x", -1},
        {"abc", "abcd", -1},       {"", "a", -1},       {"abc", "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(UE::IndexOfEnd(c.str, c.find), c.expected) << c.str << " / " << c.find;
}

// Only capitals are kept; digits, spaces and lower-case letters drop out. A lower-case first
// letter is not raised, so "hitData" gives "D".
TEST(StringHelpers, AsAcronym) {
    EXPECT_EQ(UE::AsAcronym("HitData"), "HD");
    EXPECT_EQ(UE::AsAcronym("hitData"), "D");
    EXPECT_EQ(UE::AsAcronym("Run Out 2 LBW"), "ROLBW");
    EXPECT_EQ(UE::AsAcronym("lower"), "");
    EXPECT_EQ(UE::AsAcronym(""), "");
}

// The first character is raised and a space goes before each later capital, unless one is already
// there. Runs of capitals are split letter by letter, and digits start no new word.
TEST(StringHelpers, AsSpacedCamelCase) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"hitWicketAtTime", "Hit Wicket At Time"},
        {"ABC", "A B C"},
        {"Run Out", "Run Out"},
        {"run Out", "Run Out"},
        {"x", "X"},
        {"", ""},
        {"HTMLParser", "H T M L Parser"},
        {"over2Ball", "Over2 Ball"},
        {" lead", " lead"},
    };
    for (const Case& c : cases) EXPECT_EQ(UE::AsSpacedCamelCase(c.text), c.expected) << c.text;
}

// The folder part ends at the last slash of either kind, and only then is the last dot looked for.
// That is why "archive.tar.gz" keeps ".tar" and ".hidden" has an empty name.
TEST(StringHelpers, FileNamesFromPaths) {
    struct Case {
        const char* path;
        const char* withExtension;
        const char* withoutExtension;
    };
    const Case cases[] = {
        {"a/b/track.dat", "track.dat", "track"},
        {"a\\b\\track.dat", "track.dat", "track"},
        {"a\\b/c/track.dat", "track.dat", "track"},
        {"track.dat", "track.dat", "track"},
        {"a/archive.tar.gz", "archive.tar.gz", "archive.tar"},
        {"a/b.c/track", "track", "track"},  // the dot belongs to a folder
        {"a/track", "track", "track"},
        {"a/.hidden", ".hidden", ""},
        {"a/b/", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UE::GetFileNameAndExtensionOnly(c.path), c.withExtension) << c.path;
        EXPECT_EQ(UE::GetFileNameOnly(c.path), c.withoutExtension) << c.path;
    }
}

}  // namespace
