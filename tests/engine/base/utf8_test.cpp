/*
 * Checks decoding, encoding, validation and stepping through UTF-8 text. Decoding does not stop at
 * malformed input: each bad byte becomes one U+FFFD and reading goes on at the next byte.
 * Validation and decoding share one table, so the two cannot drift apart in what they count as
 * malformed.
 */
#include "engine/base/utf8.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

// One text: what it decodes to and where it first stops being well-formed.
struct DecodeCase {
    const char* what;
    std::string bytes;
    std::u32string decoded;
    // A byte offset, not a count of code points; nullopt for well-formed text.
    std::optional<std::size_t> firstInvalid;
};

// Replacement goes by byte, not by sequence: E2 82 followed by "A" gives two U+FFFD and then the
// letter, which is not swallowed. Literals such as "\xFF" "b" are split because a hex escape would
// otherwise take the letter as a further digit.
const DecodeCase kDecodeCases[] = {
    {"empty", "", U"", std::nullopt},
    {"ASCII", "ab\x7F", U"ab\x7F", std::nullopt},
    {"two bytes", "\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9", std::nullopt},
    {"three bytes", "\xE2\x82\xAC", U"\u20AC", std::nullopt},
    {"four bytes", "\xF0\x9F\x8F\x8F", U"\U0001F3CF", std::nullopt},
    {"the last code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", std::nullopt},
    {"beside the surrogates", "\xED\x9F\xBF\xEE\x80\x80", U"\uD7FF\uE000", std::nullopt},
    {"overlong two bytes", "\xC0\x80", U"\uFFFD\uFFFD", 0},
    {"overlong two bytes, C1", "a\xC1\xBF", U"a\uFFFD\uFFFD", 1},
    {"overlong three bytes", "\xE0\x9F\xBF", U"\uFFFD\uFFFD\uFFFD", 0},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD", 0},
    {"a surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", 0},
    {"a low surrogate", "x\xED\xBF\xBF", U"x\uFFFD\uFFFD\uFFFD", 1},
    {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", 0},
    {"lead F5", "\xF5\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", 0},
    {"lead FF", "a\xFF" "b", U"a\uFFFDb", 1},
    {"lead F8", "\xF8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", 0},
    {"a stray continuation byte", "\xC3\xA9\xA9", U"\u00E9\uFFFD", 2},
    {"cut short at the end", "\xE2\x82", U"\uFFFD\uFFFD", 0},
    {"four bytes cut short", "ok\xF0\x9F\x8F", U"ok\uFFFD\uFFFD\uFFFD", 2},
    {"cut short by a letter", "\xE2\x82" "A", U"\uFFFD\uFFFDA", 0},
    {"a lead byte without its continuation", "\xC3" "A\xC3\xA9", U"\uFFFDA\u00E9", 0},
};

TEST(Utf8Test, DecodesAndFindsTheFirstMalformedByte) {
    for (const DecodeCase& c : kDecodeCases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded) << c.what;
        EXPECT_EQ(FirstInvalidUtf8(c.bytes), c.firstInvalid) << c.what;
        // Only well-formed text survives the round trip; a replaced byte would come back as the
        // three bytes EF BF BD.
        if (!c.firstInvalid) {
            EXPECT_EQ(EncodeUtf8(c.decoded), c.bytes) << c.what << ": encoding gives the bytes back";
        }
    }
}

TEST(Utf8Test, SequenceLengthIsZeroWhereTheBytesAreMalformed) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x8F\x80";
    // One entry for each of the 11 offsets and one for the end of the text. An offset inside a
    // sequence gives 0, as do the stray last byte and the end.
    const std::size_t expected[] = {1, 2, 0, 3, 0, 0, 4, 0, 0, 0, 0, 0};
    for (std::size_t at = 0; at <= text.size(); ++at) EXPECT_EQ(Utf8SequenceLength(text, at), expected[at]) << at;
}

TEST(Utf8Test, EncodesCodePointsAndReplacesThoseThatHaveNoEncoding) {
    // The first four cases hold the limits of each encoded length: up to 7F one byte, 80 to 7FF
    // two, 800 to FFFF three, 10000 to 10FFFF four. Surrogates are built from numbers because a
    // literal may not name them.
    const std::pair<std::u32string, std::string> cases[] = {
        {U"A\x7F", "A\x7F"},
        {U"\x80\u07FF", "\xC2\x80\xDF\xBF"},
        {U"\u0800\uFFFF", "\xE0\xA0\x80\xEF\xBF\xBF"},
        {U"\U00010000\U0010FFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        {std::u32string{char32_t{0xD800}, char32_t{0xDFFF}}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {std::u32string{char32_t{0x110000}}, "\xEF\xBF\xBD"},
    };
    for (const auto& [codePoints, bytes] : cases) EXPECT_EQ(EncodeUtf8(codePoints), bytes);
}

TEST(Utf8Test, BoundariesStepOverContinuationBytes) {
    // "aé€", a continuation byte without a lead, then "b".
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\x80" "b";
    // The stray byte at offset 6 is treated as part of the sign before it: from offset 3 the next
    // boundary is 7, not 6, and from 6 the start is 3.
    const struct {
        std::size_t at, start, next;
    } cases[] = {
        {0, 0, 1}, {1, 1, 3}, {2, 1, 3}, {3, 3, 7}, {5, 3, 7}, {6, 3, 7}, {7, 7, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8CodePointStart(text, c.at), c.start) << c.at;
        EXPECT_EQ(Utf8NextCodePoint(text, c.at), c.next) << c.at;
    }
    EXPECT_EQ(Utf8CodePointStart("\x80\x80", 1), 0u) << "never before the first byte";
}

}  // namespace
}  // namespace engine
