#pragma once
// UTF-8 text: decoding into code points, encoding, checking, and stepping over characters.
//
// A well-formed sequence is the shortest encoding of a code point from U+0000 to U+10FFFF
// that is not a surrogate (U+D800 to U+DFFF). Everything else is malformed: overlong forms,
// surrogates, values above U+10FFFF, the lead bytes C0, C1 and F5 to FF, continuation bytes
// without a lead, and sequences cut short.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The length (1 to 4) of the well-formed sequence that starts at byte `at`, or 0 when the
// bytes there are malformed (or `at` lies past the end).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// Decodes UTF-8 into code points; each byte of a malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// Encodes code points as UTF-8 (the inverse of DecodeUtf8); surrogates and values above
// U+10FFFF become U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

// The offset of the first byte that starts a malformed sequence, or nullopt when the whole
// text is well-formed.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text);

// Character boundaries. These look only at continuation bytes (10xxxxxx): every other byte
// starts a character. They do not check the text, so they step through malformed text too,
// always the same way.

// The start of the character that holds byte `at` (`at` < text.size()): `at` moved back over
// continuation bytes, never before 0.
std::size_t Utf8CodePointStart(std::string_view text, std::size_t at);

// The start of the character after the one that starts at byte `at` (`at` < text.size()),
// or text.size() when it is the last.
std::size_t Utf8NextCodePoint(std::string_view text, std::size_t at);

}  // namespace engine
