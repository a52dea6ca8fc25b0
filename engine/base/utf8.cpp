/*
 * Converts between UTF-8 bytes and code points, and finds sequence boundaries in byte strings. One
 * strict check of a sequence's length underlies both decoding and validation, so they agree on
 * what is malformed: decoding replaces it and goes on, validation reports its offset. The two
 * functions that step between code points look only at continuation bits and validate nothing.
 */
#include "engine/base/utf8.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The code point of the well-formed sequence of `length` bytes at `at`.
char32_t CodePointAt(std::string_view text, std::size_t at, std::size_t length) {
    // Indexed by sequence length: the mask keeps the payload bits of the lead byte, and entry 0 is
    // only filler.
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t cp = static_cast<unsigned char>(text[at]) & kLeadBits[length];
    // Each continuation byte adds six bits. For E2 82 AC the lead gives 0x2, then 0x82, then
    // 0x20AC.
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return cp;
}

}  // namespace

// Answers 1 to 4 for a well-formed sequence starting at `at`, and 0 at the end of the text or for
// anything malformed.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[at]);
    // The second byte's range is narrower after four lead bytes: those ranges are exactly
    // what keeps out overlong forms, surrogates and values above U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // C0 and C1 are left out because they could only encode values below 0x80, which is
        // overlong.
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed. The subtraction cannot wrap, since
    // `at` is below the size here.
    if (length > text.size() - at) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Every code point takes at least one byte, so this is always enough room.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            // Only one byte is skipped per replacement, so a cut-off E2 82 at the end becomes two
            // of them, and a valid character after a bad byte is still found.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(CodePointAt(text, i, length));
        i += length;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Surrogates and values above U+10FFFF have no UTF-8 form, so the output is always well
        // formed.
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // U+00E9, for example, becomes C3 (C0 | 3) and A9 (80 | 29).
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::optional<std::size_t> FirstInvalidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return i;
        i += length;
    }
    return std::nullopt;
}

// Backs up to the nearest byte that is not a continuation, or to 0. In 61 C3 A9, offset 2 gives 1.
// Unless `at` is 0 it must lie inside the text, as that byte is read.
std::size_t Utf8CodePointStart(std::string_view text, std::size_t at) {
    while (at > 0 && IsContinuation(text[at])) --at;
    return at;
}

std::size_t Utf8NextCodePoint(std::string_view text, std::size_t at) {
    // Moves at least one byte, so a loop over the text always advances, even from a stray
    // continuation byte.
    ++at;
    while (at < text.size() && IsContinuation(text[at])) ++at;
    return at;
}

}  // namespace engine
